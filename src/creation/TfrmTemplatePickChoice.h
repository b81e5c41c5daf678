#pragma once

#include "creation/TemplatePicks.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;

// "Template: Choice(s)": one pick line of a template at a time, as a count ("pick 2 items from the following primary
// skills") or as points ("pick 30 points worth amongst the following advantages"), each element a checkable row. The
// current total follows every check mark; "+" and "-" change the level of the selected row's entry. One dialog serves
// every line of a run.
class TfrmTemplatePickChoice : public QDialog, public TemplatePickChooser {
    Q_OBJECT

public:
    explicit TfrmTemplatePickChoice(QWidget* parent = nullptr);

    // Shows the choice modally; true for OK, with the check marks set in the choice.
    bool Choose(TemplatePickChoice& choice) override;

    QStackedWidget* nbPages = nullptr;
    QWidget* pgCount = nullptr;
    QWidget* pgCost = nullptr;
    QLabel* lblCount = nullptr;
    QLabel* lblItemWord = nullptr;
    QLabel* lblCategoryName = nullptr;
    QListWidget* clbCountItems = nullptr;
    QLabel* lblPointCost = nullptr;
    QLabel* lblPointsWorthWords = nullptr;
    QLabel* lblCostItems = nullptr;
    QListWidget* clbCostItems = nullptr;
    QLabel* lblCurrentTotal = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;

    // The check list of the shown line.
    QListWidget* WorkingList() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* createPage(bool cost);
    void ShowPickItem(int row);
    void checkChanged(QListWidgetItem* item);

    TemplatePickChoice* choice = nullptr;
    bool busy = false;
};
