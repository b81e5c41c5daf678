#pragma once

#include "datastore/sql/ContentStamp.h"

#include <QHash>
#include <QSet>

// Values read from the catalog by code, kept between reads while the database's content and the catalog lists are
// what they were at the reads (the content stamp and the lists' load generation), so that asking again for the same
// codes costs no query. A code read and not found in the catalog is kept as read without a value.
template <typename Value> class CodeMemo {
public:
    // Forgets everything when the stamp or the generation moved since the values were read, and when keeping the
    // codes about to be read would pass the bound.
    void renew(const ContentStamp& now, int generationNow, qsizetype codesToRead) {
        if (now == stamp && generationNow == generation && read.size() + codesToRead <= kMostCodes)
            return;
        clear();
        stamp = now;
        generation = generationNow;
    }
    void clear() {
        stamp = ContentStamp();
        generation = -1;
        read.clear();
        values.clear();
    }

    // Reads the codes among `codes` not read yet, readCodes(codes) giving the values of those found, and keeps them.
    template <typename Read> void readMissing(const QSet<int>& codes, Read readCodes) {
        const QSet<int> missing = unread(codes);
        if (!missing.isEmpty())
            add(missing, readCodes(missing));
    }

    // The values of the codes found, read as readMissing reads them, after renewing as renew does.
    template <typename Read>
    QHash<int, Value> recall(const ContentStamp& now, int generationNow, const QSet<int>& codes, Read readCodes) {
        renew(now, generationNow, codes.size());
        readMissing(codes, readCodes);
        return valuesOf(codes);
    }

    bool wasRead(int code) const { return read.contains(code); }
    // The value of a code read and found, else null.
    const Value* find(int code) const {
        const auto found = values.constFind(code);
        return found == values.cend() ? nullptr : &*found;
    }

private:
    // The values of those of the codes that were read and found.
    QHash<int, Value> valuesOf(const QSet<int>& codes) const {
        // Asked again for the codes that were read, the values kept are given as they are, shared, not copied.
        if (codes.size() == read.size() && codes == read)
            return values;
        QHash<int, Value> found;
        for (int code : codes)
            if (const auto value = values.constFind(code); value != values.cend())
                found.insert(code, *value);
        return found;
    }
    // The codes among `codes` not read since the last renewal.
    QSet<int> unread(const QSet<int>& codes) const {
        QSet<int> missing;
        for (int code : codes)
            if (!read.contains(code))
                missing.insert(code);
        return missing;
    }
    // Records codes as read and the values of those found.
    void add(const QSet<int>& codes, const QHash<int, Value>& found) {
        read.unite(codes);
        values.insert(found);
    }

    static constexpr qsizetype kMostCodes = 8192;
    ContentStamp stamp;
    int generation = -1;
    QSet<int> read;
    QHash<int, Value> values;
};
