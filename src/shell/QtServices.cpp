/*
 * Implements the Services interface over Qt: modal message boxes, a reusable information box, a
 * nestable busy cursor, the splash step and the prerequisite pickers. buttonTable ties each
 * Services button to its QMessageBox button and log name, and every box goes through showBox,
 * which first normalises the button set with offered. When the constructor has read a message log
 * path, boxes are written to that file and answered with defaultButton, and the choice dialogs
 * return their cancel values instead of opening. busyDepth counts beginBusy calls so that endBusy
 * and the destructor restore only the cursors this object set.
 */
#include "shell/QtServices.h"

#include <QDesktopServices>
#include <QUrl>

#include "model/ui/TfrmPickOptionalPreReqs.h"
#include "model/ui/TfrmPreRequisites.h"

#include "shell/ApplicationTitle.h"
#include "shell/ShowAndPaintNow.h"
#include "shell/Splash.h"
#include "shell/TfrmActionMessage.h"
#include "shell/TfrmHelp.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

// One row of buttonTable: the interface's button, the Qt button that stands for it, and its name
// in the log.
struct ButtonInfo {
    Services::Button button;
    QMessageBox::StandardButton standard;
    const char* name;
};

// The buttons a box may offer, with their names in the message log.
const ButtonInfo buttonTable[] = {
    {Services::Button::Yes, QMessageBox::Yes, "Yes"},
    {Services::Button::No, QMessageBox::No, "No"},
    {Services::Button::Ok, QMessageBox::Ok, "Ok"},
    {Services::Button::Cancel, QMessageBox::Cancel, "Cancel"},
    {Services::Button::Abort, QMessageBox::Abort, "Abort"},
    {Services::Button::Retry, QMessageBox::Retry, "Retry"},
    {Services::Button::Ignore, QMessageBox::Ignore, "Ignore"},
    {Services::Button::All, QMessageBox::YesToAll, "All"},
    {Services::Button::Help, QMessageBox::Help, "Help"},
};

QMessageBox::Icon iconOf(Services::MessageKind kind) {
    switch (kind) {
    case Services::MessageKind::Warning:
        return QMessageBox::Warning;
    case Services::MessageKind::Error:
        return QMessageBox::Critical;
    case Services::MessageKind::Information:
        return QMessageBox::Information;
    case Services::MessageKind::Confirmation:
        return QMessageBox::Question;
    }
    // Reached only for a value outside the four kinds; such a box has no icon.
    return QMessageBox::NoIcon;
}

const char* kindName(Services::MessageKind kind) {
    switch (kind) {
    case Services::MessageKind::Warning:
        return "Warning";
    case Services::MessageKind::Error:
        return "Error";
    case Services::MessageKind::Information:
        return "Information";
    case Services::MessageKind::Confirmation:
        return "Confirmation";
    }
    return "";
}

// A box without buttons (Help alone answers nothing) would have no way to close: it gets OK.
Services::Buttons offered(Services::Buttons buttons) {
    // For Help alone, masking leaves None, so OK is added and the result is Help|Ok. None also
    // becomes Ok. Yes|No is returned as it is.
    return (buttons & ~Services::Buttons(Services::Button::Help)) == Services::Buttons(Services::Button::None)
               ? buttons | Services::Button::Ok
               : buttons;
}

} // namespace

// Empty when the variable is unset, and every later check treats an empty value as no log.
QtServices::QtServices() : messageLog(qEnvironmentVariable("QIRO_MESSAGE_LOG")) {}

QtServices::~QtServices() {
    // Closing the information box and undoing this object's busy cursors leaves no box or wait
    // cursor behind once the services are gone.
    hideInformation();
    while (busyDepth > 0)
        endBusy();
}

Services::Button QtServices::defaultButton(Buttons buttons) {
    buttons = offered(buttons);
    // For Yes|No this gives Yes; for Abort|Retry|Ignore, Retry. For No|Cancel none of the three is
    // present, so the table order picks No.
    for (Button b : {Button::Ok, Button::Yes, Button::Retry})
        if (buttons.testFlag(b))
            return b;
    for (const ButtonInfo& info : buttonTable)
        if (buttons.testFlag(info.button))
            return info.button;
    return Button::Ok;
}

Services::Button QtServices::escapeButton(Buttons buttons) {
    buttons = offered(buttons);
    for (Button b : {Button::Cancel, Button::No, Button::Ok})
        if (buttons.testFlag(b))
            return b;
    // None when the set holds none of the three, as with Yes alone or Abort|Retry|Ignore; the box
    // then has no escape button.
    return Button::None;
}

Services::Button QtServices::messageBox(const QString& text, MessageKind kind, Buttons buttons) {
    // Help is stripped, so a plain box never shows it even if the caller passed it.
    return showBox(text, kind, buttons & ~Buttons(Button::Help), std::nullopt);
}

Services::Button QtServices::messageBoxWithHelp(const QString& text, MessageKind kind, Buttons buttons,
                                                int helpContext) {
    // Help is forced on, so showBox always receives a help context from this path.
    return showBox(text, kind, buttons | Button::Help, helpContext);
}

Services::Button QtServices::showBox(const QString& text, MessageKind kind, Buttons buttons,
                                     std::optional<int> helpContext) {
    buttons = offered(buttons);
    if (!messageLog.isEmpty()) {
        logMessage(text, kind, buttons);
        // The log answers with what Enter would choose, without opening any window.
        return defaultButton(buttons);
    }
    // The box belongs to the window the user works in, so it opens over it; never to the information box.
    QWidget* owner = QApplication::activeWindow();
    // While the information box is active, the message box gets no parent and stands as a
    // top-level window.
    if (qobject_cast<TfrmActionMessage*>(owner))
        owner = nullptr;
    QMessageBox box(iconOf(kind), applicationTitle(), text, QMessageBox::NoButton, owner);
    // PlainText stops Qt from treating tags in the message as rich text.
    box.setTextFormat(Qt::PlainText);
    for (const ButtonInfo& info : buttonTable) {
        if (!buttons.testFlag(info.button))
            continue;
        QPushButton* button = box.addButton(info.standard);
        if (info.button == Button::All)
            button->setText(QStringLiteral("&All"));
        if (info.button == Button::Help) {
            // Help leaves the box open: the button's click no longer reaches the box, only the help.
            QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
            QObject::connect(button, &QAbstractButton::clicked, &box,
                             [&box, context = helpContext.value_or(0)] { TfrmHelp::ShowHelp(context, &box); });
            continue;
        }
        // Help has already been skipped above, so it is never made the default or escape button.
        if (info.button == defaultButton(buttons))
            box.setDefaultButton(button);
        if (info.button == escapeButton(buttons))
            box.setEscapeButton(button);
    }
    // The result of exec is not used; the answer is taken from clickedButton below.
    box.exec();
    // Help opened from the box belongs to it: it stays open once the box has gone.
    if (TfrmHelp* help = TfrmHelp::instance(); help && help->parentWidget() == &box) {
        const QRect placement = help->geometry();
        // The help window is moved to the box's owner, or made top-level when the owner is null,
        // because the box is destroyed when this function returns. Its placement is saved first
        // and reapplied, and show is needed because setParent hides the widget.
        help->setParent(owner, Qt::Window);
        help->setGeometry(placement);
        help->show();
    }
    // Closing the box from its title bar may report no clicked button; that case, like a button
    // that was not offered, falls back to escapeButton, which may itself be None.
    const auto clicked = box.standardButton(box.clickedButton());
    for (const ButtonInfo& info : buttonTable)
        if (info.standard == clicked && buttons.testFlag(info.button))
            return info.button;
    return escapeButton(buttons);
}

void QtServices::logMessage(const QString& text, MessageKind kind, Buttons buttons) const {
    QStringList names;
    for (const ButtonInfo& info : buttonTable)
        if (buttons.testFlag(info.button))
            names << QString::fromLatin1(info.name);
    // Names follow buttonTable order, so the log reads the same whatever order the caller combined
    // the flags in.
    logLine(QString::fromLatin1(kindName(kind)), names.join(u'+'), text);
}

void QtServices::logLine(const QString& kind, const QString& buttons, const QString& text) const {
    QString body = text;
    // Only line feeds are escaped, which keeps each box on one line of the log.
    body.replace(u'\n', QStringLiteral("\\n"));
    const QString line = kind + u'\t' + buttons + u'\t' + body + u'\n';
    // The file is opened and closed for each line, so every entry is on disk once logLine returns.
    // If the file cannot be opened, the line is dropped without any report.
    QFile file(messageLog);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(line.toUtf8());
}

void QtServices::showInformation(const QString& text) {
    if (!actionMessage)
        actionMessage = new TfrmActionMessage;
    actionMessage->lblMessage->setText(text);
    ShowAndPaintNow::show(actionMessage);
}

void QtServices::hideInformation() {
    if (actionMessage) {
        actionMessage->close();
        // After the delete the QPointer is null, so a second call, such as the one in the
        // destructor, does nothing.
        delete actionMessage;
    }
}

void QtServices::beginBusy() {
    ++busyDepth;
    // Each call pushes one override cursor onto Qt's cursor stack, and each endBusy pops one.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtServices::endBusy() {
    // An end without a begin leaves cursors set by others alone.
    if (busyDepth == 0)
        return;
    --busyDepth;
    QApplication::restoreOverrideCursor();
}

void QtServices::splashStep() {
    Splash::step();
}

int QtServices::chooseGroup(const QString& entryName, const QStringList& groups) {
    // Runs with a message log never wait on a modal window: the choice is cancelled.
    if (!messageLog.isEmpty())
        return -1;
    return PickOptionalPreReqGroup(entryName, groups, QApplication::activeWindow());
}

QList<int> QtServices::chooseItems(const QString& entryName, const QStringList& items, int numberToPick) {
    if (!messageLog.isEmpty())
        return {};
    return TfrmPreRequisites::PickItems(entryName, items, numberToPick, QApplication::activeWindow());
}

bool QtServices::openDocument(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtServices::mayOpenWindow(const QString& caption) {
    if (messageLog.isEmpty())
        return true;
    // Logged with an empty button field, so window lines split into the same three tab-separated
    // fields as box lines.
    logLine(QStringLiteral("Window"), QString(), caption);
    return false;
}
