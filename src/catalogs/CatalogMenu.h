#pragma once

#include <functional>

#include "datastore/ui/RecordNavigator.h"

#include <QList>
#include <Qt>
#include <utility>

class QAbstractItemView;
class QAction;
class QKeySequence;
class QString;
class QEvent;
class QMenu;
class QObject;
class QWidget;

// The "&Action" menu and the keys of the catalog editors. Keys, handled ahead of the focused control: F4 deletes, F5
// inserts, F7 cancels and F10 posts while editing (swallowed otherwise); Ctrl+S and Ctrl+F4 post while editing
// (swallowed otherwise). The shortcuts of the editor's menu win over the focused control (a grid keeps neither PgUp nor
// Ctrl+Del to itself).
class CatalogMenu {
public:
    // Adds an item to the menu (before `before`, or last) and to the window, so that its shortcut works wherever the
    // focus is inside the window.
    static QAction* addItem(QWidget& window, QMenu& menu, const char* name, const QString& caption,
                            const QKeySequence& shortcut, QAction* before = nullptr);
    static QAction* addSeparator(QMenu& menu, const char* name);
    // Enables each item exactly while the navigator's matching button is enabled.
    static void enableByNavigator(const RecordNavigator& navigator,
                                  const QList<std::pair<QAction*, RecordNavigator::Button>>& items);

    static bool isFormKey(int key, Qt::KeyboardModifiers modifiers);
    // Presses the navigator's button for a form key.
    static void press(RecordNavigator& navigator, int key, Qt::KeyboardModifiers modifiers);
    static bool isMenuShortcut(const QMenu& menu, int key, Qt::KeyboardModifiers modifiers);
    // Whether the key is a standard editing key of a text (Ctrl+A, Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z, Ctrl+C, Ctrl+X,
    // Ctrl+V) pressed in a text field, a memo or a grid's cell editor: such a key acts on the text, never as a
    // shortcut of the form.
    static bool isTextEditingKey(const QWidget* focused, int key, Qt::KeyboardModifiers modifiers);
    // The shortcut-override step for a menu of the form: true (the event left unaccepted) when the key is a shortcut
    // of the menu that the focused control is not to claim, so that the menu item runs.
    static bool leavesToMenu(const QMenu& menu, const QWidget* focused, int key, Qt::KeyboardModifiers modifiers);
    // Every open cell editor of the form's grids hands its text to its row and closes.
    static void commitOpenCellEditors(QWidget& form);
    // The same for the cell editor open in one grid, if any.
    static void commitOpenCellEditor(QAbstractItemView& grid);
    // The error box of a close that could not post the pending edit: the editor stays open with it.
    static void reportRefusedClose(const QString& message);
    // One step of the form's application-wide event filter: true when the event was consumed. Keys of other windows
    // and of a hidden form pass. An open cell editor of any grid of the form hands its text to its row before a form
    // key acts. Ctrl+S runs `save` when given (the form's own save), else posts as the other keys do.
    static bool filter(QWidget& form, QObject* watched, QEvent* event, const QMenu& menu, RecordNavigator& navigator,
                       const std::function<void()>& save = {});
};
