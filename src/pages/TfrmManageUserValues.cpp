/*
 * A modal dialog for editing "name=value" lines: each line becomes a checkable list item, and only
 * the value after "=" can be changed. Execute creates the dialog on the stack, fills it with
 * SetLines and runs it. It then uses TakeResult, which copies Lines() back to the caller only when
 * the dialog was accepted. Every edit goes through ChangeSelectedValue, whether it comes from a
 * double click, from F12 caught by the filter on child widgets, or from F12 released on the dialog
 * itself. The destructor saves the window placement, so the placement is stored when Execute
 * returns.
 */
#include "pages/TfrmManageUserValues.h"

#include "datastore/platform/AppPaths.h"
#include "datastore/platform/Choosers.h"
#include "datastore/ui/FormPlacement.h"
#include "pages/DialogParts.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

TfrmManageUserValues::TfrmManageUserValues(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmManageUserValues"));
    setWindowTitle(QStringLiteral("Manage User Values"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* header = new QLabel(QStringLiteral("Double-click or use F12 to modify"), this);
    header->setObjectName(QStringLiteral("pnlHeader"));
    header->setAlignment(Qt::AlignCenter);
    header->setFrameShape(QFrame::StyledPanel);

    rclUserValues = new QListWidget(this);
    rclUserValues->setObjectName(QStringLiteral("rclUserValues"));
    // ChangeSelectedValue checks the item itself, so a double click on a disabled or unselected
    // line does nothing.
    connect(rclUserValues, &QListWidget::itemDoubleClicked, this, [this] { ChangeSelectedValue(); });

    QDialogButtonBox* buttons = OkCancelHelpButtons(*this, QStringLiteral("Help"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(rclUserValues);
    layout->addWidget(buttons);
    resize(360, 400);

    // The dialog sees F12 before whichever control has the focus.
    watchKeys(this);

    CentreOnScreen(*this);
    RestoreFormPlacement(IniBasePath, this);
}

TfrmManageUserValues::~TfrmManageUserValues() {
    SaveFormPlacement(IniBasePath, this);
}

// findChildren searches recursively, so every widget under the dialog at this moment gets the
// filter. Widgets added after the constructor are not watched.
void TfrmManageUserValues::watchKeys(QWidget* widget) {
    for (QWidget* child : widget->findChildren<QWidget*>())
        child->installEventFilter(this);
}

// Any items already in the list are removed first. Every line is selectable and checkable, but it
// gets ItemIsEnabled only when line.enabled is set, so a disabled line can be neither checked nor
// edited.
void TfrmManageUserValues::SetLines(const QList<UserValueLine>& lines) {
    rclUserValues->clear();
    for (const UserValueLine& line : lines) {
        auto* item = new QListWidgetItem(line.text, rclUserValues);
        Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
        if (line.enabled)
            flags |= Qt::ItemIsEnabled;
        item->setFlags(flags);
        item->setCheckState(line.checked ? Qt::Checked : Qt::Unchecked);
    }
}

// Reads the items back in list order, with the same three fields SetLines takes, so loading lines
// and reading them back gives the same lines.
QList<UserValueLine> TfrmManageUserValues::Lines() const {
    QList<UserValueLine> lines;
    for (int i = 0; i < rclUserValues->count(); ++i) {
        const QListWidgetItem* item = rclUserValues->item(i);
        lines.append({item->text(), item->checkState() == Qt::Checked, bool(item->flags() & Qt::ItemIsEnabled)});
    }
    return lines;
}

void TfrmManageUserValues::ChangeSelectedValue() {
    QListWidgetItem* item = rclUserValues->currentItem();
    // This returns when there is no current item, when the current item was deselected, or when
    // the item is disabled.
    if (!item || !item->isSelected() || !(item->flags() & Qt::ItemIsEnabled))
        return;
    const QString text = item->text();
    // The text splits at the first "=". "Allies=5" gives name "Allies" and value "5"; "a=b=c"
    // gives "a" and "b=c". Text with no "=" keeps the whole text as the name and starts with an
    // empty value, so a confirmed answer "3" turns it into "text=3".
    const qsizetype equals = text.indexOf(u'=');
    const QString name = equals < 0 ? text : text.left(equals);
    QString value = equals < 0 ? QString() : text.mid(equals + 1);
    // The current value is the default in the prompt. The item text changes only when inputText
    // returns true.
    if (Choosers::instance().inputText(QStringLiteral("Change base cost"), QStringLiteral("Enter new cost"), value))
        item->setText(name + u'=' + value);
}

bool TfrmManageUserValues::Execute(QList<UserValueLine>& lines, QWidget* parent) {
    TfrmManageUserValues dialog(parent);
    dialog.SetLines(lines);
    // The return value of exec is not used; TakeResult reads result() instead.
    dialog.exec();
    return dialog.TakeResult(lines);
}

bool TfrmManageUserValues::TakeResult(QList<UserValueLine>& lines) const {
    if (result() != QDialog::Accepted)
        return false;
    lines = Lines();
    return true;
}

// F12 is handled on release. Its key press is swallowed as well, so the focused child never sees
// F12. Every other event goes to the base filter.
bool TfrmManageUserValues::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F12) {
        ChangeSelectedValue();
        return true;
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F12)
        return true;
    return QDialog::eventFilter(watched, event);
}

// Handles F12 when the dialog itself gets the key release. Accepting the event keeps it from
// reaching the parent widget.
void TfrmManageUserValues::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F12) {
        ChangeSelectedValue();
        event->accept();
        return;
    }
    QDialog::keyReleaseEvent(event);
}
