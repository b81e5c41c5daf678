#pragma once

#include <QString>

#include <cerrno>

// Why a file could not be written, in words, from the system's error number, followed by the system's own text in
// brackets; the system's text alone for other errors.
class SystemErrorCause {
public:
    static QString of(int systemError, const QString& systemText) {
        QString cause;
        switch (systemError) {
        case ENOSPC:
        case EDQUOT:
            cause = QStringLiteral("the disk is full");
            break;
        case EACCES:
        case EPERM:
            cause = QStringLiteral("QIRO may not write into that folder");
            break;
        case EROFS:
            cause = QStringLiteral("the disk is read-only");
            break;
        default:
            return systemText;
        }
        return systemText.isEmpty() ? cause : cause + QStringLiteral(" (") + systemText + QStringLiteral(")");
    }
};
