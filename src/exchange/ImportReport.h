#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The texts a package import ends with: the report of the rows added, the refusal of a package from a newer
// program, and the lines of the duplicates and errors files.
class ImportReport {
public:
    // "Import finished." and two CR LF, then "<count> <what> added." and CR LF for each table that added rows, the
    // characters' tables first. `added` holds one count per merge step, in the order of PackageMerge::steps().
    static QString text(const QList<int>& added);
    // The characters, races and templates left out whole, one name a line after a lead line; empty for none.
    static QString leftOutText(const QStringList& names);
    // What the report gains when the errors are not written to a file: CR LF, "<count> errors were found." and CR LF.
    static QString errorCountText(int errors);
    // The refusal of a package that needs a newer program; `versionLine` is the package's first line, shown plain
    // and without its build number.
    static QString refusalText(const QString& versionLine);

    // The lines of "Duplicates.TXT" and of "Errors.txt": their lead lines, then the list.
    static QStringList duplicatesLines(const QStringList& duplicates);
    static QStringList errorsLines(const QStringList& errors);
    // Writes the lines, each ended by CR LF, in UTF-8; false, with the reason, when the file cannot be written whole.
    static bool writeLines(const QString& path, const QStringList& lines, QString* reason = nullptr);
};
