#include "output/TextOrder.h"

#include <algorithm>
#include <numeric>
#include <vector>

bool LessIgnoringCase(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

namespace {

// The text as the case-blind comparison sees it: every code unit case-folded on its own, so that comparing two keys
// unit by unit orders as LessIgnoringCase. That holds for texts without surrogates only (the comparison folds a pair
// as one character), and only while every folded unit is one unit again: false otherwise.
bool foldedKey(const QString& text, QString& key) {
    key.resize(text.size());
    const QChar* unit = text.constData();
    QChar* out = key.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = unit[i].unicode();
        if (c < 0x80) {
            out[i] = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c);
            continue;
        }
        if (QChar::isSurrogate(c))
            return false;
        const char32_t folded = QChar::toCaseFolded(char32_t(c));
        if (folded > 0xFFFF || QChar::isSurrogate(folded))
            return false;
        out[i] = QChar(char16_t(folded));
    }
    return true;
}

} // namespace

void SortIgnoringCase(QStringList& items) {
    if (items.size() < 2)
        return;
    // Each text is folded once rather than at every comparison; texts the folding cannot stand for keep the plain
    // comparison.
    std::vector<QString> keys(size_t(items.size()));
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (!foldedKey(items.at(i), keys[size_t(i)])) {
            std::stable_sort(items.begin(), items.end(), LessIgnoringCase);
            return;
        }
    }
    std::vector<qsizetype> order(keys.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(), [&keys](qsizetype a, qsizetype b) {
        return QString::compare(keys[size_t(a)], keys[size_t(b)], Qt::CaseSensitive) < 0;
    });
    QStringList sorted;
    sorted.reserve(items.size());
    for (const qsizetype i : order)
        sorted.append(std::move(items[i]));
    items = std::move(sorted);
}
