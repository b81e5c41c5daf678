#pragma once

#include <QtGlobal>

// What the rows and schema read through one database connection are at a moment (Database::contentStamp): two
// stamps are equal only while nothing changed them in between, whether by that connection (written, pending or
// rolled back), by another connection or by another process, and never equal across two connections.
struct ContentStamp {
    int connection = 0;
    qint64 rowsWritten = -1;
    qint64 rollbacks = 0;
    qint64 schemaVersion = -1;
    quint32 dataVersion = 0;
    bool operator==(const ContentStamp&) const = default;
};
