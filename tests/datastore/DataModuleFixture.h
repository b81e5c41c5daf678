#pragma once

#include "FakeServices.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "datastore/TDM1.h"

#include <QVariantList>
#include <gtest/gtest.h>
#include <memory>

// A test of the data module: a fresh data and program folder, scripted services, and a builder for the settings the
// module opens. start() creates the module as the program start does.
class DataModuleFixture : public ::testing::Test {
protected:
    // Creates the module; the settings must have been built before.
    TDM1& start();
    // A setting "Default" in folder "Default", then start().
    TDM1& startWithDefault();

    // One column of a table of a setting in row id order, read through a connection of its own.
    static QVariantList column(const QString& table, const QString& field, const QString& directory = "Default");
    // The number of splash steps and the texts of the message boxes so far.
    int splashSteps() const { return services.count("splashStep"); }

    TempDataFolder home;
    TempProgramFolder program;
    FakeServices services;
    SettingBuilder settings;
    std::unique_ptr<TDM1> dm;
};
