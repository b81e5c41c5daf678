// The shipped sample character on the front page of the sheet.
#include "FakeServices.h"
#include "PinnedLocale.h"
#include "RecordingPaintDevice.h"
#include "TempDataFolder.h"
#include "datastore/TDM1.h"
#include "datastore/platform/AppPaths.h"
#include "model/TPC.h"
#include "output/CharacterSheet.h"
#include "output/PrintOptions.h"
#include "output/SheetCounters.h"
#include "output/SheetValues.h"

#include <QFontMetrics>
#include <QPainter>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The texts drawn inside a design rectangle of the 203 x 260 page on 860 x 1050 pixels.
QStringList textsIn(const RecordingPaintDevice& device, int left, int top, int right, int bottom) {
    const QRect area(QPoint(left * 860 / 203, top * 1050 / 260), QPoint(right * 860 / 203, bottom * 1050 / 260));
    QStringList texts;
    for (const auto& record : device.of(RecordingPaintDevice::Record::Text))
        if (area.contains(record.topLeft))
            texts << record.text;
    return texts;
}

// The shipped sample character (code 3 of the default setting) drawn on the front page.
class SampleCharacterSheet : public ::testing::Test {
protected:
    void SetUp() override {
        AppPaths::seedSettings(home.path());
        dm = std::make_unique<TDM1>();
        ASSERT_FALSE(dm->DatabaseOpenFailed);
        pc = std::make_unique<TPC>(*dm);
        ASSERT_TRUE(pc->Load(3));
        CharacterSheet sheet(*pc);
        QPainter painter(&device);
        PrintOptions options;
        SheetValues values;
        SheetCounters counters;
        sheet.PrintFrontPage(painter, QSize(860, 1050), QSize(203, 260), options, values, counters);
    }

    TempDataFolder home;
    FakeServices services;
    PinnedLocale locale{"en_US"};
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TPC> pc;
    RecordingPaintDevice device{QSize(860, 1050)};
};

} // namespace

// The extra boxes show the user values as the character has them, bonuses of its advantages included: the sample's
// Code of Honor adds 5 to its stored Honor of 10.
TEST_F(SampleCharacterSheet, TheExtraBoxesShowTheUserValuesWithTheirAdvantageBonuses) {
    ASSERT_TRUE(pc->UserValues.contains("Honor=10"));
    EXPECT_EQ(textsIn(device, 52, 103, 65, 113), QStringList({"0"}));  // Luck
    EXPECT_EQ(textsIn(device, 67, 103, 80, 113), QStringList({"15"})); // Honor
}

// Values stay clear of the form: the shield's value starts after its "Shield:" label, and every advantage, cost and
// race text starts inside the frame of the advantage area (design x 31 to 147, y 170 to 248).
TEST_F(SampleCharacterSheet, ValuesStayClearOfTheFormsLabelsAndFrames) {
    ASSERT_FALSE(pc->ShieldText().isEmpty());
    ASSERT_GT(pc->AdvDisads.Count(), 0);

    const RecordingPaintDevice::Record label = device.text("Shield:");
    ASSERT_FALSE(label.text.isEmpty());
    const int labelRight = label.topLeft.x() + QFontMetrics(label.font, &device).horizontalAdvance(label.text);
    const RecordingPaintDevice::Record shield = device.text(pc->ShieldText());
    ASSERT_FALSE(shield.text.isEmpty());
    EXPECT_GT(shield.topLeft.x(), labelRight);

    const QStringList inArea = textsIn(device, 0, 172, 147, 247);
    ASSERT_FALSE(inArea.isEmpty());
    EXPECT_EQ(textsIn(device, 0, 172, 31, 247), QStringList());
    EXPECT_EQ(textsIn(device, 31, 172, 147, 247), inArea);
}
