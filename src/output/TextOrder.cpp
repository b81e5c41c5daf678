#include "output/TextOrder.h"

#include <algorithm>
#include <numeric>
#include <vector>

bool LessIgnoringCase(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

namespace {

// Appends the text as the case-blind comparison sees it: every code unit case-folded on its own, so that comparing two
// such keys unit by unit orders as LessIgnoringCase. That holds for texts without surrogates only (the comparison
// folds a pair as one character), and only while every folded unit is one unit again: false otherwise.
bool appendFolded(QStringView text, QChar*& out) {
    const char16_t* units = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype size = text.size();
    char16_t* folded = reinterpret_cast<char16_t*>(out);
    out += size;
    // Plain ASCII, the common case, in two simple passes.
    char16_t all = 0;
    for (qsizetype i = 0; i < size; ++i)
        all |= units[i];
    if (all < 0x80) {
        for (qsizetype i = 0; i < size; ++i)
            folded[i] = char16_t(units[i] - u'A') < 26 ? char16_t(units[i] + (u'a' - u'A')) : units[i];
        return true;
    }
    for (qsizetype i = 0; i < size; ++i) {
        if (QChar::isSurrogate(units[i]))
            return false;
        const char32_t c = QChar::toCaseFolded(char32_t(units[i]));
        if (c > 0xFFFF || QChar::isSurrogate(c))
            return false;
        folded[i] = char16_t(c);
    }
    return true;
}

} // namespace

std::vector<qsizetype> OrderIgnoringCase(const QList<QStringView>& items) {
    std::vector<qsizetype> order(size_t(items.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    if (items.size() < 2)
        return order;
    // Each text is folded once rather than at every comparison, all into one buffer; texts the folding cannot stand
    // for keep the plain comparison.
    qsizetype size = 0;
    for (const QStringView item : items)
        size += item.size();
    QString folded(size, Qt::Uninitialized);
    QChar* out = folded.data();
    std::vector<QStringView> keys;
    keys.reserve(size_t(items.size()));
    for (const QStringView item : items) {
        QChar* start = out;
        if (!appendFolded(item, out)) {
            std::stable_sort(order.begin(), order.end(), [&items](qsizetype a, qsizetype b) {
                return items[a].compare(items[b], Qt::CaseInsensitive) < 0;
            });
            return order;
        }
        keys.emplace_back(start, out);
    }
    std::stable_sort(order.begin(), order.end(), [&keys](qsizetype a, qsizetype b) {
        return keys[size_t(a)].compare(keys[size_t(b)], Qt::CaseSensitive) < 0;
    });
    return order;
}

void SortIgnoringCase(QStringList& items) {
    if (items.size() < 2)
        return;
    const std::vector<qsizetype> order = OrderIgnoringCase(QList<QStringView>(items.cbegin(), items.cend()));
    QStringList sorted;
    sorted.reserve(items.size());
    for (const qsizetype i : order)
        sorted.append(std::move(items[i]));
    items = std::move(sorted);
}
