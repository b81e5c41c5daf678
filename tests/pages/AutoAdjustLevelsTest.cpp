// Automatic level adjustment after attribute changes, driven through the basic page's arrows: every skill defaulting
// from an attribute (directly or through another skill) is bought again with the points it had.
#include "ListPageFixture.h"
#include "SkillsPageFixture.h"

#include "datastore/TDM1.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/sql/Database.h"
#include "model/TPC.h"
#include "pages/ListPageModel.h"
#include "pages/TfrmBasicInfo.h"
#include "pages/TfrmListPage.h"
#include "pages/TTmEdit.h"
#include "pages/UpDownButtons.h"
#include "shell/MainToolbar.h"
#include "shell/TfrmMain.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMap>
#include <QSqlQuery>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <array>

namespace {

// The skills page as the user reads it: each row's name (and description) with "level [cost]".
using SkillLines = QMap<QString, QString>;

SkillLines skillLines(const TfrmMain& window) {
    const ListPageModel& model = *qobject_cast<TfrmListPage*>(window.Page(TfrmMain::SkillsPage))->dsInMemItems;
    const auto text = [&model](int row, const char* field) {
        return model.index(row, model.columnOf(field)).data().toString();
    };
    SkillLines lines;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QString description = text(row, "Description");
        lines.insert(text(row, "SkillName") + (description.isEmpty() ? QString() : " (" + description + ")"),
                     text(row, "Level") + " [" + text(row, "ActualCost") + "]");
    }
    return lines;
}

// No skill costs more than the points it had.
void expectNoCostRose(const TPC& pc, const QList<float>& before) {
    ASSERT_EQ(pc.Skills.Count(), before.size());
    for (int i = 0; i < before.size(); ++i)
        EXPECT_LE(pc.Skills.Items(i)->Cost, before[i]) << pc.Skills.Items(i)->Code.toStdString();
}

QList<float> skillPoints(const TPC& pc) {
    QList<float> points;
    for (int i = 0; i < pc.Skills.Count(); ++i)
        points << pc.Skills.Items(i)->Cost;
    return points;
}

void stepAttribute(TfrmMain& window, UpDownButtons* arrows, int direction) {
    window.TabControl1->setCurrentIndex(TfrmMain::BasicInfoPage);
    QTest::mouseClick(direction > 0 ? arrows->btnUp : arrows->btnDown, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    window.TabControl1->setCurrentIndex(TfrmMain::SkillsPage);
    QCoreApplication::processEvents();
}

// The sample character that ships with the program, on the shipped settings and cost files, as a first start shows it.
class ShippedSampleTest : public ListPageFixture {
protected:
    void SetUp() override {
        AppPaths::setProgramFolder(QCoreApplication::applicationDirPath());
        AppPaths::seedSettings(home.path());
        openPage(TfrmMain::SkillsPage, MainPreferences{});
        ASSERT_EQ(pc().Name, TfrmMain::SampleCharacterName);
        activateWindow();
    }

    TfrmBasicInfo& basic() const { return *qobject_cast<TfrmBasicInfo*>(window->Page(TfrmMain::BasicInfoPage)); }
    // On the basic page, a click on an attribute's arrow, then the queued re-levelling; then back to the skills.
    void step(UpDownButtons* arrows, int direction) { stepAttribute(*window, arrows, direction); }
    QString availablePoints() const { return window->RzToolbar1->lblAvailPoints->text(); }
};

} // namespace

TEST_F(ShippedSampleTest, RaisingAndLoweringDXGivesBackEverySkillAndThePoints) {
    const SkillLines start = skillLines(*window);
    const QString available = availablePoints();
    EXPECT_EQ(start.value("Climbing"), "11 [0]");
    EXPECT_EQ(available, "1");
    const QList<float> points = skillPoints(pc());

    // Each skill of DX is a level higher for the same points; Climbing, which costs nothing up to level 13 at DX 12
    // (the race gives it), goes to the highest level that costs nothing.
    step(basic().udDX, +1);
    EXPECT_EQ(pc().DX, 13);
    expectNoCostRose(pc(), points);
    const SkillLines raised = skillLines(*window);
    EXPECT_EQ(raised.value("Climbing"), "14 [0]");
    EXPECT_EQ(raised.value("Broadsword"), "15 [8]");
    EXPECT_EQ(raised.value("Brawling"), "13 [1]");

    step(basic().udDX, -1);
    EXPECT_EQ(pc().DX, 12);
    SkillLines back = start;
    back.insert("Climbing", "13 [0]");
    EXPECT_EQ(skillLines(*window), back);
    EXPECT_EQ(skillPoints(pc()), points);
    EXPECT_EQ(availablePoints(), available);
}

TEST_F(ShippedSampleTest, RaisingIQReBuysTheSkillsDefaultingFromItWithThePointsTheyHad) {
    const SkillLines start = skillLines(*window);
    const QList<float> points = skillPoints(pc());
    step(basic().udIQ, +1);
    EXPECT_EQ(pc().IQ, 11);
    expectNoCostRose(pc(), points);
    const SkillLines raised = skillLines(*window);
    EXPECT_EQ(raised.value("Merchant"), "11 [2]");
    EXPECT_EQ(raised.value("First Aid"), "12 [2]");
    EXPECT_EQ(raised.value("Survival (Mountains)"), "13 [4]");
    // The skills of DX keep their levels.
    for (const char* name : {"Brawling", "Broadsword", "Knife", "Shield", "Stealth"})
        EXPECT_EQ(raised.value(name), start.value(name)) << name;
    EXPECT_EQ(skillPoints(pc()), points);
}

// A skill defaulting from another skill that defaults from nothing: raising DX re-buys the first with its points,
// which raises the default of the second, which is then re-bought with its own points.
TEST_F(SkillsPageFixture, RaisingDXReBuysASkillAndTheSkillDefaultingFromItWithTheirPoints) {
    open();
    activateWindow();
    const QList<float> points = skillPoints(pc());
    const SkillLines start = skillLines(*window);
    auto& basic = *qobject_cast<TfrmBasicInfo*>(window->Page(TfrmMain::BasicInfoPage));
    stepAttribute(*window, basic.udDX, +1);
    const SkillLines raised = skillLines(*window);
    for (int i = 0; i < points.size(); ++i)
        EXPECT_FLOAT_EQ(pc().Skills.Items(i)->Cost, points[i]) << pc().Skills.Items(i)->Code.toStdString();
    EXPECT_EQ(raised.value("Karate"), "13 [" + start.value("Karate").section('[', 1));
    EXPECT_GT(raised.value("Judo").section(' ', 0, 0).toInt(), start.value("Judo").section(' ', 0, 0).toInt());

    stepAttribute(*window, basic.udDX, -1);
    EXPECT_EQ(skillLines(*window), start);
}

namespace {

// Every skill's level and points, by code, with the available points the toolbar shows.
QStringList skillState(const TfrmMain& window) {
    QStringList state;
    const TPC& pc = window.PC();
    for (int i = 0; i < pc.Skills.Count(); ++i) {
        const TAbility* entry = pc.Skills.Items(i);
        state << entry->Code + "/" + entry->Description + " " + QString::number(entry->Level) + " [" +
                     QString::number(double(entry->Cost)) + "]";
    }
    // A save puts the list into the grid's order.
    state.sort();
    state << "available " + window.RzToolbar1->lblAvailPoints->text();
    return state;
}

// A shipped character (the sample, or the Caravan Guard template) on the basic page, its attribute boxes edited as the
// user edits them: every key on its own, the queued work running between keys as it does between a user's keys.
class AttributeTypingTest : public ShippedSampleTest {
protected:
    void SetUp() override {
        ShippedSampleTest::SetUp();
        window->TabControl1->setCurrentIndex(TfrmMain::BasicInfoPage);
        processEvents();
    }

    // The stored character of that name again, as the open command shows it.
    void reload(const QString& name) {
        QSqlQuery query = dm->dbQIRO().select("SELECT Code FROM pcinfo WHERE Name = ?", {name});
        ASSERT_TRUE(query.next()) << name.toStdString();
        pc().SetModified(false);
        ASSERT_TRUE(pc().Load(query.value(0).toInt()));
        window->RefreshCalculations1Click();
        processEvents();
    }

    TTmEdit* box(int attribute) const {
        return std::array{basic().edST, basic().edDX, basic().edIQ, basic().edHT}[size_t(attribute)];
    }
    UpDownButtons* arrows(int attribute) const {
        return std::array{basic().udST, basic().udDX, basic().udIQ, basic().udHT}[size_t(attribute)];
    }

    void clickInto(QWidget* widget) {
        QTest::mouseClick(widget, Qt::LeftButton);
        processEvents();
    }
    void press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(widget, key, modifiers);
        processEvents();
    }
    // Ctrl+A, then the text a key at a time.
    void typeOver(QLineEdit* edit, const QString& text) {
        press(edit, Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : text) {
            QTest::keyClicks(edit, QString(c));
            processEvents();
        }
    }
    void stepArrow(int attribute, int direction) {
        QTest::mouseClick(direction > 0 ? arrows(attribute)->btnUp : arrows(attribute)->btnDown, Qt::LeftButton);
        processEvents();
    }
};

const char* const attributeNames[] = {"ST", "DX", "IQ", "HT"};

} // namespace

// Typing a value passes through others (13 over 12 passes 1; emptying the box passes 0): the skills re-bought at each
// keep the points they had before the edit began, so the value left gives what the arrows give, and going back to
// the value the edit began with gives back every level and point.
TEST_F(AttributeTypingTest, TypingPastingAndEmptyingAnAttributeGiveWhatTheArrowsGive) {
    for (const QString& character : {TfrmMain::SampleCharacterName, QString("Caravan Guard")}) {
        for (int a = 0; a < 4; ++a) {
            SCOPED_TRACE(character.toStdString() + " " + attributeNames[a]);
            reload(character);
            QLineEdit* edit = box(a);
            const QString start = edit->text();
            const QString raised = QString::number(start.toInt() + 1);
            const QStringList before = skillState(*window);

            // The arrows: one step up, one back, in one edit of the box.
            clickInto(edit);
            stepArrow(a, +1);
            ASSERT_EQ(edit->text(), raised);
            const QStringList up = skillState(*window);
            stepArrow(a, -1);
            EXPECT_EQ(skillState(*window), before);
            press(edit, Qt::Key_Tab);

            // Typing the same values.
            reload(character);
            clickInto(edit);
            typeOver(edit, raised);
            EXPECT_EQ(skillState(*window), up);
            typeOver(edit, start);
            EXPECT_EQ(skillState(*window), before);

            // Backspace to an empty box and the digits back, then a pasted value.
            for (int i = 0; i < start.size(); ++i)
                press(edit, Qt::Key_Backspace);
            ASSERT_EQ(edit->text(), "");
            for (const QChar c : start) {
                QTest::keyClicks(edit, QString(c));
                processEvents();
            }
            EXPECT_EQ(skillState(*window), before);
            QGuiApplication::clipboard()->setText(raised);
            press(edit, Qt::Key_A, Qt::ControlModifier);
            press(edit, Qt::Key_V, Qt::ControlModifier);
            ASSERT_EQ(edit->text(), raised);
            EXPECT_EQ(skillState(*window), up);

            // Leaving the box keeps what the edit left.
            press(edit, Qt::Key_Tab);
            EXPECT_EQ(skillState(*window), up);
        }
    }
}

// A save with the re-buy of the last key still queued stores the re-bought skills, and the edit goes on from the
// points the skills had before it began.
TEST_F(AttributeTypingTest, ASaveDuringTheEditStoresTheReBoughtSkills) {
    reload(TfrmMain::SampleCharacterName);
    QLineEdit* edit = box(TfrmBasicInfo::AttrDX);
    const QStringList before = skillState(*window);
    clickInto(edit);
    typeOver(edit, "13");
    const QStringList up = skillState(*window);
    typeOver(edit, "1");
    QTest::keyClicks(edit, "2");
    press(edit, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(pc().Modified());
    EXPECT_EQ(skillState(*window), before);
    typeOver(edit, "13");
    EXPECT_EQ(skillState(*window), up);
}
