/*
 * Lists the books of the Sources table as checkable items and hands the codes of the checked ones
 * to TfrmExportingBooks. The constructor builds and wires the widgets, then fills the list through
 * FormCreate. Each change of a check re-evaluates whether Export is enabled, and Export looks up
 * each checked code in the table again before writing. An export does not close the dialog.
 */
#include "exchange/TfrmExportBooks.h"

#include "datastore/platform/Services.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/SqlSyntax.h"
#include "exchange/TfrmExportingBooks.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

TfrmExportBooks::TfrmExportBooks(Database& database, QWidget* parent) : QDialog(parent), db(database) {
    setWindowTitle(QStringLiteral("Export Books"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Select  those books which you wish to export:"), this));
    chkSources = new QListWidget(this);
    chkSources->setObjectName(QStringLiteral("chkSources"));
    layout->addWidget(chkSources);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    bbExport = new QPushButton(QStringLiteral("Export"), this);
    bbExport->setObjectName(QStringLiteral("bbExport"));
    bbExport->setEnabled(false);
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    buttons->addWidget(bbExport);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);
    connect(chkSources, &QListWidget::itemChanged, this, &TfrmExportBooks::chkSourcesChange);
    connect(bbExport, &QPushButton::clicked, this, &TfrmExportBooks::bbExportClick);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // Called after the connections are made; the signal blocker in FormCreate keeps the filling
    // from reaching chkSourcesChange.
    FormCreate(db);
}

void TfrmExportBooks::FormCreate(const Database& db) {
    // Without the blocker, every item added and every setCheckState would emit itemChanged and
    // rerun chkSourcesChange while the list is half built.
    const QSignalBlocker quiet(chkSources);
    chkSources->clear();
    QSqlQuery rows = db.select(QStringLiteral("SELECT Code, Name FROM ") +
                               SqlSyntax::quote(db.storedTableName(QStringLiteral("Sources"))) +
                               QStringLiteral(" ORDER BY Name COLLATE NOCASE, Code"));
    while (rows.next()) {
        auto* item = new QListWidgetItem(rows.value(1).toString(), chkSources);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(Qt::UserRole, rows.value(0));
    }
    bbExport->setEnabled(false);
}

void TfrmExportBooks::chkSourcesChange() {
    bool any = false;
    // The loop stops at the first checked item.
    for (int i = 0; i < chkSources->count() && !any; ++i)
        any = chkSources->item(i)->checkState() == Qt::Checked;
    bbExport->setEnabled(any);
}

QStringList TfrmExportBooks::checkedCodes(const Database& db, QString* error) const {
    QStringList codes;
    for (int i = 0; i < chkSources->count(); ++i) {
        const QListWidgetItem* item = chkSources->item(i);
        if (item->checkState() != Qt::Checked)
            continue;
        // Each item carries its own code, so two books of one name export the one checked; a row deleted
        // meanwhile stops the export.
        const QVariant code = item->data(Qt::UserRole);
        const QVariant found = db.scalar(QStringLiteral("SELECT Code FROM ") +
                                             SqlSyntax::quote(db.storedTableName(QStringLiteral("Sources"))) +
                                             QStringLiteral(" WHERE Code = ?"),
                                         {code});
        // A null result is taken to mean the book is no longer stored.
        if (found.isNull()) {
            if (error)
                *error = QStringLiteral("Could not find code for source [") + item->text() + QStringLiteral("]");
            // The first missing book empties the whole result, so no package is written even when
            // other checked books were found.
            return {};
        }
        codes << QString::number(found.toLongLong());
    }
    return codes;
}

void TfrmExportBooks::bbExportClick() {
    QString error;
    const QStringList codes = checkedCodes(db, &error);
    // The error is tested before the emptiness of the list, because a missing book also yields an
    // empty list.
    if (!error.isEmpty()) {
        Services::instance().messageBox(error, Services::MessageKind::Error, Services::Button::Ok);
        return;
    }
    if (codes.isEmpty())
        return;
    // The writer lives only for this call; the dialog stays open for further exports.
    TfrmExportingBooks writer(db, this);
    writer.ExportBooks(codes);
}
