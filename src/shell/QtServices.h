#pragma once

#include "datastore/platform/Services.h"

#include <QPointer>
#include <optional>

class TfrmActionMessage;

// The program's services for the lower layers: Qt message boxes captioned with the application title, the
// information box, the busy cursor, the splash progress and the prerequisite choice dialogs.
//
// Test hook: when the environment variable QIRO_MESSAGE_LOG names a file, message boxes are not shown; each is
// appended to that file as one line "kind<TAB>buttons<TAB>text" (kind: Warning, Error, Information, Confirmation;
// buttons joined with "+", such as "Yes+No"; line breaks in the text written as "\n") and answered with the box's
// default button. Tests of whole program runs read the file instead of the screen and never wait on a modal box. A
// window the program would open on its own is not opened then either: it is logged as "Window<TAB><TAB>caption".
class QtServices : public Services {
public:
    QtServices();
    ~QtServices() override;
    QtServices(const QtServices&) = delete;
    QtServices& operator=(const QtServices&) = delete;

    Button messageBox(const QString& text, MessageKind kind, Buttons buttons) override;
    // Help shows the help window (TfrmHelp) at the context, belonging to the box so that both can be used.
    Button messageBoxWithHelp(const QString& text, MessageKind kind, Buttons buttons, int helpContext) override;
    void showInformation(const QString& text) override;
    void hideInformation() override;
    void beginBusy() override;
    void endBusy() override;
    void splashStep() override;
    // The prerequisite choices open their dialogs (TfrmPickOptionalPreReqs, TfrmPreRequisites); with a message log
    // they are cancelled without showing anything.
    int chooseGroup(const QString& entryName, const QStringList& groups) override;
    QList<int> chooseItems(const QString& entryName, const QStringList& items, int numberToPick) override;
    bool openDocument(const QString& path) override;
    // Yes, except with a message log (the window is logged instead).
    bool mayOpenWindow(const QString& caption) override;

    // The button a box answers with on Enter: OK, else Yes, else Retry; and on Escape: Cancel, else No, else OK.
    static Button defaultButton(Buttons buttons);
    static Button escapeButton(Buttons buttons);

private:
    // The box, with a Help button when a help context is given.
    Button showBox(const QString& text, MessageKind kind, Buttons buttons, std::optional<int> helpContext);
    void logMessage(const QString& text, MessageKind kind, Buttons buttons) const;
    void logLine(const QString& kind, const QString& buttons, const QString& text) const;

    QString messageLog;
    QPointer<TfrmActionMessage> actionMessage;
    int busyDepth = 0;
};
