#pragma once

#include "catalogs/GroupEditor.h"

class QLineEdit;

// The skill groups and their members, on cursors of the editor's own: the groups by description, the members of the
// current group (by idxGroupCode, linked by GroupCode, with the skill's name); both stamp LastModified, and a new
// member takes its group code from this editor's group cursor. The menu acts on the groups (PgUp and PgDn move
// through the groups); the "Modifiers" edit, "Groups..." and "Add Copy" are hidden. Closing after a change reads the
// data module's cursors on the group tables again.
class TfrmSkillGroups : public GroupEditor {
    Q_OBJECT
public:
    explicit TfrmSkillGroups(TDM1& dataModule, QWidget* parent = nullptr);

    QLineEdit* dbeModifiers = nullptr;

protected:
    void FormClose() override;
};
