/*
 * Helpers shared by the page dialogs: centring a window on the primary screen and building the
 * standard OK, Cancel and help button row.
 */
#include "pages/DialogParts.h"

#include "datastore/ui/FormPlacement.h"
#include "shell/TfrmHelp.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

void CentreOnScreen(QWidget& window) {
    // With no primary screen, the window stays where it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        CentreFrame(&window, screen->geometry());
}

QDialogButtonBox* OkCancelHelpButtons(QDialog& dialog, const QString& helpCaption) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    QPushButton* help = buttons->addButton(helpCaption, QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("btnHelp"));
    // The lambda captures the dialog by reference; because the dialog is the connection's context,
    // the connection ends when the dialog is destroyed.
    QObject::connect(help, &QPushButton::clicked, &dialog, [&dialog] { TfrmHelp::ShowWindowHelp(dialog); });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}
