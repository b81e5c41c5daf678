/*
 * Binds the rich-text page to the character's Story text and names the page frmHistory.
 */
#pragma once

#include "pages/TfrmRichEdit.h"

// The Story tab: the character's story.
class TfrmHistory : public TfrmRichEdit {
    Q_OBJECT

public:
    explicit TfrmHistory(TfrmMain& mainWindow, QWidget* parent = nullptr)
        : TfrmRichEdit(mainWindow, CharacterRows::PageText::Story, parent) {
        setObjectName(QStringLiteral("frmHistory"));
    }
};
