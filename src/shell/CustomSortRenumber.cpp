/*
 * Computes both renumberings as new lists and leaves the input alone; Times10 fails as a whole.
 */
#include "shell/CustomSortRenumber.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

const QString CustomSortRenumber::TooLargeMessage =
    QStringLiteral("The sort values are too large to be multiplied by 10.  Use \"Set Custom Sort Sequential\" first.");

std::optional<QList<int>> CustomSortRenumber::Times10(const QList<int>& values) {
    constexpr int factor = 10;
    QList<int> result;
    result.reserve(values.size());
    for (int value : values) {
        // Checked against max/10 and min/10 before multiplying, so the product cannot overflow;
        // one such value returns nothing.
        if (value > std::numeric_limits<int>::max() / factor || value < std::numeric_limits<int>::min() / factor)
            return std::nullopt;
        result << value * factor;
    }
    return result;
}

QList<int> CustomSortRenumber::Sequential(const QList<int>& values) {
    std::vector<qsizetype> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    // The stable sort keeps equal values in row order: values 30, 10, 30 give order 1, 0, 2 and
    // results 2, 1, 3.
    std::stable_sort(order.begin(), order.end(), [&values](qsizetype a, qsizetype b) { return values[a] < values[b]; });
    QList<int> result(values.size());
    for (qsizetype position = 0; position < qsizetype(order.size()); ++position)
        result[order[position]] = int(position) + 1;
    return result;
}
