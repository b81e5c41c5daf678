/*
 * Fills a combo with every setting's name from the settings table and keeps setting_id as each
 * item's data. It preselects the entry that matches CurrentSettingName in any letter case, else
 * the first, and shows that setting's description below. Each change of selection runs
 * cboSettingChange, which looks up the description by the stored id. ChosenName gives the visible
 * text once the dialog is accepted.
 */
#include "catalogs/TfrmSelectSetting.h"

#include "datastore/SettingSelection.h"
#include "datastore/sql/Database.h"
#include "pages/DialogParts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {

// The table name is quoted as an SQL identifier, so it is matched exactly as written, capital
// letter included.
const QString kSettingsTable = QStringLiteral("\"Settings\"");

} // namespace

TfrmSelectSetting::TfrmSelectSetting(const Database& settingsList, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      db(settingsList) {
    setObjectName(QStringLiteral("frmSelectSetting"));
    setWindowTitle(QStringLiteral("Select Setting"));

    cboSetting = new QComboBox(this);
    cboSetting->setObjectName(QStringLiteral("cboSetting"));
    cboSetting->setMinimumContentsLength(24);
    lblDescription = new QLabel(this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setWordWrap(true);
    lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblDescription->setMinimumHeight(fontMetrics().lineSpacing() * 4);
    btnSelect = new QPushButton(QStringLiteral("Select"), this);
    btnSelect->setObjectName(QStringLiteral("btnSelect"));
    btnSelect->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnSelect, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSelect);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cboSetting);
    layout->addWidget(lblDescription, 1);
    layout->addLayout(buttons);

    // Every row in the list's order, the setting id kept with its name.
    QSqlQuery rows = db.select(QStringLiteral("SELECT \"setting_id\", \"name\" FROM ") + kSettingsTable +
                               QStringLiteral(" ORDER BY \"setting_id\""));
    // value(1) is the name shown; value(0) is the id, stored as the item's data for the
    // description lookup.
    while (rows.next())
        cboSetting->addItem(rows.value(1).toString(), rows.value(0));
    // With no match, chosen stays 0. For example, items "Fantasy" and "Modern" with
    // CurrentSettingName "modern" give index 1.
    int chosen = 0;
    for (int i = 0; i < cboSetting->count(); ++i)
        if (QString::compare(cboSetting->itemText(i), CurrentSettingName, Qt::CaseInsensitive) == 0) {
            chosen = i;
            break;
        }
    // An empty table leaves the index at -1, so currentData is invalid and the description is
    // cleared.
    cboSetting->setCurrentIndex(cboSetting->count() > 0 ? chosen : -1);
    // This call is made directly, before the signal is connected, so the first description appears
    // once and setCurrentIndex above does not trigger a second lookup.
    cboSettingChange();
    connect(cboSetting, &QComboBox::currentIndexChanged, this, &TfrmSelectSetting::cboSettingChange);

    resize(sizeHint().expandedTo(QSize(360, 180)));
    CentreOnScreen(*this);
}

QString TfrmSelectSetting::ChosenName() const {
    return cboSetting->currentText();
}

void TfrmSelectSetting::cboSettingChange() {
    const QVariant id = cboSetting->currentData();
    // The id is invalid when the combo is empty or has no current item.
    if (!id.isValid()) {
        lblDescription->clear();
        return;
    }
    QSqlQuery row = db.select(QStringLiteral("SELECT \"description\" FROM ") + kSettingsTable +
                                  QStringLiteral(" WHERE \"setting_id\" = ?"),
                              {id});
    // No row for the id means the setting no longer exists in the table, although it was listed
    // when the dialog was built.
    lblDescription->setText(row.next() ? row.value(0).toString()
                                       : QStringLiteral("<<error>>\nSetting information not found!"));
}
