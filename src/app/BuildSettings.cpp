// qiro_build_settings: builds the shipped settings from their text form (see ShippedSettingsBuild).
//
//     qiro_build_settings <text folder> <Settings folder> [<build time, ISO: 2026-12-01T12:00:00>]
//     qiro_build_settings --layouts
//
// Without a build time the rows get the current time. Ends with status 1 and the reason on the error output when the
// text cannot be built; the Settings folder is then removed. With --layouts it writes the table layouts of a setting
// and of the settings list to the standard output instead (see TableLayouts), which the data checks read.
#include "datastore/sql/DatabaseError.h"
#include "tools/ShippedSettingsBuild.h"
#include "tools/TableLayouts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 2 && arguments[1] == QLatin1String("--layouts")) {
        try {
            const QByteArray layouts = TableLayouts::json();
            std::fwrite(layouts.constData(), 1, static_cast<size_t>(layouts.size()), stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        } catch (const DatabaseError& error) {
            std::fprintf(stderr, "qiro_build_settings: %s\n", qPrintable(error.message()));
            return 1;
        }
    }
    if (arguments.size() < 3 || arguments.size() > 4) {
        std::fprintf(stderr, "usage: qiro_build_settings <text folder> <Settings folder> [<build time>]\n"
                             "       qiro_build_settings --layouts\n");
        return 2;
    }
    QDateTime buildTime = QDateTime::currentDateTime();
    if (arguments.size() == 4) {
        buildTime = QDateTime::fromString(arguments[3], Qt::ISODate);
        if (!buildTime.isValid()) {
            std::fprintf(stderr, "qiro_build_settings: \"%s\" is no ISO date and time\n", qPrintable(arguments[3]));
            return 2;
        }
    }
    try {
        const QString savedCopy = ShippedSettingsBuild::build(arguments[1], arguments[2], buildTime);
        if (!savedCopy.isEmpty())
            std::fprintf(stderr, "qiro_build_settings: the changed settings were kept in %s\n", qPrintable(savedCopy));
    } catch (const DatabaseError& error) {
        std::fprintf(stderr, "qiro_build_settings: %s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
