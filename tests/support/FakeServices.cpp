/*
 * Each override appends a Call to calls, and questions are answered from per-kind queues taken
 * front first. The constructor hands this object to Services::install and the destructor hands it
 * null. Message boxes without a queued answer fall back to a fixed button order, and busyDepth
 * tracks beginBusy and endBusy pairs.
 */
#include "FakeServices.h"

FakeServices::FakeServices() {
    Services::install(this);
}

FakeServices::~FakeServices() {
    Services::install(nullptr);
}

Services::Button FakeServices::messageBox(const QString& text, MessageKind kind, Buttons buttons) {
    calls.append({QStringLiteral("message"), text, kind, buttons});
    return nextAnswer(buttons);
}

// A queued answer is returned even if it is not among the box's buttons. Otherwise the order is
// fixed: Yes|No|Cancel gives Yes, and buttons holding none of the four give None.
Services::Button FakeServices::nextAnswer(Buttons buttons) {
    if (!answers.isEmpty())
        return answers.takeFirst();
    for (Button b : {Button::Ok, Button::Yes, Button::No, Button::Cancel})
        if (buttons.testFlag(b))
            return b;
    return Button::None;
}

Services::Button FakeServices::messageBoxWithHelp(const QString& text, MessageKind kind, Buttons buttons,
                                                  int helpContext) {
    // The recorded buttons include Help, but nextAnswer gets the buttons without it, so the
    // fallback never picks Help.
    Call box{QStringLiteral("message"), text, kind, buttons | Button::Help};
    box.helpContext = helpContext;
    calls.append(box);
    // Leading Help answers are used up here: answers [Help, Help, No] record message, help, help
    // and return No.
    while (!answers.isEmpty() && answers.first() == Button::Help) {
        answers.removeFirst();
        Call help{QStringLiteral("help"), text};
        help.helpContext = helpContext;
        calls.append(help);
    }
    return nextAnswer(buttons);
}

void FakeServices::showInformation(const QString& text) {
    calls.append({QStringLiteral("information"), text});
}

void FakeServices::hideInformation() {
    calls.append({QStringLiteral("hideInformation"), {}});
}

void FakeServices::beginBusy() {
    // busyDepth is a plain counter with no limit, so balanced pairs bring it back to 0.
    ++busyDepth;
    calls.append({QStringLiteral("beginBusy"), {}});
}

void FakeServices::endBusy() {
    --busyDepth;
    calls.append({QStringLiteral("endBusy"), {}});
}

void FakeServices::splashStep() {
    calls.append({QStringLiteral("splashStep"), {}});
}

int FakeServices::chooseGroup(const QString& entryName, const QStringList& groups) {
    // A group choice is recorded as picking 1, and -1 means cancelled when nothing is queued.
    calls.append({QStringLiteral("chooseGroup"), entryName, MessageKind::Information, {}, groups, 1});
    return groupAnswers.isEmpty() ? -1 : groupAnswers.takeFirst();
}

QList<int> FakeServices::chooseItems(const QString& entryName, const QStringList& items, int numberToPick) {
    calls.append({QStringLiteral("chooseItems"), entryName, MessageKind::Information, {}, items, numberToPick});
    return itemAnswers.isEmpty() ? QList<int>() : itemAnswers.takeFirst();
}

QStringList FakeServices::messages() const {
    QStringList texts;
    // Only "message" calls count here; "help" and "information" texts are left out.
    for (const Call& c : calls)
        if (c.what == QLatin1String("message"))
            texts << c.text;
    return texts;
}

int FakeServices::count(const QString& what) const {
    int n = 0;
    for (const Call& c : calls)
        n += c.what == what ? 1 : 0;
    return n;
}

bool FakeServices::openDocument(const QString& path) {
    calls.append({QStringLiteral("openDocument"), path});
    // The same flag answers every call; there is no queue for documents.
    return openDocumentAnswer;
}

bool FakeServices::mayOpenWindow(const QString& caption) {
    calls.append({QStringLiteral("window"), caption});
    return mayOpenWindowAnswer;
}
