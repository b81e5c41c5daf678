#pragma once

#include <Qt>

class QAbstractItemView;
class QEvent;
class QMenu;
class QObject;
class QWidget;
class RecordNavigator;

// The keys of the catalog editors, handled ahead of the focused control: F4 deletes, F5 inserts, F7 cancels and F10
// posts while editing (swallowed otherwise); Ctrl+S and Ctrl+F4 post while editing (swallowed otherwise). The
// shortcuts of the editor's menu win over the focused control (a grid keeps neither PgUp nor Ctrl+Del to itself).
class CatalogKeys {
public:
    static bool isFormKey(int key, Qt::KeyboardModifiers modifiers);
    // Presses the navigator's button for a form key.
    static void press(RecordNavigator& navigator, int key, Qt::KeyboardModifiers modifiers);
    static bool isMenuShortcut(const QMenu& menu, int key, Qt::KeyboardModifiers modifiers);
    // One step of the form's application-wide event filter: true when the event was consumed. Keys of other windows
    // and of a hidden form pass. A focused in-grid editor of `grid` hands its text to the row before a form key acts.
    static bool filter(QWidget& form, QObject* watched, QEvent* event, const QMenu& menu, RecordNavigator& navigator,
                       QAbstractItemView* grid);
};
