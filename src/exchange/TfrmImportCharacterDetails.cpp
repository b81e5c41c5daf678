/*
 * Asks for the tech level and society literacy of an imported character in a small modal dialog.
 * The constructor builds the two combos and the OK button, then FormCreate preselects their
 * defaults. Ask creates the dialog on the stack, runs it and reads back the index of each combo.
 */
#include "exchange/TfrmImportCharacterDetails.h"

#include "datastore/catalog/TechLevelLines.h"
#include "shell/ColorScheme.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// An index into the tech level combo, whose items come from TechLevelLines::lines(); it is not a
// level read from the item's text.
constexpr int kDefaultTechLevel = 7;
// Index of "Literate Society", the third of the three literacy items, which are added in the order
// 0 to 2.
constexpr int kLiterateSociety = 2;

} // namespace

TfrmImportCharacterDetails::TfrmImportCharacterDetails(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmImportCharacterDetails"));
    setWindowTitle(QStringLiteral("DPX Import Character Details"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Please select TL and society literacy level:"), this));

    auto* grid = new QGridLayout;
    auto* tlLabel = new QLabel(QStringLiteral("TL:"), this);
    icTL = new QComboBox(this);
    icTL->setObjectName(QStringLiteral("icTL"));
    icTL->addItems(TechLevelLines::lines());
    tlLabel->setBuddy(icTL);
    grid->addWidget(tlLabel, 0, 0);
    grid->addWidget(icTL, 0, 1);
    icLiteracy = new QComboBox(this);
    icLiteracy->setObjectName(QStringLiteral("icLiteracy"));
    icLiteracy->addItems({QStringLiteral("Illiterate Society"), QStringLiteral("Semi-literate Society"),
                          QStringLiteral("Literate Society")});
    grid->addWidget(icLiteracy, 1, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    buttons->addWidget(btnOK);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

    // setCurrentIndex needs the items to be in place, so the defaults are set only after both
    // combos are filled.
    FormCreate();
    ColorScheme::current().ApplyColorScheme(*this);
}

void TfrmImportCharacterDetails::FormCreate() {
    icTL->setCurrentIndex(kDefaultTechLevel);
    icLiteracy->setCurrentIndex(kLiterateSociety);
}

void TfrmImportCharacterDetails::Ask(QWidget* parent, int& techLevel, int& literacy) {
    TfrmImportCharacterDetails dialog(parent);
    dialog.exec();
    // The indexes are the results: for the literacy combo, 0 is illiterate, 1 semi-literate and 2
    // literate.
    techLevel = dialog.icTL->currentIndex();
    literacy = dialog.icLiteracy->currentIndex();
}
