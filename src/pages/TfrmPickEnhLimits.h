#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class QListWidget;
class QPushButton;
class TableCursor;

// The picker of enhancements and limitations: one checkable line "Name {Percentage%}" per catalog row, the row's code
// kept with it. The multiplier button (and "*" or "+" in the list) adds one unit to the selected line; a line whose
// multiplier cannot be read shows the conversion error and stays as it was.
class TfrmPickEnhLimits : public QDialog {
    Q_OBJECT

public:
    // A catalog line and its code.
    struct Line {
        QString text;
        int code = 0;
    };

    // The lines of the catalog table, walked from its first row in its current order (the cursor's row is kept).
    static QList<Line> CatalogLines(TableCursor& catalog);

    explicit TfrmPickEnhLimits(const QList<Line>& lines, QWidget* parent = nullptr);

    // The checked lines in list order, as they stand (multiplied ones included).
    QStringList CheckedLines() const;
    // Multiplies the selected line; nothing happens without one.
    void bbMutlClick();

    QListWidget* CheckListBox1 = nullptr;
    QPushButton* bbMutl = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
