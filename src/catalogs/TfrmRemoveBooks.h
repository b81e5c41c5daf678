#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

// "Setting Cleanup": the setting's source books, each ticked; the user unticks the books to remove and confirms.
// Nothing is removed: the removal of books from a setting is not offered, the window only asks.
class TfrmRemoveBooks : public QDialog {
    Q_OBJECT
public:
    TfrmRemoveBooks(const QString& settingName, const QStringList& sourceNames, QWidget* parent = nullptr);

    // The confirmation text for the unticked books; empty when every book is ticked.
    QString CleanupMessage() const;
    void btnClearAllClick();
    void btnCleanupClick();

    QLabel* lblSetting = nullptr;
    QListWidget* chkSources = nullptr;
    QPushButton* btnClearAll = nullptr;
    QPushButton* btnCleanup = nullptr;
    QPushButton* btnClose = nullptr;

private:
    QString setting;
};
