#pragma once

class QDialog;
class QDialogButtonBox;
class QString;
class QWidget;

// The window's frame centred on the primary screen, halves cut toward zero.
void CentreOnScreen(QWidget& window);

// The OK, Cancel and help buttons of a dialog (btnOK, btnCancel, btnHelp), OK accepting and Cancel rejecting, help
// showing the page about the dialog in the program's help window (see TfrmHelp::windowPages).
QDialogButtonBox* OkCancelHelpButtons(QDialog& dialog, const QString& helpCaption);
