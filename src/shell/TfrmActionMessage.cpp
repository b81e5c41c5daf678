/*
 * Builds a fixed-size, titled, always-on-top information box with one centred, bold, word-wrapped
 * label, and refuses both Escape and a close from the window's frame.
 */
#include "shell/TfrmActionMessage.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

TfrmActionMessage::TfrmActionMessage(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmActionMessage"));
    setWindowTitle(QStringLiteral("Information"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(329, 62);

    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    // Plain text, so a message is never read as rich-text markup.
    lblMessage->setTextFormat(Qt::PlainText);
    lblMessage->setAlignment(Qt::AlignCenter);
    lblMessage->setWordWrap(true);
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    lblMessage->setFont(font);
    lblMessage->setGeometry(16, 12, 297, 37);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmActionMessage::reject() {}

void TfrmActionMessage::closeEvent(QCloseEvent* event) {
    // Spontaneous closes come from the window system and are refused; close() called by the
    // program arrives non-spontaneous and is accepted.
    if (event->spontaneous())
        event->ignore();
    else
        event->accept();
}
