/*
 * A modal check list in which the user ticks at least a given number of items that meet a
 * prerequisite of an entry. The setters fill the labels and the list, and those that can change
 * the outcome call updateOk, as does every item change. So OK is enabled only while the checked
 * count reaches numberToPick. PickItems runs the whole sequence on a stack dialog and returns the
 * checked row indexes.
 */
#include "model/ui/TfrmPreRequisites.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmPreRequisites::TfrmPreRequisites(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPreRequisites"));
    setWindowTitle(QStringLiteral("Pre-Requisites..."));

    auto* pleasePick = new QLabel(QStringLiteral("Please pick "), this);
    lblNumToPick = new QLabel(this);
    lblNumToPick->setObjectName(QStringLiteral("lblNumToPick"));
    auto* fromList = new QLabel(QStringLiteral("item(s) from this list to meet the appropriate"), this);
    auto* preReqsFor = new QLabel(QStringLiteral("pre-requisites for:"), this);
    lblItemName = new QLabel(this);
    lblItemName->setObjectName(QStringLiteral("lblItemName"));
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    bbOk = new QPushButton(QStringLiteral("OK"), this);
    bbOk->setObjectName(QStringLiteral("bbOk"));
    bbOk->setDefault(true);
    bbCancel = new QPushButton(QStringLiteral("Cancel"), this);
    bbCancel->setObjectName(QStringLiteral("bbCancel"));

    auto* numberLine = new QHBoxLayout;
    numberLine->addWidget(pleasePick);
    numberLine->addWidget(lblNumToPick);
    numberLine->addWidget(fromList);
    numberLine->addStretch();
    auto* nameLine = new QHBoxLayout;
    nameLine->addWidget(preReqsFor);
    nameLine->addWidget(lblItemName);
    nameLine->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbOk);
    buttons->addWidget(bbCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(numberLine);
    layout->addLayout(nameLine);
    layout->addWidget(CheckListBox1);
    layout->addLayout(buttons);

    connect(bbOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    // itemChanged fires for any change to an item, checking and unchecking included, so OK is
    // judged again on every toggle.
    connect(CheckListBox1, &QListWidget::itemChanged, this, [this] { updateOk(); });
    // Going through the setter shows the default of 1 in the label and leaves OK disabled on the
    // empty list.
    SetNumberToPick(1);
}

void TfrmPreRequisites::SetNumberToPick(int number) {
    numberToPick = number;
    lblNumToPick->setText(QString::number(number));
    updateOk();
}

void TfrmPreRequisites::SetItemName(const QString& name) {
    lblItemName->setText(name);
}

void TfrmPreRequisites::SetItems(const QStringList& items) {
    CheckListBox1->clear();
    for (const QString& text : items) {
        // The item joins the list as it is made, so its setCheckState already fires itemChanged.
        auto* item = new QListWidgetItem(text, CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    updateOk();
}

QList<int> TfrmPreRequisites::CheckedItems() const {
    QList<int> checked;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        if (CheckListBox1->item(i)->checkState() == Qt::Checked)
            checked << i;
    return checked;
}

void TfrmPreRequisites::updateOk() {
    // More checks than needed still enable OK: with 2 to pick, 3 checked enables it and 1 does
    // not. A number of 0 or less enables it with nothing checked.
    bbOk->setEnabled(CheckedItems().size() >= numberToPick);
}

QList<int> TfrmPreRequisites::PickItems(const QString& entryName, const QStringList& items, int numberToPick,
                                        QWidget* parent) {
    TfrmPreRequisites dialog(parent);
    // The number is set before the items; the order does not change the outcome, since SetItems
    // judges OK again.
    dialog.SetNumberToPick(numberToPick);
    dialog.SetItemName(entryName);
    dialog.SetItems(items);
    // Rejecting gives an empty list, the same result as accepting with nothing checked, which OK
    // allows only for a number to pick of 0 or less.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.CheckedItems();
}
