#pragma once

#include "datastore/platform/IniKey.h"

#include <QDialog>
#include <memory>

class Database;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class RecordNavigator;
class TableCursor;

// The tip of the day: one tip of the current setting's tips table with its number, the way to the prior and the next
// tip, and the choice not to see tips at start. It reads [TipOfTheDay] LastDate (the day it was last shown, days since
// 1899-12-30; 0 for never) and Show when created, and writes them when freed: LastDate becomes today unless the user
// chose not to see tips, Show the opposite of that choice. The main window shows it when it is Due (not shown today,
// and wanted); Help > "Tip of the Day" shows it always.
//
// It starts on tip 1 the first time, else on a tip drawn at random from the table's rows. Ctrl+E in the tip text
// shows the navigator and makes the text editable, so that tips are added, changed and deleted.
class TfrmTipOfTheDay : public QDialog {
    Q_OBJECT
public:
    // The section "TipOfTheDay" of the configuration file: the day number a tip was last shown on, and whether tips
    // are shown at start.
    inline static const IniKey<int> LastDateKey{QStringLiteral("TipOfTheDay"), QStringLiteral("LastDate"), 0};
    inline static const IniKey<bool> ShowKey{QStringLiteral("TipOfTheDay"), QStringLiteral("Show"), true};

    // Raises a DatabaseError when the tips table cannot be opened.
    explicit TfrmTipOfTheDay(Database& setting, QWidget* parent = nullptr);
    ~TfrmTipOfTheDay() override;
    TfrmTipOfTheDay(const TfrmTipOfTheDay&) = delete;
    TfrmTipOfTheDay& operator=(const TfrmTipOfTheDay&) = delete;

    // Whether the window should be shown when the main window becomes active.
    bool Due() const { return due; }

    // "&Next Tip" and "&Prior Tip": the next (prior) tip in code order; on the last (first) one the user is told there
    // is none.
    void NextTipClick();
    void PriorTipClick();
    // Ctrl+E in the tip text: the navigator shows and the text can be edited.
    void EditTips();

    TableCursor* Table1 = nullptr;
    QPlainTextEdit* DBMemo1 = nullptr;
    QLabel* lblTipNo = nullptr;
    QPushButton* btnPriorTip = nullptr;
    QPushButton* btnNextTip = nullptr;
    QPushButton* btnClose = nullptr;
    QCheckBox* cbDontShow = nullptr;
    RecordNavigator* DBNavigator1 = nullptr;

private:
    class CurrentTipWatcher;

    void showTipNumber();
    void placeOnFirstTip(int lastDate);

    std::unique_ptr<TableCursor> table;
    std::unique_ptr<CurrentTipWatcher> watcher;
    int today = 0;
    bool due = false;
};
