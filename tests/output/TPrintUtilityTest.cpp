/*
 * Tests the print toolkit that maps a 203 × 260 design page onto an 860 × 1050 device and draws
 * the character sheet's texts, bars, frames, shaded bands and forms. SetUp stores a small catalog
 * of skills, one advantage and one possession, creates the data module and a character, and points
 * the toolkit at a QPainter that draws on a RecordingPaintDevice. That device logs each text,
 * fill, line and image it receives. Tests read those records back and compare them with positions
 * worked out by the toolkit's own ScaleX and ScaleY, while one test paints a real QImage to check
 * its pixels.
 */
#include "output/TPrintUtility.h"
#include "FakeServices.h"
#include "RecordingPaintDevice.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "datastore/TDM1.h"
#include "model/TPC.h"
#include "model/TPCSkills.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace t_print_utility_test {

// Catalog codes used below; 999 in the skill rows is a code with no row at all.
constexpr int kBrawling = 11;
constexpr int kFireball = 12;
constexpr int kSpellLore = 13;
constexpr int kKick = 14;
constexpr int kArmLock = 15;
constexpr int kLegLock = 16;
constexpr int kSword = 31;
constexpr int kAcuteHearing = 21;

// The title colour in colour printing; silver is the fill of ShadeBand and of the alternate bands
// in the back form's table.
const QColor navy(0, 0, 128);
const QColor silver(0xC0, 0xC0, 0xC0);

// The toolkit drawing on a recording device of 860 x 1050 pixels, with a character over a small catalog.
class TPrintUtilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The setting rows are stored first; TDM1 is created afterwards, and the test stops if its
        // database failed to open.
        SettingBuilder()
            .addSetting("Default", "Default")
            .addRows("Default", "skillcategories", {"Code", "Name"},
                     {{1, "Combat"}, {2, "Spells: Fire"}, {3, "Spell Lore"}})
            .addRows("Default", "skills", {"Code", "Name", "CategoryCode", "Type"},
                     {{kBrawling, "Brawling", 1, "PE"},
                      {kFireball, "Fireball", 2, "MH"},
                      {kSpellLore, "Spell Lore", 3, "MH"},
                      {kKick, "Kick", 1, "h"},
                      {kArmLock, "Arm Lock", 1, "A"},
                      {kLegLock, "Leg Lock", 1, "AH"}})
            .addRows("Default", "advdisadcategories", {"Code", "Name"}, {{1, "Physical"}})
            .addRows("Default", "advdisad", {"Code", "Name", "CategoryCode", "InitCost"},
                     {{kAcuteHearing, "Acute Hearing", 1, 2}})
            .addRows("Default", "possessions", {"Code", "Name", "ItemType"}, {{kSword, "Broadsword", 2}});
        dm = std::make_unique<TDM1>();
        ASSERT_FALSE(dm->DatabaseOpenFailed);
        pc = std::make_unique<TPC>(*dm);
        // The painter must be active on the device before the toolkit draws with it; device size
        // is passed in separately because the toolkit scales by these numbers.
        painter.begin(&device);
        utility.SetCanvas(&painter);
        utility.SetDeviceWidth(860);
        utility.SetDeviceHeight(1050);
        utility.SetPC(pc.get());
        utility.SetProgramName("QIRO");
    }
    void TearDown() override {
        // Ends the painter if a test left it open, and frees the character before the data module
        // it was built on.
        if (painter.isActive())
            painter.end();
        pc.reset();
        dm.reset();
    }

    // Gives the character a stored race of that name.
    void giveRace(const QString& name) {
        // A race is itself a character flagged UseAsRace, saved so that it has a Code the
        // character can be linked to.
        TPC race(*dm);
        race.Name = name;
        race.UseAsRace = true;
        race.SetModified(true);
        race.Save();
        pc->SetRace(race.Code);
        ASSERT_NE(pc->Race(), nullptr);
    }
    // Counts recorded line draws only; bars and bands arrive as fills and are not counted.
    int horizontalLines() const { return int(device.of(RecordingPaintDevice::Record::Line).size()); }

    TempProgramFolder program;
    TempDataFolder home;
    FakeServices services;
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TPC> pc;
    RecordingPaintDevice device{QSize(860, 1050)};
    QPainter painter;
    TPrintUtility utility;
};

TEST_F(TPrintUtilityTest, ScalingMapsTheDesignPageOntoTheDeviceWithTheMarginOnXOnly) {
    struct Row {
        int margin;
        int x, y;
        int expectedX, expectedY;
    };
    // Worked examples: margin 5 at x 203 gives (203 + 5) × 860 / 203 = 881.2, truncated to 881;
    // margin −5 at x 3 gives −2 × 860 / 203 = −8.5, truncated toward zero to −8; y 100 gives 100 ×
    // 1050 / 260 = 403.8, truncated to 403, with no margin on Y.
    const Row rows[] = {{0, 203, 260, 860, 1050}, {0, 0, 0, 0, 0},       {5, 0, 0, 21, 0},
                        {5, 203, 260, 881, 1050}, {-5, 3, 100, -8, 403}, {0, 101, 130, 427, 525}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "margin " << row.margin << " at " << row.x << ", " << row.y);
        utility.SetMargin(row.margin);
        EXPECT_EQ(utility.ScaleX(row.x), row.expectedX);
        // With false the margin is not added before scaling.
        EXPECT_EQ(utility.ScaleX(row.x, false), row.x * 860 / 203);
        EXPECT_EQ(utility.ScaleY(row.y), row.expectedY);
    }
    // Margins above 1000 are clamped to 1000.
    utility.SetMargin(5000);
    EXPECT_EQ(utility.Margin(), 1000);
    utility.SetMargin(0);
    // Design sizes that would divide by zero read as the defaults; products beyond 32 bits stay exact.
    utility.SetPageWidth(0);
    utility.SetPageHeight(-5);
    EXPECT_EQ(utility.PageWidth(), 203);
    EXPECT_EQ(utility.PageHeight(), 260);
    // A width of 5000 leaves the default 203 in place.
    utility.SetPageWidth(5000);
    EXPECT_EQ(utility.PageWidth(), 203);
    utility.SetDeviceWidth(9600);
    // 30000000 × 9600 = 2.88 × 10^11 does not fit in 32 bits; the exact quotient, 1418719211.8, is
    // truncated.
    EXPECT_EQ(utility.ScaleX(30000000), 1418719211);
}

TEST_F(TPrintUtilityTest, PairAtWritesOnlyThePositiveParts) {
    struct Row {
        int a, b;
        QString expected;
    };
    // Each part is written only when it is above zero, b with a leading slash; nothing is drawn
    // when neither is.
    const Row rows[] = {{3, 0, "3"}, {0, 2, "/2"}, {3, 2, "3/2"}, {-1, -1, ""}, {0, 0, ""}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.a << ", " << row.b);
        // Records are cleared for each row, so texts() holds only that row's output.
        device.records.clear();
        utility.PairAt(50, 60, row.a, row.b);
        EXPECT_EQ(device.texts(), row.expected.isEmpty() ? QStringList() : QStringList{row.expected});
    }
}

TEST_F(TPrintUtilityTest, TextIsPlacedByItsTopLeftCornerInTheFontColourOnATransparentBackground) {
    QFont font("Arial");
    font.setPointSize(12);
    painter.setFont(font);
    utility.SetMargin(2);
    // 255 is pure red in the low-byte-red colour form.
    utility.SetFontColor(255);
    utility.TextAt(40, 50, "Name");
    const auto text = device.text("Name");
    ASSERT_EQ(text.text, "Name");
    // TextAt puts the text's top-left corner at the scaled point, with the margin added on X.
    EXPECT_NEAR(text.topLeft.x(), utility.ScaleX(40), 1);
    EXPECT_NEAR(text.topLeft.y(), utility.ScaleY(50), 1);
    EXPECT_GT(text.baseline.y(), text.topLeft.y() + 8); // 12 pt at 96 dpi: an ascent of about 15 pixels
    EXPECT_EQ(text.color, QColor(Qt::red));
    EXPECT_FALSE(text.opaque);

    // In monochrome printing the same colour value comes out black.
    utility.SetPrintInColor(false);
    utility.SetFontColor(255);
    utility.TextAt(40, 60, "Player");
    EXPECT_EQ(device.text("Player").color, QColor(Qt::black));
}

TEST_F(TPrintUtilityTest, BarsLinesFramesAndBandsFillTheScaledRectanglesWithoutTheirRightAndBottomEdges) {
    utility.SetMargin(1);
    // A wide green pen shows that the drawing calls ignore the current pen and leave it as they
    // found it.
    const QPen pen(Qt::green, 3);
    painter.setPen(pen);
    utility.HorzBar(10, 20, 30);
    utility.VertBar(10, 20, 30);
    utility.HorzLine(10, 40, 30);
    utility.ShadeBand(10, 50, 30, 60);
    EXPECT_EQ(painter.pen(), pen); // restored

    const auto fills = device.of(RecordingPaintDevice::Record::Fill);
    ASSERT_EQ(fills.size(), 3);
    const int x10 = utility.ScaleX(10), x30 = utility.ScaleX(30);
    // HorzBar(x1, y, x2) fills in black from ScaleX(x1) up to, but not including, ScaleX(x2), 2
    // design units tall.
    EXPECT_EQ(fills.at(0).rect, QRect(x10, utility.ScaleY(20), x30 - x10, utility.ScaleY(2)));
    EXPECT_EQ(fills.at(0).color, QColor(Qt::black));
    // VertBar(x, y1, y2) is 2 design units wide, scaled without the margin.
    EXPECT_EQ(fills.at(1).rect,
              QRect(x10, utility.ScaleY(20), utility.ScaleX(2, false), utility.ScaleY(30) - utility.ScaleY(20)));
    // ShadeBand(x1, y1, x2, y2) fills the scaled rectangle in silver.
    EXPECT_EQ(fills.at(2).rect, QRect(x10, utility.ScaleY(50), x30 - x10, utility.ScaleY(60) - utility.ScaleY(50)));
    EXPECT_EQ(fills.at(2).color, silver);
    const auto lines = device.of(RecordingPaintDevice::Record::Line);
    ASSERT_EQ(lines.size(), 1);
    // HorzLine is a one-pixel black line whose last pixel is one left of ScaleX(x2).
    EXPECT_EQ(lines.at(0).line, QLine(x10, utility.ScaleY(40), x30 - 1, utility.ScaleY(40)));
    EXPECT_EQ(lines.at(0).penWidth, 1);
    EXPECT_EQ(lines.at(0).color, QColor(Qt::black));

    // A double frame: two one-pixel frames, the second one pixel further right and down.
    device.records.clear();
    utility.SetMargin(0);
    // At margin 0 the whole design page maps onto 0–860 × 0–1050; edges 0 to 3 form the first
    // frame and 4 to 7 the second.
    utility.DoubleFrame(0, 0, 203, 260);
    const auto edges = device.of(RecordingPaintDevice::Record::Fill);
    ASSERT_EQ(edges.size(), 8);
    EXPECT_EQ(edges.at(0).rect, QRect(0, 0, 860, 1));
    EXPECT_EQ(edges.at(3).rect, QRect(859, 0, 1, 1050));
    EXPECT_EQ(edges.at(4).rect, QRect(1, 1, 860, 1));
    EXPECT_EQ(edges.at(7).rect, QRect(860, 1, 1, 1050));
}

TEST(TPrintUtilityImageTest, AHorizontalBarBlackensThePixelsInsideIt) {
    QImage image(860, 1050, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TPrintUtility utility;
    utility.SetCanvas(&painter);
    utility.SetDeviceWidth(860);
    utility.SetDeviceHeight(1050);
    utility.HorzBar(50, 100, 150);
    painter.end();
    // Worked: ScaleY(100) = 403 and ScaleY(2) = 8, so the bar covers rows 403 to 410; ScaleY(101)
    // = 407 lies inside it and row 411 does not.
    const int x = utility.ScaleX(100), y = utility.ScaleY(101);
    EXPECT_EQ(image.pixelColor(x, y), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(utility.ScaleX(150), y), QColor(Qt::white)); // right edge excluded
    EXPECT_EQ(image.pixelColor(x, utility.ScaleY(100) + utility.ScaleY(2)), QColor(Qt::white));
}

TEST_F(TPrintUtilityTest, DrawBitmapStretchesAReadableImageAndDrawsNothingForAnythingElse) {
    // Unreadable and empty data draw nothing instead of failing.
    TPrintUtility::DrawBitmap(painter, QRect(10, 10, 100, 50), QByteArray("not an image"));
    TPrintUtility::DrawBitmap(painter, QRect(10, 10, 100, 50), QByteArray());
    EXPECT_TRUE(device.of(RecordingPaintDevice::Record::Image).isEmpty());
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // The image is stretched to fill the whole target rectangle, whatever its own size.
    TPrintUtility::DrawBitmap(painter, QRect(10, 10, 100, 50), png);
    const auto images = device.of(RecordingPaintDevice::Record::Image);
    ASSERT_EQ(images.size(), 1);
    EXPECT_EQ(images.at(0).rect, QRect(10, 10, 100, 50));
}

TEST_F(TPrintUtilityTest, TextBuildersOfPossessionsAndSkills) {
    pc->Possessions.Add(kSword, true, true, false, 0, false, 0, 2.5, 0, "");
    pc->Possessions.Add(kSword, true, true, false, 0, false, 0, 1, 0, "");
    // A quantity other than 1 is shown in parentheses after the name.
    EXPECT_EQ(utility.PossessionName(0), "Broadsword (2.5)");
    EXPECT_EQ(utility.PossessionName(1), "Broadsword");
    // Gives the text around the first slash, trimmed; AfterSlash is empty when there is no slash.
    EXPECT_EQ(TPrintUtility::BeforeSlash(" Broadsword / Sword "), "Broadsword");
    EXPECT_EQ(TPrintUtility::AfterSlash(" Broadsword / Sword "), "Sword");
    EXPECT_EQ(TPrintUtility::AfterSlash("Broadsword"), "");

    struct Row {
        int code;
        bool spell, maneuver;
    };
    // A category that begins with "Spell" makes a spell here, though the character's list asks for "Spells:".
    const Row rows[] = {{kBrawling, false, false}, {kFireball, true, false}, {kSpellLore, true, false},
                        {kKick, false, true},      {kArmLock, false, true},  {kLegLock, false, false},
                        {999, false, false}};
    // Skill codes are passed as text; the unknown code is neither a spell nor a maneuver.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(utility.IsSpell(QString::number(row.code)), row.spell);
        EXPECT_EQ(utility.IsManeuver(QString::number(row.code)), row.maneuver);
    }
    pc->Skills.Add({.code = QString::number(kSpellLore), .level = 1});
    EXPECT_FALSE(pc->Skills.IsSpell(0));
}

TEST_F(TPrintUtilityTest, TheAdvantageListHasEighteenLinesPerColumnLessForARaceAndForAModifierLine) {
    // Runs advances from line 0 of the first column until the column changes; gives the last line reached.
    auto linesInColumn = [this](int entryIndex, bool isQuirk) {
        int line = 0, column = TPrintUtility::firstADQColumn, lines = 0;
        while (column == TPrintUtility::firstADQColumn) {
            lines = line;
            utility.NextADQLine(line, column, entryIndex, isQuirk);
        }
        EXPECT_EQ(column, TPrintUtility::secondADQColumn);
        EXPECT_EQ(line, 1);
        return lines;
    };
    const int plain = pc->AdvDisads.Add({.code = QString::number(kAcuteHearing), .level = 1});
    // A modifier text made only of spaces counts as none.
    const int blankItem = pc->AdvDisads.Add({.code = QString::number(kAcuteHearing), .level = 1, .enhLimitsText = " "});
    const int modified =
        pc->AdvDisads.Add({.code = QString::number(kAcuteHearing), .level = 1, .enhLimitsText = "Far{+20%}"});
    // Modifier lines take a row only while SetPrintEnhLimits is on.
    EXPECT_EQ(linesInColumn(plain, false), 18);
    EXPECT_EQ(linesInColumn(modified, false), 18); // not printed
    utility.SetPrintEnhLimits(true);
    EXPECT_EQ(linesInColumn(plain, false), 18);
    EXPECT_EQ(linesInColumn(blankItem, false), 18);
    // The modifier line takes one of the 18 rows, leaving 17 for entries.
    EXPECT_EQ(linesInColumn(modified, false), 17);
    EXPECT_EQ(linesInColumn(modified, true), 18); // a quirk has no modifier line
    utility.SetPrintEnhLimits(false);

    // A race named " human " takes no row, while "Elf" below takes one for its race line.
    giveRace(" human ");
    EXPECT_EQ(linesInColumn(plain, false), 18);
    // SetRace(-1) removes the first race before the next one is given.
    pc->SetRace(-1);
    giveRace("Elf");
    EXPECT_EQ(linesInColumn(plain, false), 17);

    // Past the second column the list area is full, and stays so.
    int line = 17, column = TPrintUtility::secondADQColumn;
    utility.NextADQLine(line, column, plain, false);
    EXPECT_EQ(column, TPrintUtility::fullADQColumn);
    // Further advances keep the full marker.
    for (int i = 0; i < 40; ++i)
        utility.NextADQLine(line, column, plain, false);
    EXPECT_EQ(column, TPrintUtility::fullADQColumn);
}

TEST_F(TPrintUtilityTest, TheFrontFormDrawsItsTitlesInTheirFontsAndColours) {
    utility.SetBox1Caption("Sanity Points");
    utility.DrawFrontForm();
    // The title is 36 pt bold Arial, navy when printing in colour, with its top-left corner at
    // design (16, 10).
    const auto title = device.text("VEXAL");
    ASSERT_EQ(title.text, "VEXAL");
    EXPECT_EQ(title.font.family(), "Arial");
    EXPECT_EQ(title.font.pointSize(), 36);
    EXPECT_TRUE(title.font.bold());
    EXPECT_EQ(title.color, navy);
    EXPECT_NEAR(title.topLeft.x(), utility.ScaleX(16), 1);
    EXPECT_NEAR(title.topLeft.y(), utility.ScaleY(10), 1);
    EXPECT_EQ(device.text("ST").font.pointSize(), 18);
    EXPECT_EQ(device.text("ST").color, QColor(Qt::black));
    EXPECT_EQ(device.text("None (0) = 2×ST").font.pointSize(), 8);
    EXPECT_FALSE(device.text("None (0) = 2×ST").font.bold());
    EXPECT_EQ(device.text("Shield/2").font.pointSize(), 7);
    EXPECT_EQ(device.text("Pt. Cost").font.pointSize(), 6);
    // The registered sign is drawn as its own text, and no empty string is drawn.
    EXPECT_TRUE(device.texts().contains("®"));
    EXPECT_FALSE(device.texts().contains("Race: ")); // no race
    EXPECT_FALSE(device.texts().contains(""));

    // The first box caption is clipped to its box; there is no second one.
    const auto caption = device.text("Sanity Points");
    ASSERT_EQ(caption.text, "Sanity Points");
    EXPECT_TRUE(caption.clipped);
    // The clip runs from design (52, 100) to (65, 113), with its right and bottom pixels left out.
    EXPECT_EQ(caption.clip, QRect(QPoint(utility.ScaleX(52), utility.ScaleY(100)),
                                  QPoint(utility.ScaleX(65) - 1, utility.ScaleY(113) - 1)));
    EXPECT_FALSE(device.text("VEXAL").clipped);

    // The footer names the program and the game, in 6 pt bold at y 251, and the style is normal afterwards.
    int footers = 0;
    // Texts within one pixel of design y 251 are the footer.
    for (const auto& text : device.of(RecordingPaintDevice::Record::Text))
        if (std::abs(text.topLeft.y() - utility.ScaleY(251)) <= 1) {
            ++footers;
            EXPECT_EQ(text.font.pointSize(), 6);
            EXPECT_TRUE(text.font.bold());
        }
    EXPECT_EQ(footers, 2);
    // The painter's font is back to non-bold once the footer is drawn.
    EXPECT_FALSE(painter.font().bold());

    device.records.clear();
    // With a race and monochrome printing, the title turns black and the race label appears.
    giveRace("Elf");
    utility.SetPrintInColor(false);
    utility.DrawFrontForm();
    EXPECT_EQ(device.text("VEXAL").color, QColor(Qt::black));
    EXPECT_TRUE(device.texts().contains("Race: "));
}

TEST_F(TPrintUtilityTest, RuledAndFillInLinesFollowTheUnderlineAndBlankSheetOptions) {
    struct Row {
        bool underlines, blank;
        int front, back;
    };
    // Front: 18 list lines (36 with the blank sheet's numbers), 46 skill lines, 30 fill-in lines. Back: 55 ruled
    // lines, and 20 more for story and notes on a blank sheet.
    const Row rows[] = {{true, false, 64, 55}, {true, true, 112, 75}, {false, false, 0, 0}, {false, true, 0, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "underlines " << row.underlines << ", blank " << row.blank);
        utility.SetPrintUnderlines(row.underlines);
        utility.SetBlankSheet(row.blank);
        // Front and back are drawn and counted separately, with the records cleared in between: 18
        // + 46 = 64 on the front and 36 + 46 + 30 = 112 on a blank sheet.
        device.records.clear();
        utility.DrawFrontForm();
        EXPECT_EQ(horizontalLines(), row.front);
        device.records.clear();
        utility.DrawBackForm();
        EXPECT_EQ(horizontalLines(), row.back);
    }
}

TEST_F(TPrintUtilityTest, TheSpeedRangeTableHasItsRowsOnWhiteAndSilverBands) {
    utility.DrawBackForm();
    struct Row {
        int k;
        QString speedRange, size, measurement;
        QColor background;
    };
    // Row k sits at design y 119 + 3k, and bands start at 125 + 12i and are 6 units tall. So k = 2
    // (y 125) lies on the first band, and k = 12 (y 155) falls just after the third band, which
    // ends at 155. k = 41 (y 242) comes after the last band, which runs from 233 to 239.
    const Row rows[] = {{0, "+15", "-15", "1/10\"", Qt::white},
                        {2, "+13", "-13", "1/3\"", silver},
                        {12, " +3", " -3", "2 ft     ", Qt::white},
                        {41, "-31", "+31", "200 mi", Qt::white}};
    const auto texts = device.of(RecordingPaintDevice::Record::Text);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.k);
        const int y = utility.ScaleY(119 + 3 * row.k);
        QStringList found;
        for (const auto& text : texts)
            if (std::abs(text.topLeft.y() - y) <= 1 && text.topLeft.x() >= utility.ScaleX(154) - 1) {
                found << text.text;
                EXPECT_TRUE(text.opaque);
                EXPECT_EQ(text.background, row.background);
                EXPECT_EQ(text.font.pointSize(), 7);
            }
        EXPECT_EQ(found, QStringList({row.speedRange, row.size, row.measurement}));
    }
    QList<QRect> bands;
    for (const auto& fill : device.of(RecordingPaintDevice::Record::Fill))
        if (fill.color == silver && fill.rect.left() == utility.ScaleX(151) &&
            fill.rect.right() == utility.ScaleX(195) - 1)
            bands << fill.rect;
    ASSERT_EQ(bands.size(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(bands.at(i).top(), utility.ScaleY(125 + 12 * i));
    EXPECT_EQ(bands.at(0).bottom(), utility.ScaleY(131) - 1);

    // The note under the table is opaque on white; the headings are not.
    EXPECT_TRUE(device.text("For complete table, see p. B201").opaque);
    EXPECT_FALSE(device.text("NOTES").opaque);
    EXPECT_TRUE(device.texts().contains("\"carried\" total: $"));
    // Drawing opaque table texts leaves the painter's background mode transparent afterwards.
    EXPECT_EQ(painter.backgroundMode(), Qt::TransparentMode);
}

} // namespace t_print_utility_test
