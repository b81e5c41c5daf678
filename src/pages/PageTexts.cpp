/*
 * Keeps one pending text for each kind of page text, with the code of its character. The character
 * calls back through the three functions registered at construction: to ask whether edits are
 * pending, to post them within its save, and to drop them.
 */
#include "pages/PageTexts.h"

#include "datastore/TDM1.h"
#include "model/TPC.h"

PageTexts::PageTexts(QObject& mainWindow, TPC& pc) : QObject(&mainWindow), pc(pc) {
    setObjectName(QStringLiteral("PageTexts"));
    pc.SetPendingPageEdit({[this] { return isPending(); }, [this](TPC& character) { post(character); },
                           [this] { discard(); }});
}

PageTexts& PageTexts::of(QObject& mainWindow, TPC& pc) {
    // The object name is the key: the first direct child with it is reused; otherwise a new one is
    // made with the main window as its owning parent.
    if (auto* texts = mainWindow.findChild<PageTexts*>(QStringLiteral("PageTexts"), Qt::FindDirectChildrenOnly))
        return *texts;
    return *new PageTexts(mainWindow, pc);
}

QString PageTexts::text(int code, CharacterRows::PageText which) const {
    const auto found = pending.constFind(which);
    if (found != pending.cend() && found->code == code)
        return found->html;
    // A character never saved (code -1) with nothing pending shows an empty text, and the database
    // is not read.
    if (code == -1)
        return {};
    return CharacterRows(pc.DataModule().dbQIRO()).ReadPageText(code, which);
}

// One text per kind: a later call replaces the earlier one, whatever its code.
void PageTexts::setPending(int code, CharacterRows::PageText which, const QString& html) {
    pending.insert(which, {code, html});
}

void PageTexts::post(TPC& character) {
    CharacterRows rows(character.DataModule().dbQIRO());
    for (auto it = pending.cbegin(); it != pending.cend(); ++it)
        // A text typed before the character's first save belongs to the row the save has just made.
        if (it->code == character.Code || it->code == -1)
            rows.WritePageText(character.Code, it.key(), it->html);
}
