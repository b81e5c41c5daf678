/*
 * rebuild reads every row by index through valueAt, without stepping through the record set, and
 * sorts the result; sortValue then finds a code's position by a linear search from the front.
 */
#include "datastore/catalog/CategoryNameList.h"

#include "datastore/sql/RecordSet.h"

#include <algorithm>

void CategoryNameList::rebuild(const RecordSet& categories) {
    list.clear();
    // The field positions are looked up once, before the loop over the rows.
    const int nameField = categories.fieldIndex(QStringLiteral("Name"));
    const int codeField = categories.fieldIndex(QStringLiteral("Code"));
    for (int row = 0; row < categories.recordCount(); ++row)
        list.append({categories.valueAt(row, nameField).toString(), categories.valueAt(row, codeField).toInt()});
    // Being stable, the sort keeps "Combat" before "combat" when the table gave them in that
    // order.
    std::stable_sort(list.begin(), list.end(),
                     [](const Entry& a, const Entry& b) { return a.name.compare(b.name, Qt::CaseInsensitive) < 0; });
}

int CategoryNameList::sortValue(int categoryCode) const {
    // If a code is listed twice, its first position is returned.
    for (int i = 0; i < list.size(); ++i)
        if (list[i].code == categoryCode)
            return i;
    return kUnlisted;
}
