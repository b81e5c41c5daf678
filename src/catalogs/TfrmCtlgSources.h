#pragma once

#include "catalogs/TfrmAttributes.h"

class QLineEdit;
class QToolButton;
class TDM1;
class TableCursor;

// The source books: one name edit over the data module's sources, ordered by name while open (the order it had is
// given back at close), the in-use check of the skills', advantages' and possessions' source links before a delete,
// and the source reference list rebuilt whenever the editor closes.
class TfrmCtlgSources : public TfrmAttributes {
    Q_OBJECT
public:
    TfrmCtlgSources(TDM1& dataModule, CurrentCharacter& character, QWidget* parent = nullptr);
    ~TfrmCtlgSources() override;

    // How "Delete Choices" runs (the program shows it modally; tests script it).
    void setDeleteChoicesRunner(const DeleteChoicesRunner& runner);
    void ExplorerButton4Click() { close(); }

    QLineEdit* dbeName = nullptr;
    QToolButton* ExplorerButton4 = nullptr;

protected:
    void FormClose() override;

private:
    TDM1& dm;
    TableCursor& sources;
    CurrentCharacter& currentCharacter;
    QString keptIndexName;
    QString keptIndexFields;
};
