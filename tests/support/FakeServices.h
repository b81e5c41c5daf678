#pragma once

#include "datastore/Services.h"

#include <QList>
#include <QString>

// Records every call the lower layers make to the user interface, with its exact text, and answers questions from a
// script. Installs itself for its lifetime.
class FakeServices : public Services {
public:
    struct Call {
        QString what; // "message", "information", "hideInformation", "beginBusy", "endBusy", "splashStep"
        QString text;
        MessageKind kind = MessageKind::Information;
        Buttons buttons;
    };

    FakeServices();
    ~FakeServices() override;

    // Queues the answer to the next message box; without a queued answer a box answers with its first button.
    void answerNext(Button button) { answers.append(button); }

    Button messageBox(const QString& text, MessageKind kind, Buttons buttons) override;
    void showInformation(const QString& text) override;
    void hideInformation() override;
    void beginBusy() override;
    void endBusy() override;
    void splashStep() override;

    // The texts of all message boxes, in order.
    QStringList messages() const;
    int count(const QString& what) const;

    QList<Call> calls;
    QList<Button> answers;
    int busyDepth = 0;
};
