#pragma once

#include "datastore/text/UserError.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// A file of another program that cannot be read: the message names the file (and the line where one is at fault).
class ForeignFileError : public UserError {
public:
    using UserError::UserError;
};

// The text files of the two other character programs: Windows-1252, one character per byte (so column positions
// hold), lines ended by CR LF or LF.
class ForeignText {
public:
    // At most this many bytes are read from a file.
    static constexpr qint64 kMaxBytes = 64LL * 1024 * 1024;

    // The bytes decoded as Windows-1252.
    static QString decodeWindows1252(const QByteArray& bytes);
    // The text split into lines at CR LF or LF (a last line without an end counts; nothing after a last line end).
    static QStringList splitLines(const QString& text);

    // The lines of a file decoded as Windows-1252; a ForeignFileError names the file when it cannot be read, is
    // larger than kMaxBytes or has more than maxLines lines.
    static QStringList readLines(const QString& path, qsizetype maxLines = -1);
    // The bytes of a file, with the same refusals.
    static QByteArray readBytes(const QString& path);
};
