/*
 * Builds the items of a catalog editor's "&Action" menu and decides, from an application-wide
 * event filter, which keys the form handles itself. A form key is claimed at its shortcut
 * override. On the key press that follows, open cell editors are committed, then the form's save
 * runs or a navigator button is pressed. Any other key that matches a menu shortcut is kept from
 * the focused control, unless it is a text-editing key of a text widget, so the menu item fires.
 */
#include "catalogs/CatalogMenu.h"

#include "datastore/platform/Services.h"
#include "datastore/sql/RecordSet.h"
#include "datastore/ui/RecordNavigator.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Drops only the keypad flag, so a combination typed on the numeric keypad compares equal to the
// same one on the main keys; Ctrl, Shift and Alt stay.
Qt::KeyboardModifiers plainModifiers(Qt::KeyboardModifiers modifiers) {
    return modifiers & ~Qt::KeypadModifier;
}

} // namespace

QAction* CatalogMenu::addItem(QWidget& window, QMenu& menu, const char* name, const QString& caption,
                              const QKeySequence& shortcut, QAction* before) {
    // Parented to the menu, which deletes it along with itself.
    auto* a = new QAction(caption, &menu);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(shortcut);
    menu.insertAction(before, a);
    window.addAction(a);
    return a;
}

QAction* CatalogMenu::addSeparator(QMenu& menu, const char* name) {
    QAction* a = menu.addSeparator();
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

void CatalogMenu::enableByNavigator(const RecordNavigator& navigator,
                                    const QList<std::pair<QAction*, RecordNavigator::Button>>& items) {
    for (const auto& [action, button] : items)
        action->setEnabled(navigator.isButtonEnabled(button));
}

bool CatalogMenu::isFormKey(int key, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers m = plainModifiers(modifiers);
    if (m == Qt::NoModifier)
        return key == Qt::Key_F4 || key == Qt::Key_F5 || key == Qt::Key_F7 || key == Qt::Key_F10;
    // Ctrl with any other modifiers still counts, so Ctrl+Shift+S is a form key, while Shift+F4 or
    // Alt+F4 is not.
    if (m & Qt::ControlModifier)
        return key == Qt::Key_S || key == Qt::Key_F4;
    return false;
}

void CatalogMenu::press(RecordNavigator& navigator, int key, Qt::KeyboardModifiers modifiers) {
    if (!isFormKey(key, modifiers))
        return;
    // A navigator without a record set is never editing, so F7, F10 and the Ctrl keys then press
    // nothing, though filter still consumes the key.
    const bool editing = navigator.recordSet() && navigator.recordSet()->isEditing();
    if (plainModifiers(modifiers) == Qt::NoModifier) {
        switch (key) {
        case Qt::Key_F4:
            navigator.press(RecordNavigator::Delete);
            break;
        case Qt::Key_F5:
            navigator.press(RecordNavigator::Insert);
            break;
        case Qt::Key_F7:
            if (editing)
                navigator.press(RecordNavigator::Cancel);
            break;
        case Qt::Key_F10:
            if (editing)
                navigator.press(RecordNavigator::Post);
            break;
        }
        return;
    }
    // Here the key is Ctrl+S or Ctrl+F4, possibly with more modifiers: both post, and only while
    // editing.
    if (editing)
        navigator.press(RecordNavigator::Post);
}

bool CatalogMenu::isMenuShortcut(const QMenu& menu, int key, Qt::KeyboardModifiers modifiers) {
    // The pressed key is compared with each shortcut as a one-key sequence, so only single-stroke
    // shortcuts can match it.
    const QKeySequence pressed(QKeyCombination(plainModifiers(modifiers), Qt::Key(key)));
    for (QAction* a : menu.actions())
        if (a->shortcuts().contains(pressed))
            return true;
    return false;
}

bool CatalogMenu::isTextEditingKey(const QWidget* focused, int key, Qt::KeyboardModifiers modifiers) {
    const bool isText = qobject_cast<const QLineEdit*>(focused) || qobject_cast<const QPlainTextEdit*>(focused) ||
                        qobject_cast<const QTextEdit*>(focused) || qobject_cast<const QAbstractSpinBox*>(focused);
    if (!isText)
        return false;
    const Qt::KeyboardModifiers m = plainModifiers(modifiers);
    // Exactly Ctrl: Ctrl+Shift+C or Ctrl+Alt+V is not a text key and may still reach the menu.
    if (m == Qt::ControlModifier)
        return key == Qt::Key_A || key == Qt::Key_Z || key == Qt::Key_Y || key == Qt::Key_C || key == Qt::Key_X ||
               key == Qt::Key_V;
    return m == (Qt::ControlModifier | Qt::ShiftModifier) && key == Qt::Key_Z;
}

bool CatalogMenu::leavesToMenu(const QMenu& menu, const QWidget* focused, int key, Qt::KeyboardModifiers modifiers) {
    return !isTextEditingKey(focused, key, modifiers) && isMenuShortcut(menu, key, modifiers);
}

void CatalogMenu::commitOpenCellEditors(QWidget& form) {
    for (QAbstractItemView* grid : form.findChildren<QAbstractItemView*>())
        commitOpenCellEditor(*grid);
}

void CatalogMenu::commitOpenCellEditor(QAbstractItemView& grid) {
    QWidget* editor = grid.indexWidget(grid.currentIndex());
    if (!editor)
        return;
    // The view's own steps when an editor is left: its text goes to the row, then it closes.
    QMetaObject::invokeMethod(&grid, "commitData", Q_ARG(QWidget*, editor));
    QMetaObject::invokeMethod(&grid, "closeEditor", Q_ARG(QWidget*, editor),
                              Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
}

bool CatalogMenu::filter(QWidget& form, QObject* watched, QEvent* event, const QMenu& menu, RecordNavigator& navigator,
                         const std::function<void()>& save) {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // A key whose target lies in another window, or any key while the form is hidden, is left to
    // normal handling.
    if (!widget || widget->window() != &form || !form.isVisible())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (isFormKey(key->key(), key->modifiers())) {
        if (type == QEvent::ShortcutOverride) {
            // Claimed for the key press that follows, ahead of any shortcut.
            event->accept();
            return true;
        }
        // Committed before acting, so a Post or save sees text still being typed in a grid cell.
        commitOpenCellEditors(form);
        // Ctrl+S with any extra modifiers takes the save path when one is given; Ctrl+F4, and
        // Ctrl+S without `save`, go to press.
        if (save && key->key() == Qt::Key_S && (plainModifiers(key->modifiers()) & Qt::ControlModifier))
            save();
        else
            press(navigator, key->key(), key->modifiers());
        return true;
    }
    // Left unaccepted: the focused control does not claim it, so the menu item's shortcut runs.
    return type == QEvent::ShortcutOverride && leavesToMenu(menu, widget, key->key(), key->modifiers());
}

void CatalogMenu::reportRefusedClose(const QString& message) {
    // The message is framed by a fixed preface and a request to fix or cancel, and is shown as an
    // error with only an OK button.
    Services::instance().messageBox(QStringLiteral("The following error occured:\n\n") + message +
                                        QStringLiteral("\n\nPlease fix it or cancel your changes\n"
                                                       "prior to closing this window"),
                                    Services::MessageKind::Error, Services::Button::Ok);
}
