/*
 * A row of tool buttons that drives a RecordSet. The constructor builds one button per Button
 * value, in enum order, so that `buttons` and `kLooks` can both be indexed by the enum. Every
 * press goes through press(): it checks the button is enabled, runs the before-action hook, asks
 * for confirmation on Delete, then calls run(). Once a record set is attached the navigator is
 * registered as its listener, and updateButtons() recomputes every button's enabled state from the
 * set after each action and each reported change.
 */
#include "datastore/ui/RecordNavigator.h"

#include "datastore/platform/Services.h"
#include "datastore/platform/SilentAbort.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/RecordSet.h"
#include "datastore/sql/TableCursor.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace {

// One entry of kLooks: the button's object name, its face text (UTF-8) and its tooltip.
struct ButtonLook {
    const char* name;
    const char* glyph;
    const char* hint;
};

// Object names, faces and hints, by Button.
const ButtonLook kLooks[] = {
    {"nbFirst", "|\u25C0", "First record"}, {"nbPrior", "\u25C0", "Prior record"},
    {"nbNext", "\u25B6", "Next record"},    {"nbLast", "\u25B6|", "Last record"},
    {"nbInsert", "+", "Insert record"},     {"nbDelete", "\u2212", "Delete record"},
    {"nbEdit", "\u25B2", "Edit record"},    {"nbPost", "\u2714", "Post edit"},
    {"nbCancel", "\u2716", "Cancel edit"},  {"nbRefresh", "\u21BB", "Refresh data"},
};

} // namespace

// The order here is the enum order, which the constructor relies on to build `buttons` and read
// `kLooks` by enum value.
QList<RecordNavigator::Button> RecordNavigator::allButtons() {
    return {First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh};
}

QList<RecordNavigator::Button> RecordNavigator::editingButtons() {
    return {First, Prior, Next, Last, Insert, Delete, Post, Cancel};
}

// Every button is created, even the hidden ones, so button() and isButtonEnabled() work for any
// Button whatever `shown` holds.
RecordNavigator::RecordNavigator(const QList<Button>& shown, QWidget* parent) : QWidget(parent), shownButtons(shown) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    for (Button which : allButtons()) {
        const ButtonLook& look = kLooks[which];
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(look.name));
        b->setText(QString::fromUtf8(look.glyph));
        b->setToolTip(QString::fromLatin1(look.hint));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setVisible(shown.contains(which));
        // The click goes through press(), so clicks and programmatic presses follow the same
        // checks.
        connect(b, &QToolButton::clicked, this, [this, which] { press(which); });
        layout->addWidget(b);
        buttons << b;
    }
    updateButtons();
}

// Unregisters from the set so it never calls back into a destroyed navigator.
RecordNavigator::~RecordNavigator() {
    if (set)
        set->removeListener(this);
}

// Leaves the old set's listeners before joining the new one, so only one set ever notifies this
// navigator.
void RecordNavigator::setRecordSet(RecordSet* recordSet) {
    if (set)
        set->removeListener(this);
    set = recordSet;
    if (set)
        set->addListener(this);
    updateButtons();
}

QToolButton* RecordNavigator::button(Button which) const {
    // value() returns nullptr for an index with no button.
    return buttons.value(which);
}

bool RecordNavigator::isShown(Button which) const {
    return shownButtons.contains(which);
}

// Worked example: with count 5 and recNo 3, row is 2 and lastRow is 4, so all four move buttons
// are enabled. While inserting with count 5, row and lastRow are both 5, so Next and Last are off
// and First and Prior stay on.
bool RecordNavigator::isButtonEnabled(Button which) const {
    if (!isEnabled() || !set || !set->isOpen())
        return false;
    const bool editing = set->isEditing();
    const bool inserting = set->state() == RecordSet::State::Insert;
    const int count = set->recordCount();
    // While inserting, the new row counts as the last one.
    const int row = inserting ? count : set->recNo() - 1;
    const int lastRow = inserting ? count : count - 1;
    const bool canModify = !set->isReadOnly();
    switch (which) {
    case First:
    case Prior:
        return row > 0;
    case Next:
    case Last:
        return row >= 0 && row < lastRow;
    case Insert:
        return canModify;
    case Delete:
        return canModify && (count > 0 || inserting);
    case Edit:
        return canModify && !editing && count > 0;
    case Post:
    case Cancel:
        return editing;
    case Refresh:
        return true;
    }
    return false;
}

void RecordNavigator::updateButtons() {
    for (Button which : allButtons())
        buttons[which]->setEnabled(isButtonEnabled(which));
    Q_EMIT buttonsChanged();
}

// Every path that returns after the enabled check calls updateButtons(), so a refused, cancelled
// or failed action still leaves the buttons matching the set's current state.
bool RecordNavigator::press(Button which) {
    if (!isButtonEnabled(which))
        return false;
    if (beforeAction && !beforeAction(which)) {
        updateButtons();
        return false;
    }
    try {
        if (which == Delete && confirmDelete &&
            Services::instance().messageBox(QStringLiteral("Delete record?"), Services::MessageKind::Confirmation,
                                            Services::Buttons(Services::Button::Ok) | Services::Button::Cancel) !=
                Services::Button::Ok) {
            updateButtons();
            return false;
        }
        run(which);
    } catch (const DatabaseError& e) {
        updateButtons();
        Services::error(e.message());
        return false;
    } catch (const SilentAbort&) {
        // The user declined a question of the record events: nothing to show.
        updateButtons();
        return false;
    }
    updateButtons();
    Q_EMIT actionDone(which);
    return true;
}

void RecordNavigator::run(Button which) {
    switch (which) {
    case First:
        set->first();
        break;
    case Prior:
        set->prior();
        break;
    case Next:
        set->next();
        break;
    case Last:
        set->last();
        break;
    case Insert:
        set->insert();
        break;
    case Delete:
        set->deleteRecord();
        break;
    case Edit:
        set->edit();
        break;
    case Post:
        set->post();
        break;
    case Cancel:
        set->cancel();
        break;
    case Refresh:
        // Only a TableCursor can refresh; for any other set Refresh does nothing, yet press()
        // still reports success.
        if (auto* cursor = dynamic_cast<TableCursor*>(set))
            cursor->refresh();
        break;
    }
}
