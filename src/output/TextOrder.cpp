#include "output/TextOrder.h"

#include <algorithm>

bool LessIgnoringCase(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

void SortIgnoringCase(QStringList& items) {
    std::stable_sort(items.begin(), items.end(), LessIgnoringCase);
}
