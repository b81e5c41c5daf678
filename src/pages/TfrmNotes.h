/*
 * A TfrmRichEdit page that edits the character's Notes text; apart from that text it only sets its
 * object name.
 */
#pragma once

#include "pages/TfrmRichEdit.h"

// The Notes tab: the character's notes.
class TfrmNotes : public TfrmRichEdit {
    Q_OBJECT

public:
    explicit TfrmNotes(TfrmMain& mainWindow, QWidget* parent = nullptr)
        : TfrmRichEdit(mainWindow, CharacterRows::PageText::Notes, parent) {
        setObjectName(QStringLiteral("frmNotes"));
    }
};
