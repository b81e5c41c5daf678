#include "datastore/SettingsListEvents.h"

#include "datastore/Clipper.h"
#include "datastore/CreateAllTables.h"
#include "datastore/Database.h"
#include "datastore/DatabaseError.h"
#include "datastore/InputQuote.h"
#include "datastore/Services.h"
#include "datastore/SettingSelection.h"
#include "datastore/SilentAbort.h"
#include "datastore/SqlSyntax.h"
#include "datastore/TableCursor.h"

#include <QDir>

namespace {

bool hasControlCharacter(const QString& text) {
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

// The folder name the row held before this edit; empty for a row that is not stored.
QString storedDirectory(TableCursor& settings) {
    const QVariant id = settings.value(QStringLiteral("setting_id"));
    if (id.isNull())
        return {};
    Database& db = settings.database();
    return db
        .scalar(QStringLiteral("SELECT \"directory\" FROM ") +
                    SqlSyntax::quote(db.storedTableName(settings.tableName())) +
                    QStringLiteral(" WHERE \"setting_id\" = ?"),
                {id})
        .toString();
}

void createSettingFolder(const QString& directory) {
    BusyCursor busy;
    const QString folder = SettingSelection::settingFolder(directory);
    if (!QDir().mkpath(folder))
        throw DatabaseError(QStringLiteral("Cannot create folder \"%1\"").arg(QDir::toNativeSeparators(folder)));
    CreateAllTables(folder);
}

} // namespace

void SettingsListEvents::install(TableCursor& settings, TableCursor& counter) {
    settings.beforePost = [&settings](RecordSet&) { beforePost(settings); };
    settings.beforeDelete = [&settings, &counter](RecordSet&) { beforeDelete(settings, counter); };
}

void SettingsListEvents::checkFolderName(const QString& directory) {
    if (IsBlank(directory))
        throw DatabaseError(QStringLiteral("A setting needs a folder name."));
    if (directory.contains(u'/') || directory.contains(u'\\') || directory.contains(QLatin1String("..")) ||
        directory == QLatin1String(".") || hasControlCharacter(directory))
        throw DatabaseError(QStringLiteral("\"%1\" is not a valid folder name for a setting: it must be a single "
                                           "folder name without \"/\", \"\\\", \"..\" or control characters.")
                                .arg(QuotedInput(directory)));
}

void SettingsListEvents::beforePost(TableCursor& settings) {
    if (settings.asString(QStringLiteral("name")).isEmpty())
        throw DatabaseError(QStringLiteral("Field 'Setting' must have a value"));
    const QString directory = settings.asString(QStringLiteral("directory"));
    checkFolderName(directory);
    if (settings.state() == RecordSet::State::Insert || storedDirectory(settings) != directory)
        createSettingFolder(directory);
}

void SettingsListEvents::beforeDelete(TableCursor& settings, TableCursor& counter) {
    const bool wasOpen = counter.isOpen();
    if (wasOpen)
        counter.refresh();
    else
        counter.open();
    const int settingCount = counter.recordCount();
    if (!wasOpen)
        counter.close();
    if (settingCount <= 1)
        throw DatabaseError(QStringLiteral("You must have at least 1 setting created!"));
    const QString question = QStringLiteral("This will delete the entire setting [") +
                             settings.asString(QStringLiteral("name")) + QStringLiteral("]. Are you sure?");
    if (Services::instance().messageBox(question, Services::MessageKind::Confirmation,
                                        Services::Buttons(Services::Button::Yes) | Services::Button::Cancel) !=
        Services::Button::Yes)
        throw SilentAbort();
}
