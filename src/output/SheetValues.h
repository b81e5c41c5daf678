#pragma once

#include <QString>

// What the printed sheet takes as the open windows show it, as plain text: the basic page's edits and cost labels,
// the main window's available points, the summary window's section labels, the additional-information window's speed
// and encumbrance labels, and the story and notes as plain text and as their pages hold them (empty unless the
// character's row is stored). The print dialog fills it from the live windows just before a run; the page writers
// read nothing else of a window.
struct SheetValues {
    // The basic page.
    QString edName;
    QString edPlayerName;
    QString edAppearance;
    QString edST;
    QString edDX;
    QString edIQ;
    QString edHT;
    QString lblST;
    QString lblDX;
    QString lblIQ;
    QString lblHT;
    QString edPointTotal;
    // The main window.
    QString lblAvailPoints;
    // The summary window.
    QString lblAttributes;
    QString lblAdvantages;
    QString lblDisadvantages;
    QString lblQuirks;
    QString lblSkills;
    // The additional-information window.
    QString dbeBasicSpeed;
    QString dbeEncNone;
    QString dbeEncLight;
    QString dbeEncMed;
    QString dbeEncHvy;
    QString dbeEncXHvy;
    // The story and notes pages: as plain text, and as the pages hold them (HTML).
    QString story;
    QString notes;
    QString storyHtml;
    QString notesHtml;
};
