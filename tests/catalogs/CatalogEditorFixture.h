#pragma once

#include "FakeServices.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "catalogs/CurrentCharacter.h"
#include "catalogs/TfrmAttributes.h"
#include "datastore/TDM1.h"

#include <QStringList>
#include <QVariantList>
#include <gtest/gtest.h>
#include <memory>

class QTableView;
class RecordNavigator;

// Adds a link row with the link navigator's "+" and chooses the book in its source cell as the user does (F2, the name
// typed, Tab); with a page, it is typed into the page cell, whose editor stays open.
void addSourceLink(RecordNavigator& navigator, QTableView& grid, const QString& book, const QString& page);
// A click on a row of a grid.
void clickGridRow(QTableView& grid, int row);

// The main window's character as a log: every save and reload is written to the shared log, a save answers as told.
class FakeCharacter : public CurrentCharacter {
public:
    explicit FakeCharacter(QStringList& sharedLog) : log(sharedLog) {}
    bool SaveModified() override {
        log << (saveSucceeds ? "save" : "save failed");
        return saveSucceeds;
    }
    void Reload() override { log << "reload"; }

    bool saveSucceeds = true;

private:
    QStringList& log;
};

// A catalog editor's base form over the data module of a small setting: sources, skill categories, skills with their
// source links, a possession that uses a skill, two characters' skills (one of a character that no longer exists).
class CatalogEditorFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The form on a cursor of the data module, shown and active, the grid focused.
    TfrmAttributes& openForm(TableCursor& table, const QString& formName, const QStringList& columns = {});
    // Closes the form and gives the sources their first rows again.
    void restoreSources();
    // One column of a table in row id order.
    QVariantList column(const QString& table, const QString& field) const;

    TempDataFolder home;
    TempProgramFolder program;
    FakeServices services;
    SettingBuilder settings;
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TfrmAttributes> form;
    QStringList log;
    FakeCharacter character{log};
};
