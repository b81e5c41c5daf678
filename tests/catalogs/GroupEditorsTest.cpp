/*
 * Tests the skill group and advantage group editors: moving through groups with Page Up and Page
 * Down, adding members through the quick pick, deleting groups, entering members in the grid, and
 * whether the data module sees changes once an editor closes. ScriptedQuickPick installs a runner
 * into QuickPickChooser for as long as it lives, records what the chooser is offered, and answers
 * with a preset list. The fixture empties the group tables, inserts its own groups and members,
 * and refreshes the data module cursors. show() raises an editor and puts the focus on its grid so
 * that key clicks reach it.
 */
#include "CatalogEditorFixture.h"

#include "catalogs/TfrmAdvDisadGroups.h"
#include "catalogs/TfrmSkillGroups.h"
#include "datastore/catalog/TSkill.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/TableCursor.h"
#include "pages/QuickPickChooser.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// The quick pick scripted for one test: answers with the codes given (nothing for Cancel) and keeps what it was
// offered.
class ScriptedQuickPick {
public:
    // The runner captures this, which is why copying is deleted. The destructor installs an empty
    // runner so that no runner still refers to the object after it is destroyed.
    ScriptedQuickPick() {
        QuickPickChooser::setRunner([this](QWidget&, const QuickPickChooser::Request& request) {
            offeredCatalog = request.catalog;
            offered = request.categories;
            ++runs;
            return answer;
        });
    }
    ~ScriptedQuickPick() { QuickPickChooser::setRunner({}); }
    ScriptedQuickPick(const ScriptedQuickPick&) = delete;
    ScriptedQuickPick& operator=(const ScriptedQuickPick&) = delete;

    // nullopt answers as Cancel; an empty list is a choice of nothing.
    std::optional<QList<int>> answer;
    QList<QuickPickChooser::Category> offered;
    std::optional<QuickPickChooser::Catalog> offeredCatalog;
    int runs = 0;
};

class GroupEditorsTest : public CatalogEditorFixture {
protected:
    // The tables are emptied before the inserts so that the fixed codes cannot clash with rows
    // already present. The cursors are refreshed afterwards so that the editors and the data
    // module see the new rows.
    void SetUp() override {
        CatalogEditorFixture::SetUp();
        Database& db = dm->dbQIRO();
        for (const char* table : {"skillgroups", "skillgroupsitems", "advdisadcategories", "advdisad", "advdisadgroups",
                                  "advdisadgroupsitems"})
            db.exec(QStringLiteral("DELETE FROM ") + table);
        db.insertRows("skillgroups", {"Code", "Description"}, {{1, "Melee"}, {2, "Athletic"}, {3, "Ranged"}});
        db.insertRows("skillgroupsitems", {"Code", "GroupCode", "SkillCode"}, {{1, 1, 10}, {2, 2, 12}});
        db.insertRows("advdisadcategories", {"Code", "Name"}, {{1, "Physical"}, {2, "Mental"}});
        db.insertRows("advdisad", {"Code", "Name", "CategoryCode"},
                      {{30, "Alertness", 2}, {31, "Night Vision", 1}, {32, "Acute Hearing", 1}});
        db.insertRows("advdisadgroups", {"Code", "Description"}, {{1, "Senses"}, {2, "Awareness"}});
        db.insertRows("advdisadgroupsitems", {"Code", "GroupCode", "AdvDisadCode"},
                      {{1, 1, 31}, {2, 1, 32}, {3, 1, 30}, {4, 2, 30}});
        for (TableCursor* cursor : {dm->tblSkillGroups, dm->tblSkillGroupsItems, dm->tblAdvDisadCategories,
                                    dm->tblAdvDisad, dm->tblAdvDisadGroups, dm->tblAdvDisadGroupsItems})
            cursor->refresh();
    }

    // Key clicks go to the focused grid of the active window, so the helper waits for activation.
    // A window that never becomes active fails the test, but the editor is still returned.
    template <class Editor> Editor& show(std::unique_ptr<Editor>& editor) {
        editor->show();
        editor->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        editor->DBGrid1->setFocus();
        return *editor;
    }
    // The member names the grid shows, top to bottom.
    static QStringList shownMembers(const GroupEditor& f) {
        QStringList names;
        for (int row = 0; row < f.DBGrid1->model()->rowCount(); ++row)
            names << f.DBGrid1->model()->index(row, 0).data().toString();
        return names;
    }
    // Pairs the two columns row by row, which assumes that both column reads list the rows in the
    // same order.
    QList<QVariantList> memberRows(const QString& table, const QString& codeField) const {
        const QVariantList groups = column(table, "GroupCode");
        const QVariantList codes = column(table, codeField);
        QList<QVariantList> rows;
        for (int i = 0; i < groups.size(); ++i)
            rows.append({groups[i], codes[i]});
        return rows;
    }
};

} // namespace

// In the skill editor, both Page Down and Ctrl+Page Down move to the next group by description,
// and the grid shows that group's members. In the advantage editor, Page Down instead moves within
// the current group's members: cursor record 1 to 2 and grid row 0 to 1.
TEST_F(GroupEditorsTest, PageDownMovesThroughTheGroupsOfSkillsAndTheMembersOfAdvantages) {
    {
        auto editor = std::make_unique<TfrmSkillGroups>(*dm);
        TfrmSkillGroups& f = show(editor);
        EXPECT_EQ(f.windowTitle(), "Skill Groups");
        EXPECT_FALSE(f.Groups1->isVisible());
        EXPECT_FALSE(f.AddCopy1->isVisible());
        EXPECT_FALSE(f.dbeModifiers->isVisible());
        // Groups by description: Athletic, Melee, Ranged.
        EXPECT_EQ(f.dbeDescription->text(), "Athletic");
        EXPECT_EQ(shownMembers(f), QStringList({"Climbing"}));
        QTest::keyClick(f.DBGrid1, Qt::Key_PageDown);
        EXPECT_EQ(f.dbeDescription->text(), "Melee");
        EXPECT_EQ(shownMembers(f), QStringList({"Axe"}));
        EXPECT_EQ(f.icQuickJump->currentText(), "Melee");
        QTest::keyClick(f.DBGrid1, Qt::Key_PageDown, Qt::ControlModifier);
        EXPECT_EQ(f.dbeDescription->text(), "Ranged");
        EXPECT_TRUE(shownMembers(f).isEmpty());
        QTest::keyClick(f.DBGrid1, Qt::Key_PageUp);
        EXPECT_EQ(f.dbeDescription->text(), "Melee");
        // The quick jump moves to the group chosen.
        f.icQuickJump->activated(0);
        EXPECT_EQ(f.dbeDescription->text(), "Athletic");
    }
    auto editor = std::make_unique<TfrmAdvDisadGroups>(*dm);
    TfrmAdvDisadGroups& f = show(editor);
    EXPECT_EQ(f.windowTitle(), "Advantages/Disadvantages Groups");
    EXPECT_TRUE(f.Groups1->isVisible() && f.Groups1->isEnabled());
    EXPECT_TRUE(f.AddCopy1->isVisible() && f.AddCopy1->isEnabled());
    // Senses has three members, so there is a second member to move to.
    dm->tblAdvDisadGroups->locate("Description", "Senses");
    TableCursor& members = *dm->tblAdvDisadGroupsItems;
    members.first();
    const QString first = members.asString("AdvDisadName");
    QTest::keyClick(f.DBGrid1, Qt::Key_PageDown);
    EXPECT_EQ(f.dbeDescription->text(), "Senses");
    EXPECT_EQ(members.recNo(), 2);
    EXPECT_NE(members.asString("AdvDisadName"), first);
    EXPECT_EQ(f.DBGrid1->currentIndex().row(), 1);
    QTest::keyClick(f.DBGrid1, Qt::Key_PageUp);
    EXPECT_EQ(members.recNo(), 1);
}

// Each case opens a new editor on Melee (group 1). Members are appended in the answer's order,
// duplicates included, and the empty and cancelled answers add nothing.
TEST_F(GroupEditorsTest, PickAppendsOneMemberPerChoiceInOrderAndOffersEveryCategoryTickedInTheCursorsOrder) {
    ScriptedQuickPick pick;
    struct Case {
        const char* name;
        std::optional<QList<int>> answer;
        QStringList added;
    };
    const Case cases[] = {{"A, B, A", QList<int>{11, 12, 11}, {"Bow", "Climbing", "Bow"}},
                          {"empty choice", QList<int>{}, {}},
                          {"cancelled", std::nullopt, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The data module's group cursor stands elsewhere: the members join the editor's group all the same.
        dm->tblSkillGroups->locate("Description", "Ranged");
        auto editor = std::make_unique<TfrmSkillGroups>(*dm);
        TfrmSkillGroups& f = show(editor);
        f.groups().locate("Description", "Melee");
        const QStringList before = shownMembers(f);
        pick.answer = c.answer;
        ASSERT_TRUE(f.sbQuickPick->isEnabled());
        QTest::mouseClick(f.sbQuickPick, Qt::LeftButton);
        EXPECT_EQ(pick.offeredCatalog, QuickPickChooser::Catalog::Skills);
        // In the order of the data module's category cursor (skill categories by name); all ticked.
        EXPECT_EQ(pick.offered, (QList<QuickPickChooser::Category>{{"Athletics", 2, true}, {"Combat", 1, true}}));
        EXPECT_EQ(shownMembers(f), before + c.added);
        f.close();
    }
    // Rows in insertion order: the two fixture rows, then Bow, Climbing and Bow in Melee from the
    // first case.
    QList<QVariantList> expected = {{1, 10}, {2, 12}, {1, 11}, {1, 12}, {1, 11}};
    EXPECT_EQ(memberRows("skillgroupsitems", "SkillCode"), expected);
    // The editor's own member cursor stamps the rows it adds.
    for (const QVariant& stamp : column("skillgroupsitems", "LastModified").mid(2))
        EXPECT_FALSE(stamp.isNull());

    // The advantage groups offer the advantage categories, whose cursor keeps the table's order.
    auto editor = std::make_unique<TfrmAdvDisadGroups>(*dm);
    TfrmAdvDisadGroups& f = show(editor);
    // Locating Awareness on the data module's group cursor selects it in this editor. Awareness
    // starts with Alertness and gains 32, then 31, in the answer's order.
    dm->tblAdvDisadGroups->locate("Description", "Awareness");
    pick.answer = QList<int>{32, 31};
    QTest::mouseClick(f.sbQuickPick, Qt::LeftButton);
    EXPECT_EQ(pick.offeredCatalog, QuickPickChooser::Catalog::AdvDisads);
    EXPECT_EQ(pick.offered, (QList<QuickPickChooser::Category>{{"Physical", 1, true}, {"Mental", 2, true}}));
    EXPECT_EQ(shownMembers(f), QStringList({"Alertness", "Acute Hearing", "Night Vision"}));
}

// No ScriptedQuickPick exists here, so no runner is installed.
TEST_F(GroupEditorsTest, PickIsDisabledWithoutTheQuickPick) {
    auto editor = std::make_unique<TfrmSkillGroups>(*dm);
    EXPECT_FALSE(show(editor).sbQuickPick->isEnabled());
}

// Ctrl+Delete asks first and then removes only the group row. Melee's member row with GroupCode 1
// stays.
TEST_F(GroupEditorsTest, DeletingAGroupKeepsItsMembers) {
    auto editor = std::make_unique<TfrmSkillGroups>(*dm);
    TfrmSkillGroups& f = show(editor);
    f.groups().locate("Description", "Melee");
    services.answerNext(Services::Button::Ok);
    QTest::keyClick(f.DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(services.messages(), QStringList({"Delete record?"}));
    EXPECT_EQ(column("skillgroups", "Description"), QVariantList({"Athletic", "Ranged"}));
    EXPECT_EQ(column("skillgroupsitems", "GroupCode"), QVariantList({1, 2}));
}

// Bow (11) is not in Melee before the editor runs. After a pick and a close through the editor's
// button, the data module's group lookups must include it.
TEST_F(GroupEditorsTest, AfterTheSkillGroupEditorClosesTheRulesSeeTheNewMembers) {
    TSkill bow;
    bow.Code = 11;
    EXPECT_FALSE(dm->InGroup(bow, "Melee"));
    ScriptedQuickPick pick;
    pick.answer = QList<int>{11};
    auto editor = std::make_unique<TfrmSkillGroups>(*dm);
    TfrmSkillGroups& f = show(editor);
    f.groups().locate("Description", "Melee");
    QTest::mouseClick(f.sbQuickPick, Qt::LeftButton);
    QTest::mouseClick(f.sbClose, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(dm->InGroup(bow, "Melee"));
    EXPECT_EQ(dm->GetSkillGroupSkills("Melee"), QList<NamedCode>({{"Axe", 10}, {"Bow", 11}}));
    // The data module's cursors show the new member too.
    EXPECT_EQ(dm->tblSkillGroupsItems->recordCount(), 3);
}

// Ranged (3) starts empty, so the inserted row is row 0. Setting column 0 to 11 chooses Bow by its
// code.
TEST_F(GroupEditorsTest, AMemberEnteredInTheGridJoinsTheGroupAndAnUnfinishedOneKeepsTheEditorOpen) {
    auto editor = std::make_unique<TfrmSkillGroups>(*dm);
    TfrmSkillGroups& f = show(editor);
    f.groups().locate("Description", "Ranged");
    ASSERT_TRUE(f.DBNavigator1->press(RecordNavigator::Insert));
    // The name column stores the code of the skill chosen.
    QAbstractItemModel* model = f.DBGrid1->model();
    ASSERT_TRUE(model->setData(model->index(0, 0), 11, Qt::EditRole));
    ASSERT_TRUE(f.DBNavigator1->press(RecordNavigator::Post));
    EXPECT_EQ(shownMembers(f), QStringList({"Bow"}));
    EXPECT_EQ(memberRows("skillgroupsitems", "SkillCode").last(), (QVariantList{3, 11}));

    // A member without a skill cannot be stored: closing says so and stays open until it is cancelled.
    ASSERT_TRUE(f.DBNavigator1->press(RecordNavigator::Insert));
    f.close();
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(services.messages().size(), 1);
    EXPECT_TRUE(services.messages().first().startsWith("The following error occured:\n\n"));
    // Cancelling the unfinished member row is what lets the second close succeed. The stored rows
    // are the two fixture rows and Bow.
    f.members().cancel();
    f.close();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(column("skillgroupsitems", "SkillCode"), QVariantList({10, 12, 11}));
}
