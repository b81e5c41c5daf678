/*
 * Tests how a colour scheme is read from the INI file's Colors section, how its roles hold either
 * 0x00BBGGRR values or system colours that follow the application palette, and how applying it
 * recolours a widget tree by control class and tag. Loading starts from a scheme filled with a
 * marker colour, so each case can show which roles a load sets and which it leaves alone. The last
 * tests check that every shipped scheme reaches the text contrast minimum, and that the contrast
 * helper measures and adjusts colours as expected.
 */
#include "shell/ColorScheme.h"
#include "CaseTable.h"
#include "TempDataFolder.h"
#include "datastore/platform/IniFile.h"
#include "shell/SchemeGridDelegate.h"
#include "shell/SchemeShape.h"
#include "shell/TextContrast.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <map>

namespace {

using Role = ColorScheme::Role;
// Packs red into the low byte, green into the next and blue into the third, as 0x00BBGGRR; for
// example rgb(0, 0, 128) is 128 << 16 = 0x800000 = 8388608, the number a custom key holds for
// navy.
constexpr qint32 rgb(int r, int g, int b) {
    return qint32(r | g << 8 | b << 16);
}

// The scheme a section "Colors" gives, loaded over a scheme whose roles are all 0x123456.
ColorScheme loaded(const QByteArray& colorsSection) {
    // Each call gets its own scratch folder, so the INI file written here cannot leak into another
    // case.
    TempDataFolder home;
    home.write("QIRO.INI", "[Colors]\r\n" + colorsSection);
    ColorScheme scheme;
    // Filling every role with 0x123456 first lets a case tell roles the load left untouched from
    // roles it reset or set.
    for (int r = 0; r < ColorScheme::RoleCount; ++r)
        scheme.setColor(Role(r), 0x123456);
    // The scheme index and the role colours both come from the INI file, through this one call.
    scheme.LoadColorScheme(IniFile(home.file("QIRO.INI")));
    return scheme;
}

// One row of the load table: the body of the Colors section, the scheme index the load must
// report, and only the roles worth checking, each with its expected stored value.
struct LoadCase {
    QByteArray section;
    int schemeIndex;
    std::map<Role, qint32> expected;
};

// The table covers a named scheme, custom keys ignored without UseCustom, an empty section,
// indexes out of range on both sides, and custom keys mixed with defaults.
TEST(ColorScheme, LoadTakesThePredefinedSchemeOrTheCustomKeys) {
    // In the index 7 case the edit and read-only roles keep the 0x123456 marker, while the list
    // roles are reset; at -1 TitleText keeps the marker too. In the custom case 8388608 reads back
    // as 0x800000, and -2147483643 reads back as systemColor(5).
    const LoadCase cases[] = {
        // Midnight Madness.
        {"UseCustom=0\r\nPredefinedScheme=1\r\n",
         1,
         {{ColorScheme::EditBoxBackground, rgb(0, 0, 128)},
          {ColorScheme::EditBoxText, rgb(0, 255, 255)},
          {ColorScheme::TitleBackground2, rgb(128, 0, 128)},
          {ColorScheme::AvailableItemsShadedBackground, rgb(230, 251, 245)}}},
        // Water World, with custom keys that count for nothing without UseCustom.
        {"PredefinedScheme=3\r\nCustomEditBoxBackground=255\r\nCustomCurrentItemsNormalText=255\r\n",
         3,
         {{ColorScheme::EditBoxBackground, rgb(0, 255, 255)},
          {ColorScheme::ReadOnlyBackground, rgb(0, 128, 128)},
          {ColorScheme::CurrentItemsNormalText, 0}}},
        // No section values at all: the defaults.
        {"",
         0,
         {{ColorScheme::EditBoxBackground, rgb(255, 255, 255)},
          {ColorScheme::EditBoxText, rgb(0, 0, 255)},
          {ColorScheme::CurrentItemsReadOnlyBackground, rgb(192, 192, 192)}}},
        // An index beyond the schemes resets only the twelve list roles.
        {"PredefinedScheme=7\r\n",
         7,
         {{ColorScheme::EditBoxBackground, 0x123456},
          {ColorScheme::ReadOnlyBackground, 0x123456},
          {ColorScheme::AvailableItemsNormalText, 0},
          {ColorScheme::AvailableItemsShadedBackground, rgb(230, 251, 245)},
          {ColorScheme::CurrentItemsShadedBackground, rgb(240, 240, 255)}}},
        {"PredefinedScheme=-1\r\n",
         -1,
         {{ColorScheme::TitleText, 0x123456}, {ColorScheme::AvailableItemsNormalBackground, 0xFFFFFF}}},
        // Custom: the keys that are there, the defaults for the others; the scheme index is still read.
        {"UseCustom=1\r\nPredefinedScheme=1\r\nCustomEditBoxBackground=8388608\r\n"
         "CustomCurrentItemsShadedBackground=-2147483643\r\n",
         1,
         {{ColorScheme::EditBoxBackground, 0x800000},
          {ColorScheme::EditBoxText, 0xFF0000},
          {ColorScheme::TitleBackground2, 0xFFFF00},
          {ColorScheme::CurrentItemsShadedBackground, ColorScheme::systemColor(5)},
          {ColorScheme::AvailableItemsShadedBackground, rgb(230, 251, 245)}}},
    };
    // forEachCase runs each row in turn; the role name added to each failure shows which role of
    // which row differs.
    forEachCase(cases, [](const LoadCase& c) {
        const ColorScheme scheme = loaded(c.section);
        EXPECT_EQ(scheme.PredefinedSchemeIndex, c.schemeIndex);
        for (const auto& [role, color] : c.expected)
            EXPECT_EQ(scheme.color(role), color) << ColorScheme::roleName(role).toStdString();
    });
}

// Scheme 4 stores system colours as negative integers: EditBoxBackground is -2147483643 and
// ReadOnlyBackground is -2147483648 + 0x18.
TEST(ColorScheme, WindowsDefaultsAreSystemColoursStoredAsSignedIntegersAndFollowThePalette) {
    ColorScheme scheme;
    scheme.PredefinedSchemeIndex = 4;
    scheme.SetPredefinedColorScheme();
    EXPECT_EQ(scheme.color(ColorScheme::EditBoxBackground), -2147483643);
    EXPECT_EQ(scheme.color(ColorScheme::ReadOnlyBackground), -2147483648 + 0x18);

    TempDataFolder home;
    IniFile ini(home.file("QIRO.INI"));
    // The negative value is written as signed decimal text and reads back unchanged, so a system
    // colour survives a save and a reload.
    ASSERT_TRUE(ini.writeInteger("Colors", "CustomEditBoxBackground", scheme.color(ColorScheme::EditBoxBackground)));
    EXPECT_EQ(home.read("QIRO.INI"), "[Colors]\r\nCustomEditBoxBackground=-2147483643\r\n");
    EXPECT_EQ(ini.readInteger("Colors", "CustomEditBoxBackground", 0), scheme.color(ColorScheme::EditBoxBackground));

    // The colours are those of the desktop's palette at the time they are shown.
    const QPalette original = QApplication::palette();
    // Three palette roles get colours the default palette is unlikely to have, so each check below
    // can only pass if qColor reads the palette at the time of the call.
    QPalette themed = original;
    themed.setColor(QPalette::Base, QColor(10, 20, 30));
    themed.setColor(QPalette::ToolTipBase, QColor(40, 50, 60));
    themed.setColor(QPalette::ButtonText, QColor(70, 80, 90));
    QApplication::setPalette(themed);
    // EditBoxBackground follows Base, ReadOnlyBackground follows ToolTipBase, and TitleText
    // follows ButtonText.
    EXPECT_EQ(scheme.qColor(ColorScheme::EditBoxBackground), QColor(10, 20, 30));
    EXPECT_EQ(scheme.qColor(ColorScheme::ReadOnlyBackground), QColor(40, 50, 60));
    EXPECT_EQ(scheme.qColor(ColorScheme::TitleText), QColor(70, 80, 90));
    // Putting the palette back keeps later tests from seeing the themed colours.
    QApplication::setPalette(original);

    // RGB values are 0x00BBGGRR both ways.
    EXPECT_EQ(ColorScheme::toQColor(0x800000), QColor(0, 0, 128));
    EXPECT_EQ(ColorScheme::fromQColor(QColor(0, 0, 128)), 0x800000);
    // Red goes to the low byte: QColor(1, 2, 3) becomes 0x030201.
    EXPECT_EQ(ColorScheme::fromQColor(QColor(1, 2, 3)), 0x030201);
}

// Reads the Active colour group, the one ApplyColorScheme is checked against.
QColor paletteColor(const QWidget* w, QPalette::ColorRole role) {
    return w->palette().color(QPalette::Active, role);
}

// Creates a T under the given parent, names it for failure messages and adds it to the layout; the
// tag property is set only for a valid QVariant, so passing QVariant() gives a widget with no tag
// at all.
template <typename T> T* tagged(QWidget* parent, QLayout* layout, const char* name, QVariant tag) {
    auto* w = new T(parent);
    w->setObjectName(name);
    if (tag.isValid())
        w->setProperty(ColorScheme::TagProperty, tag);
    layout->addWidget(w);
    return w;
}

// A model whose second column asks for a bold font.
class BoldModel : public QStandardItemModel {
public:
    BoldModel() : QStandardItemModel(2, 2) {}
    // Column 1 asks for a bold font and everything else comes from the base model; the grid
    // delegate tests use it to show that the delegate sets the font itself and does not take the
    // model's.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::FontRole && index.column() == 1) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return QStandardItemModel::data(index, role);
    }
};

// A grid's own painting, as a page may give it.
class OwnDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
};

// Exposes the cell options a delegate gives.
class OpenGridDelegate : public SchemeGridDelegate {
public:
    using SchemeGridDelegate::initStyleOption;
    using SchemeGridDelegate::SchemeGridDelegate;
};

// Midnight Madness maps tag 1 to the title colours and tag 2 to the read-only colours; other tags
// keep their design colours.
TEST(ColorScheme, ApplyColoursControlsByClassAndTag) {
    ColorScheme scheme;
    scheme.PredefinedSchemeIndex = 1; // Midnight Madness
    scheme.SetPredefinedColorScheme();

    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    const QColor designText(1, 2, 3);
    const QColor designBrush(4, 5, 6);
    std::map<int, QLabel*> labels;
    // Every label starts with designText, so labels with tags 0 and 3 must keep it while tag 1
    // turns white and tag 2 turns yellow.
    for (int tag : {0, 1, 2, 3}) {
        labels[tag] = tagged<QLabel>(&form, layout, "label", tag);
        QPalette p = labels[tag]->palette();
        p.setColor(QPalette::WindowText, designText);
        labels[tag]->setPalette(p);
    }
    std::map<int, SchemeShape*> shapes;
    // Tag 0 takes TitleBackground1 (black), 1 takes TitleBackground2 (purple), 2 takes
    // ReadOnlyBackground (dark grey); tag 5 has no role, so it keeps designBrush.
    for (int tag : {0, 1, 2, 5}) {
        shapes[tag] = tagged<SchemeShape>(&form, layout, "shape", tag);
        shapes[tag]->setBrushColor(designBrush);
    }
    // A shape without a tag has tag 0.
    auto* untaggedShape = tagged<SchemeShape>(&form, layout, "untagged", QVariant());
    // Controls inside a container are found; a window of its own is left alone.
    auto* panel = tagged<QFrame>(&form, layout, "panel", QVariant());
    auto* panelLayout = new QVBoxLayout(panel);
    auto* edit = tagged<QLineEdit>(panel, panelLayout, "edit", QVariant());
    auto* spin = tagged<QSpinBox>(panel, panelLayout, "spin", QVariant());
    auto* combo = tagged<QComboBox>(panel, panelLayout, "combo", QVariant());
    auto* stringGrid = tagged<QTableWidget>(&form, layout, "stringGrid", QVariant());
    auto* grid = tagged<QTableView>(&form, layout, "grid", QVariant());
    BoldModel model;
    grid->setModel(&model);
    // Frames with a tag are shapes; text laid on a shape is found too.
    auto* valueFrame = tagged<QFrame>(&form, layout, "valueFrame", 2);
    auto* valueOnFrame = new QLabel(valueFrame);
    valueOnFrame->setProperty(ColorScheme::TagProperty, 2);
    auto* penFrame = tagged<QFrame>(&form, layout, "penFrame", 3);
    auto* titleOnShape = new QLabel(shapes[1]);
    titleOnShape->setProperty(ColorScheme::TagProperty, 1);
    // Captured before applying, so the later checks can show that the untagged panel and the tag 3
    // frame keep their window colour.
    const QColor panelWindow = paletteColor(panel, QPalette::Window);
    const QColor penWindow = paletteColor(penFrame, QPalette::Window);
    // The dialog is a child of the form but a window of its own; its line edit must not take the
    // scheme's navy edit box colour.
    auto* ownWindow = new QDialog(&form);
    auto* windowEdit = new QLineEdit(ownWindow);

    scheme.ApplyColorScheme(form);

    const QColor navy(0, 0, 128), aqua(0, 255, 255), purple(128, 0, 128), white(255, 255, 255), yellow(255, 255, 0),
        darkGrey(64, 64, 64), black(0, 0, 0);
    EXPECT_EQ(paletteColor(labels[0], QPalette::WindowText), designText);
    EXPECT_EQ(paletteColor(labels[1], QPalette::WindowText), white);  // TitleText
    EXPECT_EQ(paletteColor(labels[2], QPalette::WindowText), yellow); // ReadOnlyText
    EXPECT_EQ(paletteColor(labels[3], QPalette::WindowText), designText);
    EXPECT_EQ(shapes[0]->brushColor(), black);  // TitleBackground1
    EXPECT_EQ(shapes[1]->brushColor(), purple); // TitleBackground2
    EXPECT_EQ(shapes[2]->brushColor(), darkGrey); // ReadOnlyBackground
    EXPECT_EQ(shapes[5]->brushColor(), designBrush);
    EXPECT_EQ(untaggedShape->brushColor(), black);
    // Line edits, spin boxes, combo boxes and both kinds of grid all take EditBoxBackground as
    // Base and EditBoxText as Text.
    for (QWidget* w : std::initializer_list<QWidget*>{edit, spin, combo, stringGrid, grid}) {
        EXPECT_EQ(paletteColor(w, QPalette::Base), navy) << w->objectName().toStdString();
        EXPECT_EQ(paletteColor(w, QPalette::Text), aqua) << w->objectName().toStdString();
    }
    EXPECT_NE(paletteColor(windowEdit, QPalette::Base), navy);
    EXPECT_EQ(paletteColor(valueFrame, QPalette::Window), darkGrey);
    EXPECT_EQ(paletteColor(valueOnFrame, QPalette::WindowText), yellow);
    EXPECT_EQ(paletteColor(titleOnShape, QPalette::WindowText), white);
    EXPECT_EQ(paletteColor(penFrame, QPalette::Window), penWindow);
    EXPECT_EQ(paletteColor(panel, QPalette::Window), panelWindow);
    // Only the data grid gets the scheme's columns; the string grid keeps its cells.
    EXPECT_EQ(qobject_cast<SchemeGridDelegate*>(stringGrid->itemDelegate()), nullptr);
    ASSERT_NE(qobject_cast<SchemeGridDelegate*>(grid->itemDelegate()), nullptr);

    // Applying again changes nothing further; a grid with a delegate of its own keeps it.
    QAbstractItemDelegate* schemeDelegate = grid->itemDelegate();
    // A second apply leaves the same delegate object in place rather than installing a new one.
    scheme.ApplyColorScheme(form);
    EXPECT_EQ(grid->itemDelegate(), schemeDelegate);
    QWidget holder;
    auto* ownGrid = new QTableView(&holder);
    auto* own = new OwnDelegate(ownGrid);
    ownGrid->setItemDelegate(own);
    // A grid whose delegate is not the scheme's keeps that delegate after the scheme is applied.
    scheme.ApplyColorScheme(holder);
    EXPECT_EQ(ownGrid->itemDelegate(), own);
}

// Column 0 comes out bold and column 1 plain, even though the model asks for bold in column 1.
TEST(ColorScheme, DataGridsShowTheFirstColumnBoldAndTheOthersPlain) {
    BoldModel model;
    OpenGridDelegate delegate;
    for (int column : {0, 1}) {
        QStyleOptionViewItem option;
        delegate.initStyleOption(&option, model.index(0, column));
        EXPECT_EQ(option.font.bold(), column == 0) << column;
    }
}

} // namespace

// Every shipped scheme keeps its texts readable: each text role against each background it is drawn on reaches the
// contrast ratio of 4.5. (The list's bright extra information is drawn on the desktop's selection colour, not on a
// colour of the scheme.)
TEST(ColorScheme, EveryShippedSchemeKeepsItsTextsReadable) {
    // Each pair is a text role and a background it is drawn on; a text role drawn on two
    // backgrounds appears once for each.
    const std::pair<Role, Role> drawnOn[] = {
        {ColorScheme::EditBoxText, ColorScheme::EditBoxBackground},
        {ColorScheme::TitleText, ColorScheme::TitleBackground1},
        {ColorScheme::TitleText, ColorScheme::TitleBackground2},
        {ColorScheme::ReadOnlyText, ColorScheme::ReadOnlyBackground},
        {ColorScheme::AvailableItemsNormalText, ColorScheme::AvailableItemsNormalBackground},
        {ColorScheme::AvailableItemsNormalText, ColorScheme::AvailableItemsShadedBackground},
        {ColorScheme::AvailableItemsNormalExtraInfo1, ColorScheme::AvailableItemsNormalBackground},
        {ColorScheme::AvailableItemsNormalExtraInfo1, ColorScheme::AvailableItemsShadedBackground},
        {ColorScheme::AvailableItemsNormalExtraInfo2, ColorScheme::AvailableItemsNormalBackground},
        {ColorScheme::AvailableItemsNormalExtraInfo2, ColorScheme::AvailableItemsShadedBackground},
        {ColorScheme::CurrentItemsNormalText, ColorScheme::CurrentItemsNormalBackground},
        {ColorScheme::CurrentItemsNormalText, ColorScheme::CurrentItemsShadedBackground},
        {ColorScheme::CurrentItemsReadOnlyText, ColorScheme::CurrentItemsReadOnlyBackground},
    };
    // The name list and the scheme count must agree, or the trace below could index past the
    // names.
    ASSERT_EQ(ColorScheme::predefinedSchemeNames().size(), ColorScheme::PredefinedSchemeCount);
    for (int index = 0; index < ColorScheme::PredefinedSchemeCount; ++index) {
        // The trace puts the scheme's name on every failure, and the stream message adds the pair
        // of roles.
        SCOPED_TRACE(ColorScheme::predefinedSchemeNames().at(index).toStdString());
        ColorScheme scheme;
        scheme.PredefinedSchemeIndex = index;
        scheme.SetPredefinedColorScheme();
        for (const auto& [text, background] : drawnOn) {
            const double ratio = TextContrast::ratio(scheme.qColor(text), scheme.qColor(background));
            EXPECT_GE(ratio, TextContrast::minimumRatio)
                << ColorScheme::roleName(text).toStdString() << " on " << ColorScheme::roleName(background).toStdString();
        }
    }
}

// The ratio is symmetric and runs from 1 to 21: black on white gives 21, and 0x777777 on white
// gives 4.48, just below the 4.5 minimum.
TEST(TextContrastTest, RatiosFollowTheRelativeLuminance) {
    EXPECT_NEAR(TextContrast::ratio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(TextContrast::ratio(Qt::white, Qt::black), 21.0, 1e-9);
    EXPECT_NEAR(TextContrast::ratio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
    EXPECT_NEAR(TextContrast::ratio(Qt::blue, Qt::white), 8.59, 0.01);
    EXPECT_NEAR(TextContrast::ratio(Qt::red, QColor(0x80, 0x80, 0x80)), 1.00, 0.05);
}

// A colour that reads is kept; one that does not is moved towards black or white just far enough, keeping its hue.
TEST(TextContrastTest, ReadableOnKeepsReadableColoursAndMovesOthersJustFarEnough) {
    // kept says whether readableOn must return the text colour unchanged; the last two rows are
    // text in the background's own colour.
    const struct {
        QColor text;
        QColor background;
        bool kept;
    } cases[] = {
        {Qt::blue, Qt::white, true},
        {Qt::red, QColor(0x80, 0x80, 0x80), false}, // red on grey
        {Qt::red, QColor(0, 255, 0), false},        // red on lime
        {QColor(0, 128, 0), QColor(0, 0, 128), false},
        {QColor(0, 0, 128), QColor(0, 0, 128), false}, // the background's own colour
        {QColor(0x80, 0x80, 0x80), QColor(0x80, 0x80, 0x80), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.name().toStdString() + " on " + c.background.name().toStdString());
        const QColor shown = TextContrast::readableOn(c.text, c.background);
        EXPECT_GE(TextContrast::ratio(shown, c.background), TextContrast::minimumRatio);
        // A colour is returned unchanged exactly when it already reads, and every returned colour
        // reaches the minimum.
        EXPECT_EQ(shown == c.text, c.kept);
        // The hue can only be checked when the text differs from the background and has
        // saturation; grey has no hue to keep.
        if (!c.kept && c.text != c.background && c.text.hsvSaturation() > 0) {
            EXPECT_EQ(shown.hsvHue(), c.text.hsvHue());
        }
    }
}
