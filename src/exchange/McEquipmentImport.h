#pragma once

#include "exchange/McEquipment.h"

#include <QList>
#include <QString>

#include <functional>

class Database;
class ProgressSink;

// Adds MAKECHAR equipment items to the possessions catalog of a setting, at one tech level, with bound statements of
// its own. A possession category of the item's type and name is added when missing (an empty name becomes
// "Miscellaneous" for weapons, shields and armour and the type text for other items); an item whose type and name
// the catalog holds already is passed over. Every row written gets LastModified. The whole addition is one
// transaction with a savepoint per item, so an item the database refuses goes back alone (its category with it) and
// the others go on.
class McEquipmentImport {
public:
    struct Result {
        int added = 0;
        int skipped = 0; // held already
        int refused = 0;
        int categoriesAdded = 0;
    };
    // Told of an item the database refused: its name and the database's reason.
    using Refused = std::function<void(const QString& name, const QString& reason)>;

    // Adds the items whose flag in `checked` is set (one step of progress for every item). A failure of the
    // transaction itself raises a DatabaseError and adds nothing.
    static Result add(Database& db, const QList<McEquipmentReader::Item>& items, const QList<bool>& checked,
                      const QString& techLevel, ProgressSink& progress, const Refused& refused);

    // The category name an item is filed under.
    static QString categoryNameOf(const TMcEquipment& item);
};
