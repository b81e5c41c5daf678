// qiro_build_sample: builds a sample base document from the folder holding its files as text (see
// SampleDocumentBuild).
//
//     qiro_build_sample <text folder> <archive> <entry time, ISO: 2026-12-01T12:00:00>
//
// Ends with status 1 and the reason on the error output when the archive cannot be built.
#include "datastore/platform/ZipArchive.h"
#include "tools/SampleDocumentBuild.h"

#include <QCoreApplication>
#include <QDateTime>
#include <cstdio>
#include <stdexcept>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QDateTime entryTime = arguments.size() == 4 ? QDateTime::fromString(arguments[3], Qt::ISODate) : QDateTime();
    if (!entryTime.isValid()) {
        std::fprintf(stderr, "usage: qiro_build_sample <text folder> <archive> <entry time, ISO>\n");
        return 2;
    }
    try {
        SampleDocumentBuild::build(arguments[1], arguments[2], entryTime);
    } catch (const ZipArchive::Error& error) {
        std::fprintf(stderr, "qiro_build_sample: %s\n", qPrintable(error.displayText()));
        return 1;
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "qiro_build_sample: %s\n", error.what());
        return 1;
    }
    return 0;
}
