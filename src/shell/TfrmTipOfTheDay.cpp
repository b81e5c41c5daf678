/*
 * Shows one tip at a time from the tips table of the given database and records whether and when
 * tips were shown. The constructor opens the table ordered by Code, binds its Description to a
 * read-only text box, works out from the INI file whether a tip is due today, and places the
 * cursor on a tip. A listener re-shows the tip number after every move or change of the table.
 * Ctrl+E in the text reveals a navigator and makes the text editable; the destructor posts any
 * pending edit, detaches the bound widgets before the table closes, then writes the date and the
 * Show flag.
 */
#include "shell/TfrmTipOfTheDay.h"

#include "datastore/RecordEvents.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniFile.h"
#include "datastore/platform/Services.h"
#include "datastore/sql/RecordSetListener.h"
#include "datastore/sql/TableCursor.h"
#include "datastore/ui/FieldBinding.h"
#include "datastore/ui/RecordNavigator.h"
#include "shell/Clock.h"

#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QShortcut>
#include <QVBoxLayout>


// Keeps the tip number in step with every move of the table, the navigator's included.
class TfrmTipOfTheDay::CurrentTipWatcher : public RecordSetListener {
public:
    explicit CurrentTipWatcher(TfrmTipOfTheDay& tip) : window(tip) {}
    // Only the notifications that come after a change update the label; the "about to" ones arrive
    // before the table has its new row.
    void aboutToReset() override {}
    void resetDone() override { window.showTipNumber(); }
    void aboutToInsert(int) override {}
    void insertDone() override { window.showTipNumber(); }
    void aboutToRemove(int) override {}
    void removeDone() override { window.showTipNumber(); }
    void rowChanged(int) override { window.showTipNumber(); }
    void stateChanged() override { window.showTipNumber(); }
    void currentRowMoved(int) override { window.showTipNumber(); }

private:
    TfrmTipOfTheDay& window;
};

TfrmTipOfTheDay::TfrmTipOfTheDay(Database& setting, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTipOfTheDay"));
    setWindowTitle(QStringLiteral("Tip of the Day"));

    // The window owns the table; Table1 is a plain pointer to it for the widgets and handlers.
    table = std::make_unique<TableCursor>(setting, QStringLiteral("tips"));
    Table1 = table.get();
    // Ordered by Code, so Prior and Next step through the tips in code order.
    Table1->setIndexFieldNames(QStringLiteral("Code"));
    // RecordEvents::stampLastModified runs before each post, including edits made through the
    // navigator.
    Table1->beforePost = &RecordEvents::stampLastModified;
    Table1->open();

    auto* heading = new QLabel(QStringLiteral("Did you know?"), this);
    heading->setObjectName(QStringLiteral("lblDidYouKnow"));
    QFont headingFont = heading->font();
    // Half again the default size, and bold.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.5);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    lblTipNo = new QLabel(this);
    lblTipNo->setObjectName(QStringLiteral("lblTipNo"));
    lblTipNo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    DBMemo1 = new QPlainTextEdit(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setReadOnly(true);
    DBMemo1->setMinimumSize(360, 140);
    // Bound to the current row's Description, so the text follows each move of the table.
    FieldBinding::bind(DBMemo1, *Table1, QStringLiteral("Description"));
    // A widget shortcut: it fires only while the text box has focus.
    auto* editTips = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), DBMemo1, nullptr, nullptr, Qt::WidgetShortcut);
    connect(editTips, &QShortcut::activated, this, &TfrmTipOfTheDay::EditTips);

    DBNavigator1 = new RecordNavigator({RecordNavigator::First, RecordNavigator::Prior, RecordNavigator::Next,
                                        RecordNavigator::Last, RecordNavigator::Insert, RecordNavigator::Delete,
                                        RecordNavigator::Post, RecordNavigator::Cancel},
                                       this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setRecordSet(Table1);
    // Hidden until EditTips shows it.
    DBNavigator1->hide();

    btnPriorTip = new QPushButton(QStringLiteral("&Prior Tip"), this);
    btnPriorTip->setObjectName(QStringLiteral("btnPriorTip"));
    btnNextTip = new QPushButton(QStringLiteral("&Next Tip"), this);
    btnNextTip->setObjectName(QStringLiteral("btnNextTip"));
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setDefault(true);
    cbDontShow = new QCheckBox(QStringLiteral("Don't Show Tips of the Day"), this);
    cbDontShow->setObjectName(QStringLiteral("cbDontShow"));
    connect(btnPriorTip, &QPushButton::clicked, this, &TfrmTipOfTheDay::PriorTipClick);
    connect(btnNextTip, &QPushButton::clicked, this, &TfrmTipOfTheDay::NextTipClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);

    auto* top = new QHBoxLayout;
    top->addWidget(heading, 1);
    top->addWidget(lblTipNo);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cbDontShow);
    buttons->addStretch(1);
    buttons->addWidget(btnPriorTip);
    buttons->addWidget(btnNextTip);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBMemo1, 1);
    layout->addWidget(DBNavigator1);
    layout->addLayout(buttons);

    const IniFile ini = IniFile::forBasePath(IniBasePath);
    // A day number as produced by Clock::dayNumber, compared with today's below.
    const int lastDate = LastDateKey.read(ini);
    cbDontShow->setChecked(!ShowKey.read(ini));
    today = Clock::dayNumber(Clock::instance().today());
    // Due when tips are on and the stored day differs from today, e.g. stored 100 and today 101.
    due = today != lastDate && !cbDontShow->isChecked();

    // showTipNumber is also called directly after placement so the label is set even when no move
    // happens, as with an empty table.
    watcher = std::make_unique<CurrentTipWatcher>(*this);
    Table1->addListener(watcher.get());
    placeOnFirstTip(lastDate);
    showTipNumber();
}

TfrmTipOfTheDay::~TfrmTipOfTheDay() {
    // Unhooked first, so posting and closing the table below no longer call showTipNumber.
    Table1->removeListener(watcher.get());
    // A tip still being edited is kept.
    Services::runShowingErrors([&] {
        if (Table1->isEditing())
            Table1->post();
    });
    // The bound text and the navigator let go of the table before it closes.
    delete DBMemo1;
    DBMemo1 = nullptr;
    DBNavigator1->setRecordSet(nullptr);
    table.reset();
    IniFile ini = IniFile::forBasePath(IniBasePath);
    ini.beginUpdate();
    // The date is recorded only while tips stay on, so turning them off keeps the previous date.
    if (!cbDontShow->isChecked())
        LastDateKey.write(ini, today);
    // Show is stored as the inverse of the check box.
    ShowKey.write(ini, !cbDontShow->isChecked());
    ini.endUpdate();
}

// Tip 1 the first time; otherwise any row of the table, drawn by the program's generator (seeded once per run).
void TfrmTipOfTheDay::placeOnFirstTip(int lastDate) {
    // An empty table leaves the cursor where it is.
    if (Table1->isEmpty())
        return;
    // A stored day of 0 counts as the first run; if no tip has Code 1 it falls through to the
    // random pick.
    if (lastDate == 0 && Table1->locate(QStringLiteral("Code"), 1))
        return;
    // bounded(n) gives 0 to n-1, so the record number runs from 1 to n, e.g. 1 to 40 for 40 tips.
    Table1->setRecNo(1 + int(QRandomGenerator::global()->bounded(Table1->recordCount())));
}

void TfrmTipOfTheDay::showTipNumber() {
    // A closed or empty table gives just "Tip #".
    const QString code = Table1->isOpen() && !Table1->isEmpty() ? Table1->asString(QStringLiteral("Code")) : QString();
    lblTipNo->setText(QStringLiteral("Tip #") + code);
}

// A move first posts a tip being edited; when that is refused the reason is shown and the tip stays.
void TfrmTipOfTheDay::NextTipClick() {
    // When the move fails, runShowingErrors has already shown why, and the end check is skipped.
    if (!Services::runShowingErrors([&] { Table1->next(); }))
        return;
    // Eof after the move means there was no further tip to go to.
    if (Table1->eof())
        Services::information(QStringLiteral("Last tip -- there are no other tips"));
}

void TfrmTipOfTheDay::PriorTipClick() {
    if (!Services::runShowingErrors([&] { Table1->prior(); }))
        return;
    // Bof after the move means there was no earlier tip to go to.
    if (Table1->bof())
        Services::information(QStringLiteral("First tip -- there are no other tips"));
}

void TfrmTipOfTheDay::EditTips() {
    // Turns the view into an editor; no code here makes it read-only again while the window is
    // open.
    DBNavigator1->show();
    DBMemo1->setReadOnly(false);
}
