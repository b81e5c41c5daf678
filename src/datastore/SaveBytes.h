#pragma once

#include <QByteArray>
#include <QString>

// Writes the bytes as the whole file, replacing it only once everything is written: a failure leaves no partial
// file and an existing one as it was. False with the reason in `error` when it fails.
bool SaveBytes(const QString& fileName, const QByteArray& bytes, QString& error);
