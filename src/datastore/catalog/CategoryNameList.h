#pragma once

#include <QList>
#include <QString>

class RecordSet;

// The names of the categories of advantages or of skills with their codes, sorted by name without regard to case
// (names that compare equal keep the order in which the category table gave them). The position of a category in
// the list is the `CategorySort` value of the catalog rows of that category, so rows ordered by CategorySort and Name
// list the categories by name and the entries by name within each.
class CategoryNameList {
public:
    // The sort value of a category that is not in the list: it sorts after all others.
    static constexpr int kUnlisted = 2147483647;

    struct Entry {
        QString name;
        int code = 0;
    };

    // Empties the list and fills it with every row of the open category record set (fields `Name` and `Code`) in
    // its own order, then sorts it. The record set's current row stays where it is.
    void rebuild(const RecordSet& categories);

    // The position, counted from 0, of the category code in the list; kUnlisted when it is not there.
    int sortValue(int categoryCode) const;

    const QList<Entry>& entries() const { return list; }
    int count() const { return int(list.size()); }

private:
    QList<Entry> list;
};
