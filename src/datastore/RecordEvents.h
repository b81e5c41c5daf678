#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>

class CategoryOrders;
class DataModuleCursors;
class RecordSet;

// The record events of the data module's setting cursors: every post, new row and delete made through them passes
// here, whoever drives the cursor. They keep LastModified current, fill the defaults of new rows, keep the derived
// columns of catalog advantages and skills consistent, delete a catalog row's source rows with it (in the same
// transaction), and compute the calculated fields of the character cursors. Rows written straight to the database
// (package merges and exports) do not pass through them.
class RecordEvents {
public:
    // Installs the events on the setting cursors, which must exist; `orders` gives the CategorySort values.
    static void install(const DataModuleCursors& cursors, const CategoryOrders& orders);
    // Calls `changed` after every post and before every delete of a row of the catalog's skills, advantages, their
    // groups, group members and categories, whichever of the module's cursors makes it (in addition to the events
    // above, which must be installed first). Whoever keeps rows of those tables beside the reference lists drops
    // them there.
    static void watchCatalog(const DataModuleCursors& cursors, std::function<void()> changed);

    // The derived level fields of a catalog advantage with complex costs: when UseComplexCosts is set and the
    // ComplexCosts text holds "|", MultiLevel becomes true and MaxLevel empty when the trimmed text ends with "..",
    // else the count of "|" plus 1. Otherwise both stay as they are.
    static void applyComplexCosts(RecordSet& advDisad);
    // Whether applyComplexCosts sets the level fields of a row with these values.
    static bool complexCostsApply(bool useComplexCosts, const QString& complexCosts);

    // The fixed values a new row of the table (by base name, as "pcinfo") starts with, in the order they are set;
    // the dates a new character row takes (now) are not among them.
    static QList<QPair<QString, QVariant>> newRowValues(const QString& table);

    // Sets the row's LastModified to now: the before-post event of the setting's tables that need nothing more.
    static void stampLastModified(RecordSet& row);
};
