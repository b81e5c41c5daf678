#pragma once

#include "FakeChoosers.h"
#include "FakeServices.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "datastore/platform/IniFile.h"
#include "output/OutputWriters.h"
#include "output/TfrmPrintOptions.h"

#include <gtest/gtest.h>
#include <memory>

// A test of the print dialog in a fresh data folder, with scripted services and choosers (no printer unless the
// test adds some).
class PrintDialogFixture : public ::testing::Test {
protected:
    // Opens the dialog on the folder's QIRO.INI.
    std::unique_ptr<TfrmPrintOptions> open(const OutputWriters& writers = {}, const QString& name = "Sir Rupert");
    IniFile ini() const;
    QString stored(const QString& key) const;

    TempProgramFolder program;
    TempDataFolder home;
    FakeServices services;
    FakeChoosers choosers;
};
