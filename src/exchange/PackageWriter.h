#pragma once

#include <QString>
#include <QStringList>

class ProgressSink;

// Writes a package: "Version.TXT" into the staging folder, then one archive of it and the listed tables' files
// ("<table>.DAT", created there before) at the package path, each entry under its bare name.
class PackageWriter {
public:
    // A package file of that name is replaced only when the new one is complete. Raises a PackageError with the
    // library's message and code ("message (code)") when the archive cannot be written.
    static void write(const QString& packagePath, const QString& stagingFolder, const QStringList& tables,
                      ProgressSink& progress);
};
