#pragma once

#include <QDialog>

class Database;
class QListWidget;
class QPushButton;

// "Export Books": the source books whose catalog items go into a book package. It stays open after an export so
// that more packages can be written.
class TfrmExportBooks : public QDialog {
    Q_OBJECT
public:
    explicit TfrmExportBooks(Database& db, QWidget* parent = nullptr);

    // Fills the list with the sources, by name, each item holding its code.
    void FormCreate(const Database& db);
    void chkSourcesChange();
    // The codes of the checked books in list order, or the error of a book that is gone meanwhile.
    QStringList checkedCodes(const Database& db, QString* error) const;
    void bbExportClick();

    QListWidget* chkSources = nullptr;
    QPushButton* bbExport = nullptr;
    QPushButton* BitBtn2 = nullptr;
private:
    Database& db;
};
