#pragma once

#include <QList>
#include <QString>
#include <optional>

// The two renumberings of a list page's custom sort, on the rows' sort values in row order; the result holds each
// row's new value at the same position.
class CustomSortRenumber {
public:
    // The warning shown when the values cannot be multiplied by 10.
    static const QString TooLargeMessage;

    // Every value times 10; none when a value would leave the range of a 32-bit sort value (nothing may change then).
    static std::optional<QList<int>> Times10(const QList<int>& values);
    // Each row's position, from 1, in the order of the values (rows with equal values in row order).
    static QList<int> Sequential(const QList<int>& values);
};
