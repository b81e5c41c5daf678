/*
 * Lets the user pick equipment items out of a MAKECHAR data file and add the checked ones to the
 * possessions catalog. LoadDataFile reads the file, puts its titles in the caption and lists each
 * item checked. The items member keeps the read items in list order, so row i of the list and
 * items[i] are the same item. bbAddImportedItemsClick turns the check marks into a parallel list
 * of flags and hands both lists, with the chosen tech level, to McEquipmentImport::add.
 */
#include "exchange/TfrmImportMakeChar.h"

#include "datastore/catalog/TechLevelLines.h"
#include "datastore/platform/Services.h"
#include "exchange/ForeignText.h"
#include "exchange/GaugeProgress.h"
#include "exchange/McEquipmentImport.h"
#include "shell/ColorScheme.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("Import from MAKECHAR");
constexpr int kDefaultTechLevel = 7;

} // namespace

TfrmImportMakeChar::TfrmImportMakeChar(Database& database, QWidget* parent) : QDialog(parent), db(database) {
    setObjectName(QStringLiteral("frmImportMakeChar"));
    setWindowTitle(kCaption);
    auto* layout = new QVBoxLayout(this);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(QStringLiteral("Filename: "), this));
    lblFilename = new QLabel(this);
    lblFilename->setObjectName(QStringLiteral("lblFilename"));
    lblFilename->setTextFormat(Qt::PlainText);
    fileRow->addWidget(lblFilename, 1);
    layout->addLayout(fileRow);
    layout->addWidget(new QLabel(
        QStringLiteral("The following items were found in the file.  Un-check those you do not wish to import."),
        this));

    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    CheckListBox1->setMinimumSize(560, 280);
    layout->addWidget(CheckListBox1, 1);

    auto* bottom = new QHBoxLayout;
    auto* tlLabel = new QLabel(QStringLiteral("Tech Level:"), this);
    bottom->addWidget(tlLabel);
    icTL = new QComboBox(this);
    icTL->setObjectName(QStringLiteral("icTL"));
    icTL->addItems(TechLevelLines::lines());
    icTL->setCurrentIndex(kDefaultTechLevel);
    tlLabel->setBuddy(icTL);
    bottom->addWidget(icTL, 1);
    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    // The gauge is shown only while items are being added.
    Gauge1->hide();
    bottom->addWidget(Gauge1, 1);
    bbAddImportedItems = new QPushButton(QStringLiteral("&Add to Possessions"), this);
    bbAddImportedItems->setObjectName(QStringLiteral("bbAddImportedItems"));
    bbAddImportedItems->setDefault(true);
    bbCancel = new QPushButton(QStringLiteral("Cancel"), this);
    bbCancel->setObjectName(QStringLiteral("bbCancel"));
    bottom->addWidget(bbAddImportedItems);
    bottom->addWidget(bbCancel);
    layout->addLayout(bottom);
    connect(bbAddImportedItems, &QPushButton::clicked, this, &TfrmImportMakeChar::bbAddImportedItemsClick);
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);

    ColorScheme::current().ApplyColorScheme(*this);
}

bool TfrmImportMakeChar::LoadDataFile(const QString& fileName) {
    BusyCursor busy;
    // The label is set before reading, so the window names the file even when reading it fails.
    lblFilename->setText(QDir::toNativeSeparators(fileName));
    McEquipmentReader::DataFile file;
    if (!Services::runShowingErrors([&] { file = McEquipmentReader::LoadDataFile(fileName); }))
        return false;
    // The caption is built from the fixed caption each time, so loading another file replaces the
    // titles instead of adding to them; titles "A" and "B" give "Import from MAKECHAR / A / B".
    QString caption = kCaption;
    for (const QString& title : file.titles)
        caption += QStringLiteral(" / ") + title;
    setWindowTitle(caption);
    items = file.items;
    // The list is cleared so that its rows stay in step with the items just stored.
    CheckListBox1->clear();
    for (const McEquipmentReader::Item& item : items) {
        auto* entry = new QListWidgetItem(item.listText, CheckListBox1);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        entry->setCheckState(Qt::Checked);
    }
    return true;
}

void TfrmImportMakeChar::bbAddImportedItemsClick() {
    // The index is what the question shows; the level that is stored comes from the combo's text
    // through TechLevelLines::levelOf.
    const int techLevel = icTL->currentIndex();
    if (!Services::confirm(QStringLiteral("Import all checked items as TECH LEVEL %1 possessions?").arg(techLevel)))
        return;
    // Both buttons are off while adding, so neither a second import nor a cancel can start midway.
    bbAddImportedItems->setEnabled(false);
    bbCancel->setEnabled(false);
    Gauge1->show();
    QList<bool> checked;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        checked << (CheckListBox1->item(i)->checkState() == Qt::Checked);
    GaugeProgress progress(*Gauge1);
    if (!Services::runShowingErrors([&] {
            McEquipmentImport::add(db, items, checked, TechLevelLines::levelOf(icTL->currentText()), progress,
                                   [](const QString& name, const QString& reason) {
                                       Services::warning(name + QStringLiteral(" was not imported due to an error: ") +
                                                         QStringLiteral("\r\n") + reason);
                                   });
        })) {
        // When the add throws, the window stays open with its buttons back and the gauge hidden,
        // so the user can try again or cancel.
        bbAddImportedItems->setEnabled(true);
        bbCancel->setEnabled(true);
        Gauge1->hide();
        return;
    }
    accept();
}
