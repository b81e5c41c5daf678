/*
 * Shows a modal list of checkable groups with OK and Cancel. setGroups fills it from name/code
 * pairs and ticks the given codes; after the dialog closes, tickedCodes reads the codes back from
 * the item data. Each code travels with its item under Qt::UserRole, so both methods must keep
 * using that role.
 */
#include "catalogs/TfrmSelectGroups.h"

#include "shell/ColorScheme.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSelectGroups::TfrmSelectGroups(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSelectGroups"));
    setWindowTitle(QStringLiteral("Select/Deselect Groups"));
    auto* layout = new QVBoxLayout(this);
    clbGroups = new QListWidget(this);
    clbGroups->setObjectName(QStringLiteral("clbGroups"));
    layout->addWidget(clbGroups, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    bbOk = new QPushButton(QStringLiteral("OK"), this);
    bbOk->setObjectName(QStringLiteral("bbOk"));
    bbOk->setDefault(true);
    bbCancel = new QPushButton(QStringLiteral("Cancel"), this);
    bbCancel->setObjectName(QStringLiteral("bbCancel"));
    buttons->addWidget(bbOk);
    buttons->addWidget(bbCancel);
    layout->addLayout(buttons);
    connect(bbOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(360, 320);
    ColorScheme::current().ApplyColorScheme(*this);
}

// The list is cleared first, so a second call replaces the items instead of adding to them. A code
// in `ticked` that no group carries is ignored.
void TfrmSelectGroups::setGroups(const QList<NamedCode>& groups, const QSet<int>& ticked) {
    clbGroups->clear();
    for (const NamedCode& group : groups) {
        auto* item = new QListWidgetItem(group.name, clbGroups);
        item->setData(Qt::UserRole, group.code);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(ticked.contains(group.code) ? Qt::Checked : Qt::Unchecked);
    }
}

// Rows are walked top to bottom, so two ticked groups with the same code give that code twice.
QList<int> TfrmSelectGroups::tickedCodes() const {
    QList<int> codes;
    for (int i = 0; i < clbGroups->count(); ++i)
        if (clbGroups->item(i)->checkState() == Qt::Checked)
            codes << clbGroups->item(i)->data(Qt::UserRole).toInt();
    return codes;
}
