/*
 * Fills a temporary folder with generated attribute cost files and makes it the program folder. On
 * destruction the application's own folder becomes the program folder again.
 */
#include "TempProgramFolder.h"

#include "datastore/platform/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Gives one CR LF line per level from 1, each costing (level − 10) × 10, then a closing line of
// 10. For 20 levels that is −90 at level 1, 0 at level 10 and 100 at level 20.
QByteArray costLines(int levels) {
    QByteArray text;
    for (int level = 1; level <= levels; ++level)
        text += QByteArray::number((level - 10) * 10) + "\r\n";
    return text + "10\r\n";
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

} // namespace

TempProgramFolder::TempProgramFolder() {
    for (const char* name : {"Cost.ST", "Cost.DX", "Cost.IQ", "Cost.HT"})
        writeFile(path() + name, costLines(20));
    // The enhanced strength file gets the same slope over 30 levels, reaching 200 at level 30.
    writeFile(path() + "Cost.EnhST", costLines(30));
    AppPaths::setProgramFolder(path());
}

TempProgramFolder::~TempProgramFolder() {
    AppPaths::setProgramFolder(QCoreApplication::applicationDirPath());
}

QString TempProgramFolder::path() const {
    return dir.path() + '/';
}

void TempProgramFolder::remove(const QString& fileName) const {
    QFile::remove(path() + fileName);
}

void TempProgramFolder::write(const QString& fileName, const QByteArray& bytes) const {
    const QString full = path() + fileName;
    QDir().mkpath(QFileInfo(full).absolutePath());
    writeFile(full, bytes);
}
