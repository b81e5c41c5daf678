#pragma once

class QDialog;
class QDialogButtonBox;
class QString;
class QWidget;

// Left := (screen width - window width) / 2, top likewise, halves cut toward zero.
void CentreOnScreen(QWidget& window);

// The OK, Cancel and help buttons of a dialog (btnOK, btnCancel, btnHelp), OK accepting and Cancel rejecting. The help
// window comes with the main window's commands; until then the help button is not shown.
QDialogButtonBox* OkCancelHelpButtons(QDialog& dialog, const QString& helpCaption);
