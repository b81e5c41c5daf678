/*
 * Sets up the advantage/disadvantage group editor. GroupEditor gets the data module, a cursor pair
 * over its group and group-item tables, and a Catalog describing the member list (heading, code
 * and name fields, category table and quick-pick catalog). The constructor then names the form,
 * titles it and applies the colour scheme.
 */
#include "catalogs/TfrmAdvDisadGroups.h"

#include "datastore/TDM1.h"
#include "datastore/sql/TableCursor.h"
#include "shell/ColorScheme.h"

namespace {

// The data module's cursors, opened when they are not.
class DataModuleGroupCursors : public GroupEditor::Cursors {
public:
    explicit DataModuleGroupCursors(TDM1& dm)
        : groupTable(*dm.tblAdvDisadGroups), memberTable(*dm.tblAdvDisadGroupsItems) {
        // Only closed tables are opened, so cursors already open keep their current records.
        if (!groupTable.isOpen())
            groupTable.open();
        if (!memberTable.isOpen())
            memberTable.open();
    }
    TableCursor& groups() override { return groupTable; }
    TableCursor& members() override { return memberTable; }

private:
    TableCursor& groupTable;
    TableCursor& memberTable;
};

} // namespace

TfrmAdvDisadGroups::TfrmAdvDisadGroups(TDM1& dataModule, QWidget* parent)
    : GroupEditor(dataModule, std::make_unique<DataModuleGroupCursors>(dataModule),
                  Catalog{QStringLiteral("Contains these advantages/disadvantages:"), QStringLiteral("AdvDisadCode"),
                          QStringLiteral("AdvDisadName"), QStringLiteral("AdvDisadName"), QStringLiteral("advdisad"),
                          dataModule.tblAdvDisadCategories, QuickPickChooser::Catalog::AdvDisads, true},
                  parent) {
    setObjectName(QStringLiteral("frmAdvDisadGroups"));
    setWindowTitle(QStringLiteral("Advantages/Disadvantages Groups"));
    ColorScheme::current().ApplyColorScheme(*this);
}
