/*
 * A modal chooser with a message, a list of prerequisite groups and OK and Cancel buttons. OK
 * follows the list selection through updateOk, which runs at construction, after each selection
 * change and after SetChoice. PickOptionalPreReqGroup makes the dialog on the stack, fills it,
 * runs it and turns its result into a row index or -1.
 */
#include "model/ui/TfrmPickOptionalPreReqs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmPickOptionalPreReqs::TfrmPickOptionalPreReqs(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPickOptionalPreReqs"));
    setWindowTitle(QStringLiteral("Pick Optional Pre-requisites"));

    lblPickMsg = new QLabel(this);
    lblPickMsg->setObjectName(QStringLiteral("lblPickMsg"));
    lblPickMsg->setWordWrap(true);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    bbOk = new QPushButton(QStringLiteral("OK"), this);
    bbOk->setObjectName(QStringLiteral("bbOk"));
    bbOk->setDefault(true);
    bbCancel = new QPushButton(QStringLiteral("Cancel"), this);
    bbCancel->setObjectName(QStringLiteral("bbCancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbOk);
    buttons->addWidget(bbCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblPickMsg);
    layout->addWidget(ListBox1);
    layout->addLayout(buttons);

    connect(bbOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    // OK is re-checked on each selection change, including the one clear() causes when the list is
    // refilled.
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] { updateOk(); });
    // With an empty list nothing is selected, so OK starts disabled.
    updateOk();
}

void TfrmPickOptionalPreReqs::SetChoice(const QString& entryName, const QStringList& groups) {
    lblPickMsg->setText(
        QStringLiteral("Please pick one group of pre-requisites for %1 from the following ones:").arg(entryName));
    ListBox1->clear();
    ListBox1->addItems(groups);
    // Clearing both the selection and the current row means no group starts chosen, so the user
    // must pick one before OK is enabled.
    ListBox1->clearSelection();
    ListBox1->setCurrentRow(-1);
    updateOk();
}

int TfrmPickOptionalPreReqs::SelectedIndex() const {
    const auto selected = ListBox1->selectedItems();
    // Goes by the selection, not the current row, so a focused but unselected row counts as no
    // choice.
    return selected.isEmpty() ? -1 : ListBox1->row(selected.first());
}

void TfrmPickOptionalPreReqs::updateOk() {
    bbOk->setEnabled(SelectedIndex() >= 0);
}

int PickOptionalPreReqGroup(const QString& entryName, const QStringList& groups, QWidget* parent) {
    TfrmPickOptionalPreReqs dialog(parent);
    dialog.SetChoice(entryName, groups);
    // Cancel, Escape or closing the window all reject and give -1, even while a row is selected.
    return dialog.exec() == QDialog::Accepted ? dialog.SelectedIndex() : -1;
}
