/*
 * Orders text lists without regard to case: a comparison, a stable sort of positions over string
 * views, and an in-place sort that moves each string into that order, so texts equal apart from
 * case keep their input order.
 */
#include "output/TextOrder.h"

#include <algorithm>
#include <numeric>
#include <vector>

bool LessIgnoringCase(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

std::vector<qsizetype> OrderIgnoringCase(const QList<QStringView>& items) {
    std::vector<qsizetype> order(size_t(items.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(), [&items](qsizetype a, qsizetype b) {
        return items[a].compare(items[b], Qt::CaseInsensitive) < 0;
    });
    return order;
}

void SortIgnoringCase(QStringList& items) {
    if (items.size() < 2)
        return;
    // The views point into items, which stays untouched until the whole order is computed.
    const std::vector<qsizetype> order = OrderIgnoringCase(QList<QStringView>(items.cbegin(), items.cend()));
    QStringList sorted;
    sorted.reserve(items.size());
    for (const qsizetype i : order)
        sorted.append(std::move(items[i]));
    items = std::move(sorted);
}
