/*
 * Builds a modal dialog that shows a list of lines and asks whether to delete every occurrence of
 * an item or replace it with an entry picked in an editable combo. The caller fills it through
 * setLines and setReplacements, runs it, then reads choice() and replacementCode().
 * setReplacements stores each entry's code as the combo item's data, and replacementCode maps the
 * combo's text back to that code. rbDeleteItemClick is bound to both radio buttons and to the
 * combo's text, so the OK button's enabled state follows every change and is the only gate on
 * accepting.
 */
#include "catalogs/TfrmDeleteChoices.h"

#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmDeleteChoices::TfrmDeleteChoices(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDeleteChoices"));
    setWindowTitle(QStringLiteral("Delete Choices"));
    // CustomizeWindowHint with only the title hint leaves the title bar without a close button, so
    // the dialog is left through OK or Cancel.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* layout = new QVBoxLayout(this);
    lblText =
        new QLabel(QStringLiteral("The item you are about to delete is currently in use by the following PCs"), this);
    lblText->setObjectName(QStringLiteral("lblText"));
    lblText->setWordWrap(true);
    layout->addWidget(lblText);

    // Two columns of lines, wrapping from one column into the next.
    lbPCs = new QListWidget(this);
    lbPCs->setObjectName(QStringLiteral("lbPCs"));
    lbPCs->setFlow(QListView::TopToBottom);
    lbPCs->setWrapping(true);
    // Adjust lays the items out again on each resize, so the number of columns follows the list's
    // width.
    lbPCs->setResizeMode(QListView::Adjust);
    lbPCs->setStyleSheet(QStringLiteral("QListWidget { background: white; }"));
    layout->addWidget(lbPCs, 1);

    gbAction = new QGroupBox(QStringLiteral("Action"), this);
    gbAction->setObjectName(QStringLiteral("gbAction"));
    auto* actions = new QVBoxLayout(gbAction);
    rbDeleteItem = new QRadioButton(QStringLiteral("Delete all occurances of Item"), gbAction);
    rbDeleteItem->setObjectName(QStringLiteral("rbDeleteItem"));
    actions->addWidget(rbDeleteItem);
    auto* replaceRow = new QHBoxLayout;
    rbReplaceItem = new QRadioButton(QStringLiteral("Replace Item with this one:"), gbAction);
    rbReplaceItem->setObjectName(QStringLiteral("rbReplaceItem"));
    replaceRow->addWidget(rbReplaceItem);
    icNewChoice = new QComboBox(gbAction);
    icNewChoice->setObjectName(QStringLiteral("icNewChoice"));
    icNewChoice->setEditable(true);
    // Typed text never becomes a new entry, so a typed name counts only when it matches an
    // existing entry.
    icNewChoice->setInsertPolicy(QComboBox::NoInsert);
    icNewChoice->completer()->setCompletionMode(QCompleter::InlineCompletion);
    icNewChoice->setMinimumContentsLength(24);
    replaceRow->addWidget(icNewChoice, 1);
    actions->addLayout(replaceRow);
    layout->addWidget(gbAction);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    bbOk = new QPushButton(QStringLiteral("OK"), this);
    bbOk->setObjectName(QStringLiteral("bbOk"));
    bbOk->setDefault(true);
    // Neither radio button starts checked, so OK stays disabled until a choice is made.
    bbOk->setEnabled(false);
    bbCancel = new QPushButton(QStringLiteral("Cancel"), this);
    bbCancel->setObjectName(QStringLiteral("bbCancel"));
    buttons->addWidget(bbOk);
    buttons->addWidget(bbCancel);
    layout->addLayout(buttons);

    connect(rbDeleteItem, &QRadioButton::clicked, this, &TfrmDeleteChoices::rbDeleteItemClick);
    connect(rbReplaceItem, &QRadioButton::clicked, this, &TfrmDeleteChoices::rbDeleteItemClick);
    // currentTextChanged fires both for typing and for picking from the list, so OK is rechecked
    // on each keystroke.
    connect(icNewChoice, &QComboBox::currentTextChanged, this, &TfrmDeleteChoices::rbDeleteItemClick);
    connect(bbOk, &QPushButton::clicked, this, [this] {
        // Accepts only while OK is enabled, so the enabled state computed by rbDeleteItemClick is
        // the single rule for accepting.
        if (bbOk->isEnabled())
            accept();
    });
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 360);
}

void TfrmDeleteChoices::setLines(const QStringList& lines) {
    lbPCs->clear();
    lbPCs->addItems(lines);
}

void TfrmDeleteChoices::setReplacements(const QList<NamedCode>& entries) {
    replacements = entries;
    icNewChoice->clear();
    for (const NamedCode& entry : entries)
        icNewChoice->addItem(entry.name, entry.code);
    // Clears both the selection and the edit text so no replacement is preselected, then
    // recomputes OK, which stays disabled for "Replace" until a name is entered.
    icNewChoice->setCurrentIndex(-1);
    icNewChoice->setEditText(QString());
    rbDeleteItemClick();
}

// Both radio buttons share gbAction as their parent, so they are mutually exclusive and at most
// one is checked; with neither checked the result is None.
TfrmDeleteChoices::Choice TfrmDeleteChoices::choice() const {
    if (rbDeleteItem->isChecked())
        return Choice::DeleteAll;
    if (rbReplaceItem->isChecked())
        return Choice::Replace;
    return Choice::None;
}

int TfrmDeleteChoices::replacementCode() const {
    const QString text = icNewChoice->currentText().trimmed();
    if (text.isEmpty())
        return -1;
    // The entry picked from the list first (names may repeat), else the first entry of that name.
    const int current = icNewChoice->currentIndex();
    // Example: entries "Axe"(3) and "Axe"(7) with the second picked gives index 1 and code 7;
    // typing "axe" instead leaves no matching current item, and findText with MatchFixedString
    // (exact, case-insensitive) finds index 0 and code 3.
    int index = current >= 0 && icNewChoice->itemText(current).trimmed() == text
                    ? current
                    : icNewChoice->findText(text, Qt::MatchFixedString);
    // Text that matches no entry gives -1, the same value as empty text.
    return index >= 0 ? icNewChoice->itemData(index).toInt() : -1;
}

void TfrmDeleteChoices::rbDeleteItemClick() {
    // "Replace" enables OK only when the text resolves to an entry, because -1 means no entry
    // matched.
    bbOk->setEnabled(rbDeleteItem->isChecked() || (rbReplaceItem->isChecked() && replacementCode() != -1));
}
