#pragma once

#include "datastore/platform/Services.h"

#include <QList>
#include <QString>

// Records every call the lower layers make to the user interface, with its exact text, and answers questions from a
// script. Installs itself for its lifetime.
class FakeServices : public Services {
public:
    struct Call {
        // "message", "help" (Help pressed in the box before), "information", "hideInformation", "beginBusy",
        // "endBusy", "splashStep", "chooseGroup", "chooseItems", "openDocument", "window"
        QString what;
        QString text; // the message, or the entry name of a choice
        MessageKind kind = MessageKind::Information;
        Buttons buttons;
        QStringList choices; // the groups or items offered by a choice
        int numberToPick = 0;
        // The help context of a box with Help (-1 for a box without), and of a "help" call.
        int helpContext = -1;
    };

    FakeServices();
    ~FakeServices() override;

    // Queues the answer to the next message box; without a queued answer a box answers with its first button. A queued
    // Help in a box with Help records a "help" call and the box takes the next answer, as the real box stays open.
    void answerNext(Button button) { answers.append(button); }

    // Queues the answer to the next group choice (an index, -1 for Cancel); without one a choice cancels.
    void answerGroupNext(int index) { groupAnswers.append(index); }
    // Queues the answer to the next items choice (the checked indexes, none for Cancel); without one it cancels.
    void answerItemsNext(const QList<int>& indexes) { itemAnswers.append(indexes); }

    Button messageBox(const QString& text, MessageKind kind, Buttons buttons) override;
    // Recorded as a "message" whose buttons include Help, with its help context.
    Button messageBoxWithHelp(const QString& text, MessageKind kind, Buttons buttons, int helpContext) override;
    void showInformation(const QString& text) override;
    void hideInformation() override;
    void beginBusy() override;
    void endBusy() override;
    void splashStep() override;
    int chooseGroup(const QString& entryName, const QStringList& groups) override;
    QList<int> chooseItems(const QString& entryName, const QStringList& items, int numberToPick) override;
    // Records "openDocument" with the path; answers openDocumentAnswer.
    bool openDocument(const QString& path) override;
    // Records "window" with the caption; answers mayOpenWindowAnswer (no window opens unasked unless a test wants
    // one).
    bool mayOpenWindow(const QString& caption) override;

    // The texts of all message boxes, in order.
    QStringList messages() const;
    int count(const QString& what) const;

    QList<Call> calls;
    QList<Button> answers;
    QList<int> groupAnswers;
    QList<QList<int>> itemAnswers;
    int busyDepth = 0;
    bool openDocumentAnswer = true;
    bool mayOpenWindowAnswer = false;

private:
    // The queued answer, else the box's first button.
    Button nextAnswer(Buttons buttons);
};
