#pragma once

#include "catalogs/SourceAbbreviations.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

// "Source Codes": looks up what a source-book abbreviation stands for. The combo lists the abbreviations of
// Abbrevs.List sorted, completes what is typed without regard to case and starts on the first; the label below shows
// the meaning of the first line whose abbreviation equals the combo's text ignoring case.
class TfrmSourceCodes : public QDialog {
    Q_OBJECT
public:
    TfrmSourceCodes(SourceAbbreviations abbreviations, QWidget* parent = nullptr);

    // Reads Abbrevs.List from the program folder and shows the window modally; a file that cannot be read is told
    // through the services and no window is shown. False then.
    static bool Execute(QWidget* parent);

    void icCodeChange();

    QComboBox* icCode = nullptr;
    QLabel* rlDescription = nullptr;
    QPushButton* bbClose = nullptr;

private:
    SourceAbbreviations list;
};
