#include "output/TextOrder.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

bool LessIgnoringCase(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

namespace {

// The text as the case-blind comparison sees it: every code unit case-folded on its own, so that comparing two keys
// orders as LessIgnoringCase. That holds for texts without surrogates only (the comparison folds a pair as one
// character): false for those.
bool foldedKey(const QString& text, std::u32string& key) {
    key.resize(size_t(text.size()));
    const QChar* unit = text.constData();
    for (size_t i = 0; i < key.size(); ++i) {
        if (unit[i].isSurrogate())
            return false;
        key[i] = QChar::toCaseFolded(char32_t(unit[i].unicode()));
    }
    return true;
}

} // namespace

void SortIgnoringCase(QStringList& items) {
    if (items.size() < 2)
        return;
    // Each text is folded once rather than at every comparison; texts beyond the basic plane keep the plain comparison.
    std::vector<std::u32string> keys(size_t(items.size()));
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (!foldedKey(items.at(i), keys[size_t(i)])) {
            std::stable_sort(items.begin(), items.end(), LessIgnoringCase);
            return;
        }
    }
    std::vector<qsizetype> order(keys.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(), [&keys](qsizetype a, qsizetype b) { return keys[a] < keys[b]; });
    QStringList sorted;
    sorted.reserve(items.size());
    for (const qsizetype i : order)
        sorted.append(std::move(items[i]));
    items = std::move(sorted);
}
