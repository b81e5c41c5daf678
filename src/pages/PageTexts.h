#pragma once

#include "model/CharacterRows.h"

#include <QMap>
#include <QObject>

class TDM1;
class TPC;

// The story and notes texts the user has changed and not yet saved, each with the code of the character it belongs
// to. It is the character's pending page edit: the character's save writes the texts inside its transaction and they
// stay here until that has committed; clearing the character (loading another, a reset, cancelling changes) drops
// them. One object serves both pages; it lives as a child of the main window.
class PageTexts : public QObject {
    Q_OBJECT

public:
    // The object of the main window, made and installed into the character on first use.
    static PageTexts& of(QObject& mainWindow, TPC& pc);

    // The text to show for the character: the pending one, else the stored one.
    QString text(int code, CharacterRows::PageText which) const;
    // Keeps a changed text until the next save.
    void setPending(int code, CharacterRows::PageText which, const QString& html);
    bool isPending() const { return !pending.isEmpty(); }
    bool isPending(CharacterRows::PageText which) const { return pending.contains(which); }
    void discard() { pending.clear(); }

private:
    PageTexts(QObject& mainWindow, TPC& pc);
    void post(TPC& pc);

    struct Text {
        int code = -1;
        QString html;
    };
    TPC& pc;
    QMap<CharacterRows::PageText, Text> pending;
};
