/*
 * Guards edits to the settings list: install hooks the list cursor's before-post, after-post and
 * before-delete events to this file's checks. Before a post, the name must be non-empty and unique
 * ignoring case, and the folder name must pass checkFolderName. The setting in use also may not
 * change its folder, and an insert or a folder change creates the folder and its tables. Values
 * "as stored" are read from the database by the row's setting_id, so they show the row before the
 * edit. A rename of the setting in use is noted before the post and applied only after it, through
 * a string the two hooks share.
 */
#include "datastore/SettingsListEvents.h"

#include "datastore/SettingSelection.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniFile.h"
#include "datastore/platform/Services.h"
#include "datastore/platform/SilentAbort.h"
#include "datastore/sql/CreateAllTables.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/SqlSyntax.h"
#include "datastore/sql/TableCursor.h"
#include "datastore/text/Clipper.h"
#include "datastore/text/InputQuote.h"

#include <QDir>
#include <QSqlQuery>
#include <memory>

namespace {

// True when any character is in Unicode category Other_Control, such as a tab, newline or NUL.
bool hasControlCharacter(const QString& text) {
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

// A column of the row as stored before this edit; empty for a row that is not stored.
QString storedValue(TableCursor& settings, const QString& column) {
    // An insert has no setting_id yet, so a null id gives an empty string. An edit reads the
    // committed column through a parameterised query, with the column and table names quoted by
    // SqlSyntax.
    const QVariant id = settings.value(QStringLiteral("setting_id"));
    if (id.isNull())
        return {};
    Database& db = settings.database();
    return db
        .scalar(QStringLiteral("SELECT ") + SqlSyntax::quote(column) + QStringLiteral(" FROM ") +
                    SqlSyntax::quote(db.storedTableName(settings.tableName())) +
                    QStringLiteral(" WHERE \"setting_id\" = ?"),
                {id})
        .toString();
}

QString storedDirectory(TableCursor& settings) {
    return storedValue(settings, QStringLiteral("directory"));
}

// Whether another row of the list has the name, compared without regard to case (every letter, not only ASCII).
bool nameTakenByAnother(TableCursor& settings, const QString& name) {
    Database& db = settings.database();
    QSqlQuery rows = db.select(QStringLiteral("SELECT \"setting_id\", \"name\" FROM ") +
                               SqlSyntax::quote(db.storedTableName(settings.tableName())));
    const QVariant id = settings.value(QStringLiteral("setting_id"));
    while (rows.next()) {
        // The row being edited is skipped, so saving a row under its own name, or changing only
        // its case ("abc" to "ABC"), passes. On an insert the id is null and no row is skipped.
        if (!id.isNull() && rows.value(0).toLongLong() == id.toLongLong())
            continue;
        if (QString::compare(rows.value(1).toString(), name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Whether the stored row is the setting this run opened.
bool isSettingInUse(TableCursor& settings) {
    const QString directory = storedDirectory(settings);
    // An empty stored directory (an insert, or a row not yet stored) never counts as in use, even
    // when CurrentSettingDirectory is empty too.
    return !directory.isEmpty() && directory == CurrentSettingDirectory;
}

void createSettingFolder(const QString& directory) {
    BusyCursor busy;
    const QString folder = SettingSelection::settingFolder(directory);
    // mkpath also creates missing parents and succeeds for an existing folder. A failure becomes a
    // DatabaseError, so the post is refused like any other check.
    if (!QDir().mkpath(folder))
        throw DatabaseError(QStringLiteral("Cannot create folder \"%1\"").arg(QDir::toNativeSeparators(folder)));
    CreateAllTables(folder);
}

} // namespace

void SettingsListEvents::install(TableCursor& settings, TableCursor& counter) {
    // The new name of the setting in use, when a post renames it; written as the start setting once stored.
    auto renamedInUse = std::make_shared<QString>();
    settings.beforePost = [&settings, renamedInUse](RecordSet&) {
        // Cleared first, so a post that fails in beforePost leaves no name behind for afterPost.
        renamedInUse->clear();
        beforePost(settings);
        const QString name = settings.asString(QStringLiteral("name"));
        // Reached only when beforePost did not throw. Only an edit of the row in use whose stored
        // name differs from the new one counts as a rename.
        if (settings.state() == RecordSet::State::Edit && isSettingInUse(settings) &&
            storedValue(settings, QStringLiteral("name")) != name)
            *renamedInUse = name;
    };
    settings.afterPost = [renamedInUse](RecordSet&) {
        if (renamedInUse->isEmpty())
            return;
        afterRenamingSettingInUse(*renamedInUse);
        // Cleared after use, so a later post that renames nothing does not repeat the write.
        renamedInUse->clear();
    };
    // Both cursors are captured by reference and must outlive the installed hooks.
    settings.beforeDelete = [&settings, &counter](RecordSet&) { beforeDelete(settings, counter); };
}

void SettingsListEvents::checkFolderName(const QString& directory) {
    if (IsBlank(directory))
        throw DatabaseError(QStringLiteral("A setting needs a folder name."));
    // Separators and ".." would let the name reach outside the settings folder, and "." would be
    // the settings folder itself. The ".." test also refuses names such as "a..b".
    if (directory.contains(u'/') || directory.contains(u'\\') || directory.contains(QLatin1String("..")) ||
        directory == QLatin1String(".") || hasControlCharacter(directory))
        throw DatabaseError(QStringLiteral("\"%1\" is not a valid folder name for a setting: it must be a single "
                                           "folder name without \"/\", \"\\\", \"..\" or control characters.")
                                .arg(QuotedInput(directory)));
}

void SettingsListEvents::beforePost(TableCursor& settings) {
    if (settings.asString(QStringLiteral("name")).isEmpty())
        throw DatabaseError(QStringLiteral("Field 'Setting' must have a value"));
    if (nameTakenByAnother(settings, settings.asString(QStringLiteral("name"))))
        throw DatabaseError(QStringLiteral("There is already a setting named \"%1\".  Setting names must differ in "
                                           "more than letter case: choose another name.")
                                .arg(settings.asString(QStringLiteral("name"))));
    const QString directory = settings.asString(QStringLiteral("directory"));
    checkFolderName(directory);
    // Only an edit can move a folder; an insert is compared with nothing.
    const bool moved = settings.state() == RecordSet::State::Edit && storedDirectory(settings) != directory;
    // Checked before any folder is created, so a refused move leaves the disk unchanged.
    if (moved && isSettingInUse(settings))
        throw DatabaseError(QStringLiteral("The folder of the setting in use cannot be changed: QIRO keeps its "
                                           "catalogs and characters there.  Open another setting first."));
    // An edit that keeps its folder name creates nothing.
    if (settings.state() == RecordSet::State::Insert || moved)
        createSettingFolder(directory);
}

void SettingsListEvents::afterRenamingSettingInUse(const QString& newName) {
    CurrentSettingName = newName;
    // A failed write only warns: the post has already succeeded and CurrentSettingName already
    // holds the new name.
    if (!SettingSelection::StartSetting.write(IniFile::forBasePath(IniBasePath), newName))
        Services::warning(QStringLiteral("The new name of the setting could not be written to \"%1\": the next start "
                                         "opens the setting \"Default\" unless you select this one again.")
                              .arg(IniFile::forBasePath(IniBasePath).fileName()));
}

void SettingsListEvents::beforeDelete(TableCursor& settings, TableCursor& counter) {
    // The count comes from the second cursor so the list cursor's position is left alone. An open
    // counter is refreshed so it sees recent posts; a closed one is opened, counted and closed
    // again, leaving it as it was found.
    const bool wasOpen = counter.isOpen();
    if (wasOpen)
        counter.refresh();
    else
        counter.open();
    const int settingCount = counter.recordCount();
    if (!wasOpen)
        counter.close();
    // With one row left (or none) the delete is refused before the question is asked.
    if (settingCount <= 1)
        throw DatabaseError(QStringLiteral("You must have at least 1 setting created!"));
    const QString question = QStringLiteral("This will delete the entire setting [") +
                             settings.asString(QStringLiteral("name")) + QStringLiteral("]. Are you sure?");
    // Any answer but Yes throws SilentAbort, which ends the delete.
    if (Services::instance().messageBox(question, Services::MessageKind::Confirmation,
                                        Services::Buttons(Services::Button::Yes) | Services::Button::Cancel) !=
        Services::Button::Yes)
        throw SilentAbort();
}
