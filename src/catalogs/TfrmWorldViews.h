#pragma once

#include <QDialog>

class QAction;
class QListWidget;
class QSplitter;
class QToolButton;
class QWidget;

// "World Views": a list of view names kept while the window is open, with the outlines of what a view makes
// available and not available (shown, not yet in use). Views are added by name and deleted; nothing is stored but
// the window's placement and the height of its "Available" part.
class TfrmWorldViews : public QDialog {
    Q_OBJECT
public:
    explicit TfrmWorldViews(QWidget* parent = nullptr);
    // Saves the placement and the "Available" height.
    ~TfrmWorldViews() override;

    // Asks for a name ("Create World View", "Name: ") and appends it as typed, empty too.
    void AddView1Click();
    // Deletes the selected view and selects the one that took its place, or the new last one.
    void DeleteView1Click();
    // The height of the "Available" part.
    int AvailableHeight() const;

    QListWidget* lbWorldViews = nullptr;
    QSplitter* splitter = nullptr;
    QWidget* pnlAvailable = nullptr;
    QWidget* pnlNotAvailable = nullptr;
    QAction* AddView1 = nullptr;
    QAction* DeleteView1 = nullptr;
    QAction* Save1 = nullptr;
    QAction* Cancel1 = nullptr;
    QAction* Close1 = nullptr;
    QToolButton* sbAdd = nullptr;
    QToolButton* sbDelete = nullptr;
    QToolButton* sbSave = nullptr;
    QToolButton* sbCancel = nullptr;
    QToolButton* sbClose = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* createOutline(const QString& heading, const char* name);

    int availableHeight = 0;
    bool availableHeightApplied = false;
};
