#pragma once

class TDM1;
class QWidget;

// The Settings menu's commands. Select: the setting chosen in "Select Setting" becomes the start setting, and the
// user may close QIRO at once (returns true when the caller should close). Manage: "Manage Settings", modally.
namespace SettingsCommands {
bool SelectSetting(TDM1& dataModule, QWidget* parent);
void ManageSettings(TDM1& dataModule, QWidget* parent);
} // namespace SettingsCommands
