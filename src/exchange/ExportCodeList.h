#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// The codes an export gathers, as decimal texts in the order they were first added, each at most once.
class ExportCodeList {
public:
    // Adds the text unless the list holds it; returns whether it was added.
    bool add(const QString& code) {
        if (seen.contains(code))
            return false;
        seen.insert(code);
        list.append(code);
        return true;
    }
    bool contains(const QString& code) const { return seen.contains(code); }
    bool isEmpty() const { return list.isEmpty(); }
    int size() const { return int(list.size()); }
    const QString& at(int index) const { return list.at(index); }
    const QStringList& items() const { return list; }

private:
    QStringList list;
    QSet<QString> seen;
};
