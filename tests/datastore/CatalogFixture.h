#pragma once

#include "FakeServices.h"
#include "SettingFixture.h"
#include "datastore/catalog/CatalogInfoLines.h"
#include "datastore/catalog/CatalogLists.h"
#include "datastore/catalog/CatalogLookups.h"

#include <memory>

// A setting whose catalog rows each test inserts, with the reference lists, the lookups and the information lines
// built on it, and a fake user interface that records every message.
class CatalogFixture : public SettingFixture {
protected:
    void SetUp() override {
        SettingFixture::SetUp();
        lists = std::make_unique<CatalogLists>(fixedDatabase(*db));
        lookups = std::make_unique<CatalogLookups>(fixedDatabase(*db), *lists);
        infoLines = std::make_unique<CatalogInfoLines>(*lists, *lookups);
    }
    void TearDown() override {
        infoLines.reset();
        lookups.reset();
        lists.reset();
        SettingFixture::TearDown();
    }

    void loadAll() {
        lists->LoadSourceList();
        lists->LoadAdvDisadList();
        lists->LoadSkillList();
    }

    FakeServices ui;
    std::unique_ptr<CatalogLists> lists;
    std::unique_ptr<CatalogLookups> lookups;
    std::unique_ptr<CatalogInfoLines> infoLines;
};
