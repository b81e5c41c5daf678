#pragma once

#include <QString>

#include <functional>

class TableCursor;

// The reactions of the settings list to the settings manager's changes: a new setting (or one moved to another folder)
// gets its folder and tables, and a delete is guarded and confirmed. The files of a deleted setting are kept.
class SettingsListEvents {
public:
    // Installs the before-post and before-delete events on the list cursor; `counter` is a second cursor on the same
    // list, used to count the settings. `renamedInUse` learns the new name of the setting in use after a rename.
    static void install(TableCursor& settings, TableCursor& counter,
                        std::function<void(const QString&)> renamedInUse = {});

    // Raises a DatabaseError unless the text is one plain, non-empty folder name: no "/", "\", "..", no control
    // character, not "." and not blank. The folder name becomes a path below the settings folder.
    static void checkFolderName(const QString& directory);

    // Before a post: the name must be given and differ from every other row's name in more than letter case, the
    // folder name must be plain, and the setting in use keeps its folder; on an insert, and on an edit that changes
    // the folder name, the folder and its missing parents are created and then every missing table in it.
    static void beforePost(TableCursor& settings);
    // After the setting in use was renamed: the new name becomes the current setting's name and the start setting
    // ([Settings] Start), so the next start opens it again.
    static void afterRenamingSettingInUse(const QString& newName);
    // Before a delete: refuses to delete the last setting and the setting in use, then asks for confirmation (which
    // says that the folder stays on disk and how to use it again); any answer but Yes abandons the delete silently
    // (SilentAbort).
    static void beforeDelete(TableCursor& settings, TableCursor& counter);
};
