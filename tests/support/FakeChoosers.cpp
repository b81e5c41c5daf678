/*
 * Each override records a Call named after itself, with its arguments, then takes the first queued
 * answer of its kind off the front of that queue. With nothing queued the choice is cancelled: an
 * empty result or false, leaving the caller's out-value untouched. The constructor hands this
 * object to Choosers::install and the destructor hands it null, so the fake answers only while it
 * lives.
 */
#include "FakeChoosers.h"

FakeChoosers::FakeChoosers() {
    Choosers::install(this);
}

FakeChoosers::~FakeChoosers() {
    Choosers::install(nullptr);
}

Choosers::FileChoice FakeChoosers::openFile(const FileRequest& request) {
    calls.append({QStringLiteral("openFile"), request, {}, {}});
    // openFile and saveFile share fileAnswers, so a queued answer goes to whichever of the two is
    // asked first.
    return fileAnswers.isEmpty() ? FileChoice{} : fileAnswers.takeFirst();
}

QStringList FakeChoosers::openFiles(const FileRequest& request) {
    calls.append({QStringLiteral("openFiles"), request, {}, {}});
    return filesAnswers.isEmpty() ? QStringList{} : filesAnswers.takeFirst();
}

Choosers::FileChoice FakeChoosers::saveFile(const FileRequest& request) {
    calls.append({QStringLiteral("saveFile"), request, {}, {}});
    return fileAnswers.isEmpty() ? FileChoice{} : fileAnswers.takeFirst();
}

QString FakeChoosers::folder(const QString& title, const QString& startFolder) {
    calls.append({QStringLiteral("folder"), {}, title, startFolder});
    return folderAnswers.isEmpty() ? QString() : folderAnswers.takeFirst();
}

bool FakeChoosers::chooseColor(unsigned int& color) {
    calls.append({QStringLiteral("chooseColor"), {}, {}, {}});
    if (colorAnswers.isEmpty())
        return false;
    color = colorAnswers.takeFirst();
    return true;
}

bool FakeChoosers::chooseFont(Font& font) {
    calls.append({QStringLiteral("chooseFont"), {}, {}, {}});
    if (fontAnswers.isEmpty())
        return false;
    font = fontAnswers.takeFirst();
    return true;
}

bool FakeChoosers::inputText(const QString& caption, const QString& prompt, QString& value) {
    // The value is recorded before it is overwritten, so the call keeps the text the box started
    // with.
    calls.append({QStringLiteral("inputText"), {}, caption, prompt, value});
    if (textAnswers.isEmpty())
        return false;
    value = textAnswers.takeFirst();
    return true;
}

int FakeChoosers::count(const QString& what) const {
    int n = 0;
    // Each matching call adds 1 from the bool: calls openFile, folder, openFile give
    // count("openFile") == 2.
    for (const Call& call : calls)
        n += call.what == what;
    return n;
}
