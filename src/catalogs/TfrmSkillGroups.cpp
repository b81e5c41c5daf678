/*
 * Sets up a GroupEditor for skill groups on a pair of table cursors that it owns: skillgroups, and
 * skillgroupsitems linked to the current group by GroupCode. Each member row shows the skill's
 * name, looked up from skills. The cursors stay open for the editor's whole life. On close, if any
 * group changed, the data module's own cursors on both tables are refreshed so they show the
 * edits.
 */
#include "catalogs/TfrmSkillGroups.h"

#include "datastore/TDM1.h"
#include "datastore/platform/Services.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/TableCursor.h"
#include "datastore/ui/FieldBinding.h"
#include "shell/ColorScheme.h"

#include <QDateTime>
#include <QLineEdit>

namespace {
// Installed as the beforePost hook on both cursors, so every posted group or member row records
// the time it was saved.
void stampLastModified(RecordSet& row) {
    row.setValue(QStringLiteral("LastModified"), QDateTime::currentDateTime());
}

// The editor's own cursors, open from creation to destruction.
class SkillGroupCursors : public GroupEditor::Cursors {
public:
    explicit SkillGroupCursors(Database& database)
        : tblSkillGroups(database, QStringLiteral("skillgroups")),
          tblSkillGroupsItems(database, QStringLiteral("skillgroupsitems")) {
        tblSkillGroups.setIndexFieldNames(QStringLiteral("Description"));
        tblSkillGroups.beforePost = stampLastModified;
        tblSkillGroupsItems.setIndexName(QStringLiteral("idxGroupCode"));
        tblSkillGroupsItems.addLookupField(QStringLiteral("SkillName"), QStringLiteral("SkillCode"),
                                           QStringLiteral("skills"), QStringLiteral("Code"), QStringLiteral("Name"));
        tblSkillGroupsItems.setRequiredFields({QStringLiteral("GroupCode"), QStringLiteral("SkillCode")});
        tblSkillGroupsItems.setMasterLink(&tblSkillGroups, QStringLiteral("GroupCode"), QStringLiteral("Code"));
        tblSkillGroupsItems.beforePost = stampLastModified;
        // Both cursors are fully configured (index, lookup, required fields, master link) before
        // opening, and the master groups cursor opens before the members cursor that follows it.
        tblSkillGroups.open();
        tblSkillGroupsItems.open();
    }
    ~SkillGroupCursors() override {
        // The master link is dropped before either cursor closes, and the members cursor closes
        // before its master.
        tblSkillGroupsItems.setMasterLink(nullptr, {}, {});
        tblSkillGroupsItems.close();
        tblSkillGroups.close();
    }
    TableCursor& groups() override { return tblSkillGroups; }
    TableCursor& members() override { return tblSkillGroupsItems; }

private:
    TableCursor tblSkillGroups;
    TableCursor tblSkillGroupsItems;
};

} // namespace

TfrmSkillGroups::TfrmSkillGroups(TDM1& dataModule, QWidget* parent)
    : GroupEditor(dataModule, std::make_unique<SkillGroupCursors>(dataModule.dbQIRO()),
                  Catalog{QStringLiteral("Contains these skills:"), QStringLiteral("SkillCode"),
                          QStringLiteral("SkillName"), QStringLiteral("Skill Name"), QStringLiteral("skills"),
                          dataModule.tblSkillCategories, QuickPickChooser::Catalog::Skills, false},
                  parent) {
    setObjectName(QStringLiteral("frmSkillGroups"));
    setWindowTitle(QStringLiteral("Skill Groups"));
    // The Modifiers edit goes into the same parent as the description edit and is bound to the
    // Modifiers field, then hidden. It still exists under its object name.
    dbeModifiers = new QLineEdit(dbeDescription->parentWidget());
    dbeModifiers->setObjectName(QStringLiteral("dbeModifiers"));
    FieldBinding::bind(dbeModifiers, groups(), QStringLiteral("Modifiers"));
    dbeModifiers->setVisible(false);
    ColorScheme::current().ApplyColorScheme(*this);
}

void TfrmSkillGroups::FormClose() {
    GroupEditor::FormClose();
    // Nothing needs refreshing when no group was changed during this session.
    if (!groupsChanged())
        return;
    // The data module's cursors on these tables show what was changed here.
    Services::runShowingErrors([&] {
        dm.dbQIRO().refreshCursors({QStringLiteral("skillgroups"), QStringLiteral("skillgroupsitems")}, &groups());
    });
}
