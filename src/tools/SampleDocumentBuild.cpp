/*
 * Gathers the folder's file paths, sorts them, moves "mimetype" to the front, and adds each file's
 * bytes to a new archive in that order.
 */
#include "tools/SampleDocumentBuild.h"

#include "datastore/platform/ZipArchive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <algorithm>
#include <stdexcept>

void SampleDocumentBuild::build(const QString& folder, const QString& archivePath, const QDateTime& entryTime) {
    const QDir root(folder);
    QStringList names;
    // Hidden files are included; folders themselves become no entries.
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext())
        names << root.relativeFilePath(files.next());
    // Thrown before the archive is created, so no file is written.
    if (names.isEmpty())
        throw std::runtime_error(QString("no files in " + folder).toStdString());
    std::sort(names.begin(), names.end());
    const auto mimetype = std::find(names.begin(), names.end(), QStringLiteral("mimetype"));
    if (mimetype != names.end())
        std::rotate(names.begin(), mimetype, mimetype + 1);
    ZipArchive archive = ZipArchive::create(archivePath);
    for (const QString& name : names) {
        QFile file(root.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error(QString("cannot read " + file.fileName() + ": " + file.errorString()).toStdString());
        // The third argument is false only for the mimetype entry.
        archive.addData(file.readAll(), name, name != QLatin1String("mimetype"), entryTime);
    }
    archive.close();
}
