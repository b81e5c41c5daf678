#pragma once

#include "TempDataFolder.h"
#include "datastore/sql/Database.h"
#include "exchange/PackageReader.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class QAbstractButton;
class QWidget;

// A data file written by hand for the tests (tests/exchange/fixtures).
QString fixturePath(const QString& name);
// Each row as its values joined by "|", "-" standing for NULL.
QStringList rowTexts(const QList<QVariantList>& rows);
// Clicks the button once `ready` holds, asking from the message loop: for windows that read their file after they are
// shown.
void clickWhenReady(QWidget& window, const std::function<bool()>& ready, QAbstractButton& button);

// Every row of every table of the database, as text: what "the setting unchanged" compares.
QStringList databaseSnapshot(const Database& db);

// Rows of a table ordered by Code, the named columns of each.
QList<QVariantList> tableRows(const Database& db, const QString& table, const QStringList& fields);

// A data folder with one upgraded setting open as `live`, and helpers that build package archives.
class ExchangeFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // The staging folder imports unpack into (data folder + "Import").
    QString importFolder() const;
    // Every file below a folder, relative, sorted.
    static QStringList filesBelow(const QString& folder);

    // A package table file of the live table's layout in `folder` holding the rows (values in the order of
    // `fields`); returns its bytes. With `onlyTheseFields` the table has no other column (a damaged package).
    QByteArray tableFileBytes(const QString& table, const QStringList& fields, const QList<QVariantList>& rows,
                              bool onlyTheseFields = false);

    // An archive of these entries (name, bytes), deflated, written to the data folder under `fileName`.
    QString writeArchive(const QString& fileName, const QList<QPair<QByteArray, QByteArray>>& entries);
    // A valid package holding Version.TXT and the given table files.
    QList<QPair<QByteArray, QByteArray>> packageEntries(const QList<QPair<QString, QByteArray>>& tables);

    // A package of these tables (name, fields, rows) unpacked as an import would unpack it.
    struct PackageTable {
        QString table;
        QStringList fields;
        QList<QVariantList> rows;
        bool onlyTheseFields = false; // the table file lacks every other column
    };
    std::unique_ptr<ExtractedPackage> makePackage(const QList<PackageTable>& tables);

    // Rows of a live table ordered by Code, the named columns of each.
    QList<QVariantList> liveRows(const QString& table, const QStringList& fields);
    // Every row of every live table, as text.
    QStringList liveSnapshot() const;

    TempDataFolder home;
    std::unique_ptr<Database> live;
};

// Changes header fields of an entry in an archive's bytes, in its local and central headers alike.
struct ZipPatch {
    enum class Field { Flags, Crc, UncompressedSize };
    static void apply(QByteArray& archive, const QByteArray& entryName, Field field, quint32 value);
    static quint32 read(const QByteArray& archive, const QByteArray& entryName, Field field);
};
