#pragma once

#include "FakeChoosers.h"
#include "FakeServices.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "datastore/sql/Database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <gtest/gtest.h>
#include <memory>

class TDM1;
class TfrmMain;

// A running data module on the setting "Default" with a main window (empty pages) and the exchange commands, plus a
// second setting "Source" whose rows the tests export into packages with the package writers.
class ImportFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the data module and the main window; rows for the live setting go in before (addLiveRows).
    void start();
    void addLiveRows(const QString& table, const QStringList& fields, const QList<QVariantList>& rows);
    void addSourceRows(const QString& table, const QStringList& fields, const QList<QVariantList>& rows);

    // Packages of the source setting: catalogs (Skills, Advantages, Enhancements, Possessions, Sources, Quirks), and
    // characters by code.
    QString exportCatalogs(const std::array<bool, 6>& chosen, const QString& fileName = "catalogs.ECT");
    QString exportCharacters(const QStringList& codes, const QString& fileName = "characters.EPC");
    // The package with its first line of Version.TXT replaced.
    QString withVersionLine(const QString& package, const QByteArray& versionLine, const QString& fileName);

    // Rows of a live table ordered by Code, the named columns of each.
    QList<QVariantList> liveRows(const QString& table, const QStringList& fields) const;
    // Every row of every live table, as text: what "the setting unchanged" compares.
    QStringList liveSnapshot() const;
    // Every file below the Import folder, relative, sorted.
    QStringList importFiles() const;

    Database& live() const;

    TempDataFolder home;
    TempProgramFolder program;
    FakeServices services;
    FakeChoosers choosers;
    std::unique_ptr<Database> source;
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TfrmMain> main;
    TDM1* previousDM1 = nullptr;
};
