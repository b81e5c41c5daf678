#include "pages/TfrmBuyItems.h"

#include "datastore/CategoryTreeModel.h"
#include "datastore/Globals.h"
#include "datastore/Services.h"
#include "datastore/ui/FormPlacement.h"
#include "pages/CheckedTreeModel.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Left := (screen width - window width) / 2, top likewise, halves cut toward zero.
void centreOnScreen(QWidget& window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize size = screen->size();
        window.move((size.width() - window.width()) / 2, (size.height() - window.height()) / 2);
    }
}

} // namespace

QString TfrmBuyItems::SelectAllQuestion(const QString& category) {
    return QStringLiteral("This will select EVERY items in the \"") + category +
           QStringLiteral("\" category/group!\r\n\nAre you sure that you want to do this?");
}

TfrmBuyItems::TfrmBuyItems(CategoryTreeModel& tree, QWidget* parent) : QDialog(parent), tree(tree) {
    setObjectName(QStringLiteral("frmBuyItems"));
    setWindowTitle(tree.caption());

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
    ctInfo->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* arrows = new QLabel(QStringLiteral("Use Left/Right Arrow Keys to Open/Close Categories"), this);
    auto* space = new QLabel(QStringLiteral("Use Spacebar to select/deselect items"), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    QPushButton* help = buttons->addButton(QStringLiteral("Help"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("btnHelp"));
    // The help window comes with the main window's commands; until then the button is not shown.
    help->hide();
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ctInfo);
    layout->addWidget(arrows);
    layout->addWidget(space);
    layout->addWidget(buttons);
    resize(380, 460);

    centreOnScreen(*this);
    RestoreFormPlacement(IniBasePath, this);
}

TfrmBuyItems::~TfrmBuyItems() {
    SaveFormPlacement(IniBasePath, this);
}

void TfrmBuyItems::Reset() {
    checks->uncheckAll();
    ctInfo->collapseAll();
    if (checks->rowCount() > 0)
        ctInfo->setCurrentIndex(checks->index(0, 0));
}

QList<int> TfrmBuyItems::CheckedCodes() const {
    QList<int> codes;
    for (int row = 0; row < checks->rowCount(); ++row) {
        const QModelIndex category = checks->index(row, 0);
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
    if (exec() != QDialog::Accepted)
        return {};
    return CheckedCodes();
}
