/*
 * Shows six catalog checkboxes, keeps them consistent after every click, and passes the checked
 * set to TfrmExportingCatalogs. cbClick forces and locks the boxes that other boxes depend on, and
 * enables Export when any box is checked. bbExportClick closes the dialog with accept or reject,
 * depending on the result of the export.
 */
#include "exchange/TfrmExportCatalogs.h"

#include "exchange/TfrmExportingCatalogs.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmExportCatalogs::TfrmExportCatalogs(Database& database, QWidget* parent) : QDialog(parent), db(database) {
    setWindowTitle(QStringLiteral("Export Catalogs"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Select Catalogs to be exported"), this));
    const auto box = [&](const char* name, const QString& caption) {
        auto* check = new QCheckBox(caption, this);
        check->setObjectName(QString::fromLatin1(name));
        layout->addWidget(check);
        // clicked is emitted only for the user's clicks, not for setChecked, so the boxes cbClick
        // forces do not run it again.
        connect(check, &QCheckBox::clicked, this, &TfrmExportCatalogs::cbClick);
        return check;
    };
    cbSkills = box("cbSkills", QStringLiteral("Skills"));
    cbAdvDisad = box("cbAdvDisad", QStringLiteral("Advantages/Disadvantages"));
    cbEnhLimits = box("cbEnhLimits", QStringLiteral("Enhancements/Limitations"));
    cbPossessions = box("cbPossessions", QStringLiteral("Armors/Weapons/Possessions"));
    cbSources = box("cbSources", QStringLiteral("Sources"));
    cbQuirks = box("cbQuirks", QStringLiteral("Quirks"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    bbExport = new QPushButton(QStringLiteral("Export"), this);
    bbExport->setObjectName(QStringLiteral("bbExport"));
    bbExport->setEnabled(false);
    bbExport->setDefault(true);
    bbCancel = new QPushButton(QStringLiteral("Cancel"), this);
    bbCancel->setObjectName(QStringLiteral("bbCancel"));
    buttons->addWidget(bbExport);
    buttons->addWidget(bbCancel);
    layout->addLayout(buttons);
    connect(bbExport, &QPushButton::clicked, this, &TfrmExportCatalogs::bbExportClick);
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmExportCatalogs::cbClick() {
    // Unchecking Possessions re-enables Skills but leaves it checked.
    if (cbPossessions->isChecked()) {
        cbSkills->setChecked(true);
        cbSkills->setEnabled(false);
    } else {
        cbSkills->setEnabled(true);
    }
    // Skills is forced first, so checking Possessions alone also forces and locks Sources.
    if (cbSkills->isChecked() || cbAdvDisad->isChecked() || cbEnhLimits->isChecked() || cbPossessions->isChecked()) {
        cbSources->setChecked(true);
        cbSources->setEnabled(false);
    } else {
        cbSources->setEnabled(true);
    }
    bool any = false;
    // Any checked box enables Export, so Quirks alone is enough.
    for (const bool flag : chosen())
        any = any || flag;
    bbExport->setEnabled(any);
}

CatalogPackageExport::Choice TfrmExportCatalogs::chosen() const {
    // The boxes are listed in the order Skills, Advantages/Disadvantages,
    // Enhancements/Limitations, Possessions, Sources, Quirks.
    return {cbSkills->isChecked(),      cbAdvDisad->isChecked(), cbEnhLimits->isChecked(),
            cbPossessions->isChecked(), cbSources->isChecked(),  cbQuirks->isChecked()};
}

void TfrmExportCatalogs::bbExportClick() {
    TfrmExportingCatalogs writer(db, this);
    const bool done = writer.ExportCatalogs(chosen());
    // A failed export still closes the dialog, with reject.
    done ? accept() : reject();
}
