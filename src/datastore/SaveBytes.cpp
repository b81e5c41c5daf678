#include "datastore/SaveBytes.h"

#include <QSaveFile>

// A save file writes to a temporary copy and replaces the target only on commit; an open, short
// write or commit failure returns its error text.
bool SaveBytes(const QString& fileName, const QByteArray& bytes, QString& error) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}
