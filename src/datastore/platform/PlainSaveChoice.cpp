/*
 * Runs the save dialog until it is cancelled or returns a name without * or ?, showing an error
 * box for each refused name.
 */
#include "datastore/platform/PlainSaveChoice.h"

#include "datastore/platform/Services.h"

#include <QFileInfo>

Choosers::FileChoice PlainSaveChoice::choose(Choosers::FileRequest request) {
    for (;;) {
        const Choosers::FileChoice choice = Choosers::instance().saveFile(request);
        const QFileInfo chosen(choice.path);
        // Only the file name part of the chosen path is checked, so a * or ? in a folder name is
        // let through.
        if (choice.cancelled() || !hasWildcard(chosen.fileName()))
            return choice;
        Services::error(refusal(chosen.fileName()));
        // The dialog reopens in the refused name's folder, with the name box cleared.
        request.folder = chosen.path();
        request.fileName.clear();
    }
}

bool PlainSaveChoice::hasWildcard(const QString& fileName) {
    return fileName.contains(u'*') || fileName.contains(u'?');
}

QString PlainSaveChoice::refusal(const QString& fileName) {
    return QStringLiteral("\"") + fileName +
           QStringLiteral("\" cannot be a file name: a name may not hold * or ?.  Please choose another name.");
}
