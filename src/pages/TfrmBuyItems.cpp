/*
 * Builds the buy-by-category dialog. A CheckedTreeModel wraps the category tree as a proxy that
 * adds check states, and a header-less tree view shows that proxy. Execute resets the checks, runs
 * the dialog modally and, after OK, walks the proxy's top-level rows and their direct children to
 * collect the codes of checked entries. The proxy asks the Yes/No question through Services before
 * it checks a whole category.
 */
#include "pages/TfrmBuyItems.h"

#include "datastore/catalog/CategoryTreeModel.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/Services.h"
#include "datastore/ui/FormPlacement.h"
#include "pages/CheckedTreeModel.h"
#include "pages/DialogParts.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

QString TfrmBuyItems::SelectAllQuestion(const QString& category) {
    return QStringLiteral("This will select EVERY items in the \"") + category +
           QStringLiteral("\" category/group!\r\n\nAre you sure that you want to do this?");
}

TfrmBuyItems::TfrmBuyItems(CategoryTreeModel& tree, QWidget* parent) : QDialog(parent), tree(tree) {
    setObjectName(QStringLiteral("frmBuyItems"));
    setWindowTitle(tree.caption());

    // The callback gets the category's index and returns true only on a Yes answer, so a No or a
    // closed box leaves the category's entries as they were.
    checks = new CheckedTreeModel(
        [](const QModelIndex& category) {
            return Services::instance().messageBox(SelectAllQuestion(category.data().toString()),
                                                   Services::MessageKind::Warning,
                                                   Services::Buttons(Services::Button::Yes) | Services::Button::No) ==
                   Services::Button::Yes;
        },
        this);
    checks->setSourceModel(&tree);

    ctInfo = new QTreeView(this);
    ctInfo->setObjectName(QStringLiteral("ctInfo"));
    ctInfo->setModel(checks);
    ctInfo->setHeaderHidden(true);
    // Names are never edited; only check states change, through the model.
    ctInfo->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* arrows = new QLabel(QStringLiteral("Use Left/Right Arrow Keys to Open/Close Categories"), this);
    auto* space = new QLabel(QStringLiteral("Use Spacebar to select/deselect items"), this);
    QDialogButtonBox* buttons = OkCancelHelpButtons(*this, QStringLiteral("Help"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ctInfo);
    layout->addWidget(arrows);
    layout->addWidget(space);
    layout->addWidget(buttons);
    resize(380, 460);

    // Centring runs before the restore, so a stored placement wins over the centred one.
    CentreOnScreen(*this);
    RestoreFormPlacement(IniBasePath, this);
}

TfrmBuyItems::~TfrmBuyItems() {
    SaveFormPlacement(IniBasePath, this);
}

void TfrmBuyItems::Reset() {
    checks->uncheckAll();
    ctInfo->collapseAll();
    // An empty tree gets no current item, since index(0, 0) would not be valid there.
    if (checks->rowCount() > 0)
        ctInfo->setCurrentIndex(checks->index(0, 0));
}

QList<int> TfrmBuyItems::CheckedCodes() const {
    QList<int> codes;
    for (int row = 0; row < checks->rowCount(); ++row) {
        const QModelIndex category = checks->index(row, 0);
        // Only two levels are visited: the top-level categories and their direct children. A
        // checked category adds no code of its own.
        for (int child = 0; child < checks->rowCount(category); ++child) {
            const QModelIndex entry = checks->index(child, 0, category);
            if (entry.data(Qt::CheckStateRole).toInt() == Qt::Checked)
                codes.append(entry.data(CategoryTreeModel::CodeRole).toInt());
        }
    }
    return codes;
}

QList<int> TfrmBuyItems::Execute() {
    Reset();
    // Cancel or closing the dialog gives an empty list, the same as OK with nothing checked.
    if (exec() != QDialog::Accepted)
        return {};
    return CheckedCodes();
}
