/*
 * Writes the version file into the staging folder, records the staging folder against the package
 * path, then zips the version file and the named table files, which must already be in that
 * folder. The gauge is reset to 100 steps, driven by the archive's close callback.
 */
#include "exchange/PackageWriter.h"

#include "datastore/platform/ZipArchive.h"
#include "exchange/ExchangeFolders.h"
#include "exchange/PackageError.h"
#include "exchange/PackageFormat.h"
#include "exchange/ProgressSink.h"

#include <QDir>
#include <QFile>

#include <cmath>

void PackageWriter::write(const QString& packagePath, const QString& stagingFolder, const QStringList& tables,
                          ProgressSink& progress) {
    const QDir folder(stagingFolder);
    const QString versionPath = folder.filePath(PackageFormat::kVersionFileName);
    // A staging file, zipped and deleted: written plainly, not synced.
    QFile version(versionPath);
    const QByteArray bytes = PackageFormat::versionFileBytes();
    // A failed open, a short write or a failed flush stops the export before the archive is begun.
    if (!version.open(QIODevice::WriteOnly | QIODevice::Truncate) || version.write(bytes) != bytes.size() ||
        !version.flush())
        throw PackageError(
            QStringLiteral("Cannot write \"%1\": %2.\r\n\nNothing was exported.").arg(QDir::toNativeSeparators(versionPath), version.errorString()));
    version.close();
    ExchangeFolders::recordPackageTarget(stagingFolder, packagePath);
    // close reports the fraction done; rounding it to hundredths and stepping up to that count
    // moves the gauge only forward. Example: 0.374 gives 37, so done climbs from 0 to 37, and 0.38
    // adds one more step.
    constexpr int kSteps = 100;
    progress.setMaximum(kSteps);
    int done = 0;
    try {
        ZipArchive archive = ZipArchive::create(packagePath);
        archive.addFile(versionPath, PackageFormat::kVersionFileName);
        for (const QString& table : tables) {
            const QString entry = table + PackageFormat::kTableFileSuffix;
            archive.addFile(folder.filePath(entry), entry);
        }
        archive.close([&](double fraction) {
            const int target = int(std::lround(fraction * kSteps));
            for (; done < target; ++done)
                progress.step();
        });
    } catch (const ZipArchive::Error& error) {
        // The archive is written beside its place and renamed into it only when whole.
        throw PackageError(QStringLiteral("The package \"%1\" could not be written: %2.\r\n\nNothing was exported; a "
                                          "file of that name was left as it was.")
                               .arg(QDir::toNativeSeparators(packagePath), error.cause()));
    }
}
