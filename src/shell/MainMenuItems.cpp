/*
 * Describes the main window's menu bar as two static tables, the menus and their items, and builds
 * real QMenus and QActions from them. build creates every menu first, keyed by object name, then
 * walks the items in order. Separators become menu separators; every other item becomes a QAction
 * owned by the given widget, carrying its object name and shortcut, so other code can find each
 * action by name. A submenu is added to its parent only when its first item is reached, which
 * places Import and Export where their items fall within File.
 */
#include "shell/MainMenuItems.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QMenuBar>

namespace {

using Item = MainMenuItems::Item;

// A separator is an item with an empty name, caption and shortcut, and build tells it apart by the
// empty name alone.
Item separator(const char* menu) {
    return {QString::fromLatin1(menu), QString(), QString(), QKeySequence()};
}

// The caption keeps its '&' mnemonic marker. The object name is used exactly as written in the
// literal.
Item item(const char* menu, const char* name, const QString& caption, QKeySequence shortcut = {}) {
    return {QString::fromLatin1(menu), QString::fromLatin1(name), caption, shortcut};
}

// Order matters twice here. Items of one menu appear in list order, and the first item of Import1
// or Export1 fixes where that submenu sits in File1. Items of different menus may interleave, as
// File1's items after the Export block show.
QList<Item> buildItems() {
    // These helpers add one modifier to a key; for example, ctrl(Qt::Key_N) is Ctrl+N and
    // alt(Qt::Key_1) is Alt+1.
    const auto ctrl = [](int key) { return QKeySequence(Qt::CTRL | key); };
    const auto alt = [](int key) { return QKeySequence(Qt::ALT | key); };
    // The resulting File menu is New, Open, Save, Cancel Changes, a separator, Print / Preview, a
    // separator, Import, Export, a separator, Preferences, a separator and Exit. Import lands
    // after the second separator because that separator is added before Import1's first item. Each
    // shortcut in the list belongs to exactly one item.
    return {
        item("File1", "New1", QStringLiteral("&New"), ctrl(Qt::Key_N)),
        item("File1", "Open1", QStringLiteral("&Open"), ctrl(Qt::Key_O)),
        item("File1", "Save1", QStringLiteral("&Save"), ctrl(Qt::Key_S)),
        item("File1", "CancelChanges1", QStringLiteral("&Cancel Changes")),
        separator("File1"),
        item("File1", "Print1", QStringLiteral("&Print / Preview..."), ctrl(Qt::Key_P)),
        separator("File1"),
        item("Import1", "ImportPlayerCharactersPCs1", QStringLiteral("Player Characters (PCs)...")),
        item("Import1", "ImportBooks1", QStringLiteral("Books...")),
        item("Import1", "ImportCatalogs1", QStringLiteral("Catalogs...")),
        separator("Import1"),
        item("Import1", "ImportMAKECHARPlayerCharactersPCs1", QStringLiteral("MAKECHAR: Player Characters (PCs)...")),
        item("Import1", "ImportDPXPlayerCharactersPCs1", QStringLiteral("DPX: Player Characters (PCs)...")),
        item("Import1", "ImportMAKECHAREquipment1", QStringLiteral("MAKECHAR: Equipment...")),
        item("Import1", "ImportMAKECHARAdvsDisadsSkills1", QStringLiteral("MAKECHAR: Advs/Disads/Skills...")),
        item("Export1", "ExportPlayerCharactersPCs1", QStringLiteral("Player Characters (PCs)...")),
        item("Export1", "ExportBooks1", QStringLiteral("Books...")),
        item("Export1", "ExportCatalogs1", QStringLiteral("Catalogs...")),
        separator("Export1"),
        item("Export1", "ExportRichEditTextRTF1", QStringLiteral("Rich-Edit Text (RTF)")),
        item("Export1", "ExportANSITextTXT1", QStringLiteral("ANSI Text (TXT)")),
        item("Export1", "ExportHypertextMarkupLanguageHTML1", QStringLiteral("Hypertext Markup Language (HTML)")),
        separator("Export1"),
        item("Export1", "ExportBitmapsBMP1", QStringLiteral("Bitmaps (BMP)")),
        item("Export1", "ExportWindowsExtendedMetafilesEMF1", QStringLiteral("Scalable Vector Graphics (SVG)")),
        separator("Export1"),
        item("Export1", "ExportXMLCurrentCharacterRaceTemplate1",
             QStringLiteral("XML (Current Character/Race/Template)")),
        separator("File1"),
        item("File1", "Preferences1", QStringLiteral("Pre&ferences...")),
        separator("File1"),
        item("File1", "Exit1", QStringLiteral("E&xit")),

        item("View1", "ViewBasicInfo1", QStringLiteral("Basic Info"), alt(Qt::Key_1)),
        item("View1", "ViewAdvantagesDisadvantages1", QStringLiteral("&Advantages/Disadvantages"), alt(Qt::Key_2)),
        item("View1", "ViewSkills1", QStringLiteral("Skills"), alt(Qt::Key_3)),
        item("View1", "ViewPossessions1", QStringLiteral("Possessions"), alt(Qt::Key_4)),
        item("View1", "ViewStory1", QStringLiteral("Story"), alt(Qt::Key_5)),
        item("View1", "ViewNotes1", QStringLiteral("Notes"), alt(Qt::Key_6)),
        separator("View1"),
        item("View1", "Picture1", QStringLiteral("&Picture")),
        separator("View1"),
        item("View1", "AdditionalInformation1", QStringLiteral("&Additional Information")),
        item("View1", "Summary1", QStringLiteral("&Summary")),
        item("View1", "QuickRoll1", QStringLiteral("Quick Roll")),
        separator("View1"),
        item("View1", "QuickViewPC1", QStringLiteral("&Quick View PC")),
        item("View1", "QuickViewRace1", QStringLiteral("Quick View &Race")),
        item("View1", "AnnotatedCostBreakdown1", QStringLiteral("Annotated Cost &Breakdown")),

        item("Action1", "Add1", QStringLiteral("&Add"), QKeySequence(Qt::Key_Insert)),
        item("Action1", "Copy1", QStringLiteral("&Copy"), ctrl(Qt::Key_Insert)),
        item("Action1", "Delete1", QStringLiteral("&Delete"), ctrl(Qt::Key_Delete)),
        separator("Action1"),
        item("Action1", "JumptoName1", QStringLiteral("Jump to 'Name'"), alt(Qt::Key_Home)),
        separator("Action1"),
        item("Action1", "RefreshCalculations1", QStringLiteral("&Refresh Calculations"), QKeySequence(Qt::Key_F5)),
        item("Action1", "RecheckAllPrerequisites1", QStringLiteral("Recheck All Pre-requisites"), ctrl(Qt::Key_F5)),
        separator("Action1"),
        item("Action1", "Wizard1", QStringLiteral("&Wizard..."), QKeySequence(Qt::Key_F8)),
        item("Action1", "BuyItemsfromlist1", QStringLiteral("&Buy Items (from list)"), QKeySequence(Qt::Key_F9)),
        item("Action1", "BuyItemsbycategories1", QStringLiteral("Buy Items (by categories)"),
             QKeySequence(Qt::Key_F10)),
        item("Action1", "ViewSpecifications1", QStringLiteral("&View Specifications"), QKeySequence(Qt::Key_F12)),
        separator("Action1"),
        item("Action1", "ManageUserValues1", QStringLiteral("Manage &User Values"), ctrl(Qt::Key_U)),
        separator("Action1"),
        item("Action1", "SetCustomSortx101", QStringLiteral("Set Custom Sort x 10")),
        item("Action1", "SetCustomSortSequential1", QStringLiteral("Set Custom Sort Sequential")),

        item("Catalogs1", "Skills1", QStringLiteral("&Skills")),
        item("Catalogs1", "SkillCategories1", QStringLiteral("S&kill Categories")),
        item("Catalogs1", "SkillGroups1", QStringLiteral("Skill &Groups")),
        separator("Catalogs1"),
        item("Catalogs1", "AdvantagesDisadvantages1", QStringLiteral("&Advantages/Disadvantages")),
        item("Catalogs1", "AdvantageDisadvantageCategories1", QStringLiteral("A&dvantage/Disadvantage Categories")),
        item("Catalogs1", "AdvantageDisadvantageGroups1", QStringLiteral("Advantage/Disadvantage Groups")),
        separator("Catalogs1"),
        item("Catalogs1", "Quirks1", QStringLiteral("Quirks")),
        separator("Catalogs1"),
        item("Catalogs1", "EnhancementsLimitations1", QStringLiteral("&Enhancements/Limitations")),
        item("Catalogs1", "ArmorsWeaponsPossessions1", QStringLiteral("Armors/&Weapons/Possessions")),
        item("Catalogs1", "ArmorsWeaponsPossessionsCategories1",
             QStringLiteral("A&rmors/Weapons/Possessions Categories")),
        item("Catalogs1", "SourceBooks1", QStringLiteral("S&ource Books")),
        item("Catalogs1", "Userdefinedvalues1", QStringLiteral("&User-defined values")),
        separator("Catalogs1"),
        item("Catalogs1", "VerifyCatalogs1", QStringLiteral("&Verify Catalogs")),

        item("Settings1", "Select1", QStringLiteral("&Select..."), QKeySequence(Qt::Key_F11)),
        item("Settings1", "Manage1", QStringLiteral("&Manage")),

        item("Tools1", "QuickDiceRollAndCopy1", QStringLiteral("Quick Dice Roll and Copy"), ctrl(Qt::Key_Q)),
        item("Tools1", "SkillRoll1", QStringLiteral("Skill Roll"), ctrl(Qt::Key_R)),
        item("Tools1", "QuickSourceAbbreviations1", QStringLiteral("Quick Source Abbreviations"),
             QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C)),
        item("Tools1", "AttributeCostsTables1", QStringLiteral("Attribute Costs Tables")),
        item("Tools1", "SkillCostsTables1", QStringLiteral("Skill Costs Tables")),
        separator("Tools1"),
        item("Tools1", "AdvDisadWizardEditor1", QStringLiteral("Adv./Disad. Wizard Editor")),
        separator("Tools1"),
        item("Tools1", "Evaluate1", QStringLiteral("Evaluate...")),

        item("Help1", "Contents1", QStringLiteral("&Contents"), QKeySequence(Qt::Key_F1)),
        item("Help1", "VEXALRulesHelp1", QStringLiteral("VEXAL &Rules Help"), ctrl(Qt::Key_F1)),
        item("Help1", "SearchforHelpOn1", QStringLiteral("&Search for Help On")),
        item("Help1", "KeyboardShortcuts1", QStringLiteral("&Keyboard Shortcuts")),
        item("Help1", "HowtoUseHelp1", QStringLiteral("&How to Use Help")),
        separator("Help1"),
        item("Help1", "ViewReadmetxt1", QStringLiteral("&View Readme.txt")),
        item("Help1", "ViewFutureEnhancements1", QStringLiteral("View &Future Enhancements")),
        separator("Help1"),
        item("Help1", "Tutorial1", QStringLiteral("&Tutorial")),
        item("Help1", "TipoftheDay1", QStringLiteral("&Tip of the Day")),
        separator("Help1"),
        item("Help1", "EmailSupport1", QStringLiteral("E-mail Support...")),
        separator("Help1"),
        item("Help1", "About1", QStringLiteral("&About...")),
    };
}

} // namespace

// Parents are listed before their submenus. build relies on this when it looks up the parent's
// QMenu while creating each child.
const QList<MainMenuItems::Menu>& MainMenuItems::menus() {
    // A function-local static is built on the first call, initialised once even across threads,
    // and shared by every caller afterwards.
    static const QList<Menu> list = {
        {QStringLiteral("File1"), QStringLiteral("&File"), QString()},
        {QStringLiteral("Import1"), QStringLiteral("&Import"), QStringLiteral("File1")},
        {QStringLiteral("Export1"), QStringLiteral("&Export"), QStringLiteral("File1")},
        {QStringLiteral("View1"), QStringLiteral("&View"), QString()},
        {QStringLiteral("Action1"), QStringLiteral("&Action"), QString()},
        {QStringLiteral("Catalogs1"), QStringLiteral("&Catalogs"), QString()},
        {QStringLiteral("Settings1"), QStringLiteral("&Settings"), QString()},
        {QStringLiteral("Tools1"), QStringLiteral("&Tools"), QString()},
        {QStringLiteral("Help1"), QStringLiteral("&Help"), QString()},
    };
    return list;
}

const QList<MainMenuItems::Item>& MainMenuItems::items() {
    // Built once by buildItems on first use and then returned by reference for the program's
    // lifetime.
    static const QList<Item> list = buildItems();
    return list;
}

void MainMenuItems::build(QMenuBar& bar, QWidget& owner) {
    // built maps each menu's object name to its QMenu, and placed records which submenus already
    // sit in their parent.
    QHash<QString, QMenu*> built;
    // The submenus of File sit where its items reach them: after Print / Preview.
    QHash<QString, bool> placed;
    for (const Menu& menu : menus()) {
        // Top-level menus take the bar as their Qt parent and submenus take their parent menu, so
        // all of them are deleted along with the bar.
        auto* created =
            new QMenu(menu.caption, menu.parent.isEmpty() ? static_cast<QWidget*>(&bar) : built[menu.parent]);
        created->setObjectName(menu.name);
        built.insert(menu.name, created);
        // Only top-level menus go into the bar here. Submenus are added later, when their first
        // item comes up.
        if (menu.parent.isEmpty())
            bar.addMenu(created);
    }
    for (const Item& entry : items()) {
        // Every menu named by an item is listed in menus(), so this lookup finds a menu each time.
        QMenu* menu = built.value(entry.menu);
        // A submenu takes its place in its parent menu before its first item.
        for (const Menu& sub : menus())
            if (sub.name == entry.menu && !sub.parent.isEmpty() && !placed.value(sub.name)) {
                built[sub.parent]->addMenu(menu);
                placed.insert(sub.name, true);
            }
        // A separator adds only a menu separator and creates no action.
        if (entry.name.isEmpty()) {
            menu->addSeparator();
            continue;
        }
        // Actions belong to owner, not the menu, so they live as long as the owner and can be
        // found among its children by object name.
        auto* action = new QAction(entry.caption, &owner);
        action->setObjectName(entry.name);
        // An item without a shortcut passes an empty QKeySequence, which leaves the action with no
        // shortcut.
        action->setShortcut(entry.shortcut);
        menu->addAction(action);
    }
}
