#pragma once

#include "catalogs/GroupEditor.h"

// The advantage groups and their members on the data module's cursors (left open and where the user left them).
// The menu acts on the members (PgUp and PgDn move through the members of the current group); "Groups..." and
// "Add Copy" are shown and enabled but do nothing.
class TfrmAdvDisadGroups : public GroupEditor {
    Q_OBJECT
public:
    explicit TfrmAdvDisadGroups(TDM1& dataModule, QWidget* parent = nullptr);
};
