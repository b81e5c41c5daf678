/*
 * A modal dialog that lets the user settle one template pick choice: a sentence above a checkable
 * list says how many items, or how many points worth, to pick, and a running total sits below.
 * Choose fills one of two stacked pages from the TemplatePickChoice it is given, runs the dialog
 * and returns whether it was accepted. While the dialog runs, ticking a row or pressing + or - on
 * the current row writes straight into that choice. Each such change then reshows the row text and
 * the total. Choose starts a busy state with the platform services, and ends it when the dialog is
 * first shown or after it closes, whichever comes first.
 */
#include "creation/TfrmTemplatePickChoice.h"

#include "creation/TemplatePickChoice.h"
#include "datastore/platform/Services.h"
#include "pages/DialogParts.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The object name lets the label be found later by name, as the buttons are found with findChild.
QLabel* namedLabel(QWidget* parent, const char* name, const QString& text = QString()) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

TfrmTemplatePickChoice::TfrmTemplatePickChoice(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmTemplatePickChoice"));
    setWindowTitle(QStringLiteral("Template: Choice(s)"));

    nbPages = new QStackedWidget(this);
    nbPages->setObjectName(QStringLiteral("nbPages"));
    // Both pages are built once; Choose switches between them and WorkingList follows whichever
    // one is current.
    pgCount = createPage(false);
    pgCost = createPage(true);
    nbPages->addWidget(pgCount);
    nbPages->addWidget(pgCost);

    auto* total = new QHBoxLayout;
    total->addWidget(new QLabel(QStringLiteral("Current Total:"), this));
    lblCurrentTotal = namedLabel(this, "lblCurrentTotal", QStringLiteral("0"));
    total->addWidget(lblCurrentTotal);
    total->addStretch(1);
    QDialogButtonBox* buttons = OkCancelHelpButtons(*this, QStringLiteral("&Help"));
    // Each pointer is null if no button in the box carries that object name.
    btnOK = buttons->findChild<QPushButton*>(QStringLiteral("btnOK"));
    btnCancel = buttons->findChild<QPushButton*>(QStringLiteral("btnCancel"));
    btnHelp = buttons->findChild<QPushButton*>(QStringLiteral("btnHelp"));
    total->addWidget(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(nbPages, 1);
    layout->addLayout(total);
    resize(480, 380);
    CentreOnScreen(*this);
}

// Builds one page: cost true gives the points-worth sentence and clbCostItems, false the
// item-count sentence and clbCountItems; both lists share the key filter and the itemChanged slot.
QWidget* TfrmTemplatePickChoice::createPage(bool cost) {
    auto* page = new QWidget(nbPages);
    page->setObjectName(cost ? QStringLiteral("pgCost") : QStringLiteral("pgCount"));
    auto* sentence = new QHBoxLayout;
    sentence->addWidget(new QLabel(QStringLiteral("This template suggests that you pick"), page));
    QListWidget* list = new QListWidget(page);
    if (cost) {
        lblPointCost = namedLabel(page, "lblPointCost");
        lblPointsWorthWords = namedLabel(page, "lblPointsWorthWords", QStringLiteral("points worth"));
        lblCostItems = namedLabel(page, "lblCostItems");
        sentence->addWidget(lblPointCost);
        sentence->addWidget(lblPointsWorthWords);
        sentence->addWidget(new QLabel(QStringLiteral("amongst the following "), page));
        sentence->addWidget(lblCostItems);
        clbCostItems = list;
        list->setObjectName(QStringLiteral("clbCostItems"));
    } else {
        lblCount = namedLabel(page, "lblCount");
        lblItemWord = namedLabel(page, "lblItemWord", QStringLiteral("items"));
        lblCategoryName = namedLabel(page, "lblCategoryName");
        sentence->addWidget(lblCount);
        sentence->addWidget(lblItemWord);
        sentence->addWidget(new QLabel(QStringLiteral("from the following "), page));
        sentence->addWidget(lblCategoryName);
        clbCountItems = list;
        list->setObjectName(QStringLiteral("clbCountItems"));
    }
    sentence->addStretch(1);
    // "+" and "-" change levels; they must reach the page before the list's type-ahead search takes them.
    list->installEventFilter(this);
    connect(list, &QListWidget::itemChanged, this, &TfrmTemplatePickChoice::checkChanged);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(sentence);
    layout->addWidget(new QLabel(QStringLiteral("(use +/- to adjust level)"), page));
    layout->addWidget(list, 1);
    return page;
}

// Goes by the current page, so it only means something after Choose has set that page; before then
// pgCount, the first page added, is current.
QListWidget* TfrmTemplatePickChoice::WorkingList() const {
    return nbPages->currentWidget() == pgCost ? clbCostItems : clbCountItems;
}

bool TfrmTemplatePickChoice::Choose(TemplatePickChoice& shown) {
    // Busy ends either in showEvent or after exec; the busy flag makes endBusy run once per
    // Choose.
    Services::instance().beginBusy();
    busy = true;
    choice = &shown;
    lblCurrentTotal->setText(QStringLiteral("0"));
    if (shown.CountMode()) {
        nbPages->setCurrentWidget(pgCount);
        lblCategoryName->setText(shown.KindWord());
        lblCount->setText(shown.NumberText());
        lblItemWord->setText(shown.NumberWord());
    } else {
        nbPages->setCurrentWidget(pgCost);
        lblCostItems->setText(shown.KindWord());
        lblPointCost->setText(shown.NumberText());
        lblPointsWorthWords->setText(shown.NumberWord());
    }
    QListWidget* list = WorkingList();
    {
        // Signals are blocked while rows are rebuilt, so creating unchecked items doesn't reach
        // checkChanged and write back into the choice.
        const QSignalBlocker blocker(list);
        list->clear();
        for (int row = 0; row < shown.RowCount(); ++row)
            ShowPickItem(row);
    }
    // With no rows, -1 leaves no current row, so +/- do nothing.
    list->setCurrentRow(shown.RowCount() > 0 ? 0 : -1);
    list->setFocus();
    // A longer sentence widens the dialog; it stays centred.
    resize(std::max(width(), minimumSizeHint().width()), height());
    CentreOnScreen(*this);
    // choice stays set during exec so the slot and key filter can reach it; it is cleared
    // afterwards, so later signals are ignored.
    const bool accepted = exec() == QDialog::Accepted;
    if (busy) {
        busy = false;
        Services::instance().endBusy();
    }
    choice = nullptr;
    return accepted;
}

void TfrmTemplatePickChoice::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (busy) {
        busy = false;
        Services::instance().endBusy();
    }
}

// Grows the list with unchecked, checkable items up to row, then replaces only the text and keeps
// the check state the user set.
void TfrmTemplatePickChoice::ShowPickItem(int row) {
    QListWidget* list = WorkingList();
    while (list->count() <= row) {
        auto* item = new QListWidgetItem(list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    QListWidgetItem* item = list->item(row);
    // The blocker keeps setText and setCheckState from firing itemChanged, which would call
    // checkChanged again.
    const QSignalBlocker blocker(list);
    const Qt::CheckState state = item->checkState();
    item->setText(choice->RowText(row));
    item->setCheckState(state);
}

void TfrmTemplatePickChoice::checkChanged(QListWidgetItem* item) {
    // Ignores changes while no choice is running, and changes from the list on the hidden page.
    if (!choice || item->listWidget() != WorkingList())
        return;
    choice->SetChecked(item->listWidget()->row(item), item->checkState() == Qt::Checked);
    lblCurrentTotal->setText(choice->CurrentTotal());
}

bool TfrmTemplatePickChoice::eventFilter(QObject* watched, QEvent* event) {
    // Only key text "+" or "-" is taken; the event is consumed even with no current row, so the
    // list never type-ahead searches for those characters.
    if (event->type() == QEvent::KeyPress && choice && watched == WorkingList()) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text == QLatin1String("+") || text == QLatin1String("-")) {
            const int row = WorkingList()->currentRow();
            if (row >= 0) {
                // For example, + on row 2 calls ChangeLevel(2, 1), then reshows row 2's text and
                // the total.
                choice->ChangeLevel(row, text == QLatin1String("+") ? 1 : -1);
                ShowPickItem(row);
                lblCurrentTotal->setText(choice->CurrentTotal());
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
