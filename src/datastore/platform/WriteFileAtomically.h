#pragma once

#include <QByteArray>
#include <QString>

// Writes the bytes as the whole file, replacing it only once everything is written: a failure leaves no partial
// file and an existing one as it was. False with the reason in `error` when it fails.
//
// The file is written unbuffered, so every write is checked as it happens: a buffered write hands its data to a flush
// at commit whose failure (a full disk) would not stop the new file from replacing the old one.
bool WriteFileAtomically(const QString& fileName, const QByteArray& bytes, QString& error);

// The same, showing an error box naming the file and the cause when it fails.
bool WriteFileAtomicallyOrShowError(const QString& fileName, const QByteArray& bytes);

// The text of that error box.
QString SaveFailureText(const QString& fileName, const QString& reason);
