/*
 * Asks, modally, what to do with an imported item whose name clashes with stored data. The three
 * radio buttons sit in a button group whose ids are their positions 0 to 2, and ConflictAsker
 * values are used directly as those ids. setConflict fills in the text, picks the preselected
 * choice and clears the All flag. answer reads the checked id together with that flag.
 * ImportActionAsker builds a fresh dialog for each question.
 */
#include "exchange/TfrmImportAction.h"

#include "exchange/PackageReader.h"
#include "shell/ColorScheme.h"
#include "shell/TfrmHelp.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// %1 receives the item text after PackageReader::printable.
const QString kConflictFormat = QStringLiteral(
    "An item of the same name (%1) has been found in both the import data and the existing data.");

} // namespace

TfrmImportAction::TfrmImportAction(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmImportAction"));
    setWindowTitle(QStringLiteral("Import item with same name already exists"));
    auto* layout = new QVBoxLayout(this);

    lblConflict = new QLabel(this);
    lblConflict->setObjectName(QStringLiteral("lblConflict"));
    // Package text is someone else's: never rendered as rich text.
    lblConflict->setTextFormat(Qt::PlainText);
    lblConflict->setWordWrap(true);
    layout->addWidget(lblConflict);

    rgImportAction = new QGroupBox(QStringLiteral("Would you like to:"), this);
    rgImportAction->setObjectName(QStringLiteral("rgImportAction"));
    auto* groupLayout = new QVBoxLayout(rgImportAction);
    choices = new QButtonGroup(this);
    const QStringList items = {QStringLiteral("Replace the existing item with the new one being imported?"),
                               QStringLiteral("Keep the existing item and ignore the one being imported?"),
                               QStringLiteral("Add the one being imported as a new item, keeping the existing one as "
                                              "well?")};
    for (int i = 0; i < items.size(); ++i) {
        auto* item = new QRadioButton(items[i], rgImportAction);
        item->setObjectName(QStringLiteral("rgImportActionItem%1").arg(i));
        // The button's position becomes its id, which answer returns as the choice.
        choices->addButton(item, i);
        groupLayout->addWidget(item);
    }
    choices->button(ConflictAsker::Add)->setChecked(true);
    layout->addWidget(rgImportAction);

    auto* buttons = new QDialogButtonBox(this);
    btnOK = buttons->addButton(QDialogButtonBox::Ok);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnAll = buttons->addButton(QDialogButtonBox::YesToAll);
    btnAll->setText(QStringLiteral("&All"));
    btnAll->setObjectName(QStringLiteral("btnAll"));
    btnHelp = buttons->addButton(QDialogButtonBox::Help);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    connect(btnHelp, &QPushButton::clicked, this, [this] { TfrmHelp::ShowWindowHelp(*this); });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    // All sets the flag before accepting, so answer reports it. setConflict clears the flag again
    // for each new question.
    connect(btnAll, &QPushButton::clicked, this, [this] {
        all = true;
        accept();
    });
    layout->addWidget(buttons);
    btnOK->setDefault(true);
    // Fills the label with an empty name and selects Add, so the dialog has text and a choice even
    // before setConflict is called.
    setConflict(QString(), ConflictAsker::Add);

    ColorScheme::current().ApplyColorScheme(*this);
}

void TfrmImportAction::setConflict(const QString& itemText, int preselected) {
    lblConflict->setText(kConflictFormat.arg(PackageReader::printable(itemText)));
    // An id that matches no button leaves the current choice checked.
    if (QAbstractButton* item = choices->button(preselected))
        item->setChecked(true);
    all = false;
}

ConflictAsker::Answer TfrmImportAction::answer() const {
    // checkedId is -1 when no button is checked, and that case is answered as Add.
    return {choices->checkedId() < 0 ? int(ConflictAsker::Add) : choices->checkedId(), all};
}

// The result of exec is ignored, so closing or Escape still returns the checked choice. The All
// flag is true only when All was clicked.
ConflictAsker::Answer ImportActionAsker::ask(const QString& itemText, int preselected) {
    TfrmImportAction dialog(parent);
    dialog.setConflict(itemText, preselected);
    // Closing the window answers the selected item like OK.
    dialog.exec();
    return dialog.answer();
}
