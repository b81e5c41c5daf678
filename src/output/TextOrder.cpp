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
bool appendFolded(const QString& text, QChar*& out) {
    for (const QChar unit : text) {
        const char16_t c = unit.unicode();
        if (c < 0x80) {
            *out++ = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c);
            continue;
        }
        if (QChar::isSurrogate(c))
            return false;
        const char32_t folded = QChar::toCaseFolded(char32_t(c));
        if (folded > 0xFFFF || QChar::isSurrogate(folded))
            return false;
        *out++ = QChar(char16_t(folded));
    }
    return true;
}

} // namespace

void SortIgnoringCase(QStringList& items) {
    if (items.size() < 2)
        return;
    // Each text is folded once rather than at every comparison, all into one buffer; texts the folding cannot stand
    // for keep the plain comparison.
    qsizetype size = 0;
    for (const QString& item : items)
        size += item.size();
    QString folded(size, Qt::Uninitialized);
    QChar* out = folded.data();
    std::vector<QStringView> keys;
    keys.reserve(size_t(items.size()));
    for (const QString& item : items) {
        QChar* start = out;
        if (!appendFolded(item, out)) {
            std::stable_sort(items.begin(), items.end(), LessIgnoringCase);
            return;
        }
        keys.emplace_back(start, out);
    }
    std::vector<qsizetype> order(keys.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(), [&keys](qsizetype a, qsizetype b) {
        return keys[size_t(a)].compare(keys[size_t(b)], Qt::CaseSensitive) < 0;
    });
    QStringList sorted;
    sorted.reserve(items.size());
    for (const qsizetype i : order)
        sorted.append(std::move(items[i]));
    items = std::move(sorted);
}
