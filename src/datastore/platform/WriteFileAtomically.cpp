/*
 * Writes through QSaveFile, which writes a temporary file and renames it over the target only at
 * commit; the OrShowError variant adds the error box.
 */
#include "datastore/platform/WriteFileAtomically.h"

#include "datastore/platform/Services.h"

#include <QDir>
#include <QSaveFile>

bool WriteFileAtomically(const QString& fileName, const QByteArray& bytes, QString& error) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        error = file.errorString();
        return false;
    }
    // A short write without an error code (the disk filled up in the middle) is a failure too.
    qint64 written = 0;
    // write may take fewer bytes than asked, so the loop goes on from where it stopped: of 10
    // bytes, 6 and then 4; a write of 0 or less fails.
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) {
            error =
                file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("No space left on device");
            // cancelWriting keeps the temporary file from ever replacing the target.
            file.cancelWriting();
            return false;
        }
        written += n;
    }
    if (!file.flush() || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

QString SaveFailureText(const QString& fileName, const QString& reason) {
    // The path is shown with the platform's own separators.
    return QStringLiteral("The file \"%1\" could not be written: %2.  Its earlier content is kept.")
        .arg(QDir::toNativeSeparators(fileName), reason);
}

bool WriteFileAtomicallyOrShowError(const QString& fileName, const QByteArray& bytes) {
    QString reason;
    if (WriteFileAtomically(fileName, bytes, reason))
        return true;
    Services::error(SaveFailureText(fileName, reason));
    return false;
}
