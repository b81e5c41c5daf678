#pragma once

#include <QDialog>
#include <memory>

class QAction;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTableView;
class QToolButton;
class RecordNavigator;
class RecordSetListener;
class RecordSetModel;
class TDM1;
class TableCursor;

// "Manage Settings": the settings list (DM1.tblSettings) with a navigator, a grid of the names and the fields of the
// current row. The data module's record events guard the changes: a new setting gets its folder and tables, names
// differ in more than letter case, the last setting is never deleted, and a delete asks once.
class TfrmManageSettings : public QDialog {
    Q_OBJECT
public:
    explicit TfrmManageSettings(TDM1& dataModule, QWidget* parent = nullptr);
    // Saves the placement.
    ~TfrmManageSettings() override;

    // "Setting Cleanup" on the current row, modally.
    void Cleanup1Click();

    RecordNavigator* DBNavigator1 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QLineEdit* edName = nullptr;
    QLineEdit* edDirectory = nullptr;
    QPlainTextEdit* memoDescription = nullptr;
    QComboBox* cboTL = nullptr;
    QToolButton* btnUtilities = nullptr;
    QToolButton* btnExit = nullptr;
    QAction* Exit1 = nullptr;
    QAction* Cleanup1 = nullptr;
    QAction* Transfer1 = nullptr;
    QAction* Cleanup2 = nullptr;
    QAction* Transfer2 = nullptr;

protected:
    void done(int result) override;

private:
    void showTechLevel();
    void techLevelChosen(const QString& text);

    TDM1& dm;
    TableCursor& settings;
    RecordSetModel* model = nullptr;
    bool showingTechLevel = false;
    std::unique_ptr<RecordSetListener> techLevelFollower;
};
