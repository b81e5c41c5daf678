/*
 * Reads the version fixed at build and shortens it by its number of dots.
 */
#include "datastore/platform/VersionText.h"

#include <QStringList>

QString GetFileVersionText() {
    return QStringLiteral(QIRO_VERSION_TEXT);
}

QString GetShortVersionText() {
    return GetShortVersionText(GetFileVersionText());
}

QString GetShortVersionText(const QString& fileVersion) {
    const QStringList parts = fileVersion.split(u'.');
    if (parts.size() >= 3)
        return parts[0] + u'.' + parts[1];
    if (parts.size() == 2)
        return parts[0];
    return fileVersion;
}
