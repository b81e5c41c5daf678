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
        // The characters, races and templates left out whole because some of their rows were refused, by name.
        QStringList leftOut;
        // The stored characters whose rows the package replaced (their codes in the setting).
        QSet<qint64> replacedCharacters;
    };

    // The first column a table file of the package lacks that the merge cannot do without: Code, the fields a row
    // of that table cannot be stored without (unless a new row fills them), and the fields rows are matched by. A
    // package lacking one is damaged: the text names the file and the column; empty when every file has them all.
    static QString missingColumn(const ExtractedPackage& package);

    // Raises a PackageError naming the damaged file before anything is written when missingColumn() finds one.
    static Result mergeAll(Database& live, const ExtractedPackage& package, ConflictAsker& asker,
                           ProgressSink& progress, bool confirmAction);
};
