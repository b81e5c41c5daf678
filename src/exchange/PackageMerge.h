#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class ConflictAsker;
class Database;
class ExtractedPackage;
class ProgressSink;

// The merge of a whole package into the live tables of a setting: the 23 tables in the order that makes every code
// map complete before a later table needs it, then the removal of orphaned group items and the default possession
// types, all in one transaction. Rows the database refuses are listed in `errors` and left out; a failure of the
// disk, or any other exception, undoes the whole merge.
class PackageMerge {
public:
    struct Step {
        QString label;           // "Importing skills..."
        QString tableFile;       // "Skills.DAT"
        QStringList matchFields; // one or two fields
        // The remapped fields with the step (counted from 0) whose map renumbers them.
        QList<QPair<QString, int>> remaps;
    };
    static const QList<Step>& steps();

    struct Result {
        QList<int> added; // rows added, one count per step
        QStringList errors;
        QStringList duplicates;
        // The stored characters whose rows the package replaced (their codes in the setting).
        QSet<qint64> replacedCharacters;
    };

    static Result mergeAll(Database& live, const ExtractedPackage& package, ConflictAsker& asker,
                           ProgressSink& progress, bool confirmAction);
};
