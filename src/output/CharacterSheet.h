#pragma once

#include "datastore/catalog/PossessionRecord.h"
#include "output/SheetCounters.h"
#include "output/SheetValues.h"

#include <QSet>
#include <QSize>
#include <map>

class QPainter;
class TPC;
class TPrintUtility;
struct PrintOptions;

// The filled two-page graphical character sheet of a character: one page of the front or the back side per call,
// over the fixed forms, with the character's values as the model and the open windows (SheetValues) give them. Lists
// that do not fit go on to further pages, which repeat the form and the name followed by " (cont'd)" and carry only the
// unfinished lists; the caller calls again while any counter is not -1.
//
// Front counters: first = next advantage, second = next skill, third = next quirk. Back counters: first = next hand
// weapon, second = next ranged weapon, third = next possession (possession indexes). All -1 asks for the first page.
//
// A run is the pages of one side for one print, preview or save: BeginRun before its first page, EndRun after its
// last, which reports the possessions whose catalog entries are missing, once, in one message. During a run the
// character holds the catalog records of its possessions (TPC::HoldCatalogPossessions), read once at BeginRun.
class CharacterSheet {
public:
    // The program's short name in the footer line.
    static const QString programName;

    explicit CharacterSheet(TPC& pc);
    ~CharacterSheet();
    CharacterSheet(const CharacterSheet&) = delete;
    CharacterSheet& operator=(const CharacterSheet&) = delete;

    void BeginRun();
    void EndRun();

    void PrintFrontPage(QPainter& canvas, QSize device, QSize design, const PrintOptions& options,
                        const SheetValues& values, SheetCounters& counters);
    void PrintBackPage(QPainter& canvas, QSize device, QSize design, const PrintOptions& options,
                       const SheetValues& values, SheetCounters& counters);

    // The codes of missing catalog possessions met since BeginRun.
    const QSet<int>& MissingPossessionCodes() const { return missingPossessions; }
    // The message EndRun shows for the codes; empty for none.
    static QString MissingPossessionsText(const QSet<int>& codes);

    // The skill's cost as the front page shows it: three decimals with thousand separators, cut to its first three
    // characters (2 gives "2.0", 16 gives "16.", 1000 gives "1,0").
    static QString SkillCostText(float cost);
    // A label's number for colours and totals: thousand separators dropped, empty and any text that is no number 0.
    static double LabelValue(const QString& text);

private:
    // The boxes of one page of each side, each drawn by a function of its own.
    class PageBoxes;
    class FrontPage;
    class BackPage;

    // The toolkit set up for a page: canvas, sizes, the character and the options it draws by.
    void setUp(TPrintUtility& utility, QPainter& canvas, QSize device, QSize design,
               const PrintOptions& options) const;
    // The catalog record of the possession, read once per run (a first page starts afresh); an empty record, its code
    // noted, when the catalog has none.
    const PossessionRecord& possessionRecord(int index);

    TPC& pc;
    QSet<int> missingPossessions;
    std::map<int, PossessionRecord> catalogRecords; // by possession code
    bool running = false; // between BeginRun and EndRun
};
