#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

class QMenuBar;
class QWidget;

// The main window's menus and their items, as data, and the builder that puts them into a menu bar.
//
// Every item is one QAction named after its caption without "&", blanks and punctuation, followed by "1" ("&Save..."
// is Save1); an item of File > Import or File > Export, and the View items of the tabs, carry their (sub)menu first
// (ImportBooks1, ExportBooks1, ViewSkills1), so no two items share a name. The menus are File1, Import1, Export1,
// View1, Action1, Catalogs1, Settings1, Tools1 and Help1.
class MainMenuItems {
public:
    struct Item {
        // The object name of the menu the item sits in.
        QString menu;
        // The item's object name; empty for a separator.
        QString name;
        QString caption;
        QKeySequence shortcut;
    };
    struct Menu {
        QString name;
        QString caption;
        // The menu it opens from; empty for a menu of the menu bar.
        QString parent;
    };

    static const QList<Menu>& menus();
    // Every item in menu order, separators included.
    static const QList<Item>& items();

    // Builds the menus and their items into the bar; the actions belong to `owner`.
    static void build(QMenuBar& bar, QWidget& owner);
};
