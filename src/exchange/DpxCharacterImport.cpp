/*
 * Reads a DPX character file into a TPC: Import runs Begin, hands each file line to ImportLine and
 * then calls Finish, and Begin must come first because it sets the character the importers write
 * to. ImportLine tracks the current section from header lines and passes data lines to
 * ImportDataLine, which splits them into items and dispatches on the section. The per-section
 * importers write straight into the character. The race code, the in-play flag and the unspent
 * points are held in members until Finish applies them. Catalog names go through findWithSynonyms,
 * and a value that does not fit its field is logged with its line number and then skipped or left
 * unchanged.
 */
#include "exchange/DpxCharacterImport.h"

#include "datastore/TDM1.h"
#include "datastore/text/Clipper.h"
#include "exchange/DpxFile.h"
#include "exchange/SynonymTable.h"
#include "model/CharacterRows.h"
#include "model/TPC.h"

#include <QDir>
#include <cmath>
#include <limits>

namespace {

// Whether a value fits a field of type T (a fraction counts as its whole part, as the field keeps only that).
template <typename T> bool fits(double value) {
    // NaN and the infinities never fit; NumberValue returns an infinity for a number text beyond
    // the double range.
    if (!std::isfinite(value))
        return false;
    // Truncating first lets a fraction at the edge pass: 32767.9 becomes 32767 and -32768.5
    // becomes -32768, and both fit a qint16.
    const double whole = std::trunc(value);
    return whole >= double(std::numeric_limits<T>::min()) && whole <= double(std::numeric_limits<T>::max());
}

// The catalog name whose advantage code every quirk is stored under.
const QString kQuirksName = QStringLiteral("Quirks");

} // namespace

DpxCharacterImport::DpxCharacterImport(TDM1& dataModule) : dm(dataModule) {}

// Resets every member that holds per-file state, so one importer can run several files in turn.
void DpxCharacterImport::Begin(TPC& character) {
    pc = &character;
    section = DpxFile::Unknown;
    raceCode = -1;
    lineNumber = 0;
    knownSectionSeen = false;
    inPlay = false;
    hasUnspent = false;
    unspent = 0;
    items.clear();
}

void DpxCharacterImport::Import(TPC& character, const QString& fileName) {
    Begin(character);
    const QStringList lines = DpxFile::ReadLines(fileName);
    Log(QStringLiteral(" "));
    for (const QString& line : lines)
        ImportLine(line);
    Finish(fileName);
}

void DpxCharacterImport::ImportLine(const QString& line) {
    // Counted before the blank check, so the line number in out-of-range messages matches the
    // file, blank lines included.
    ++lineNumber;
    const QString trimmed = Trim(line);
    if (trimmed.isEmpty())
        return;
    // Any header changes the section, even an unknown one; the data lines after an unknown header
    // then reach the default case of ImportDataLine and are dropped.
    if (trimmed.startsWith(u'[')) {
        section = DpxFile::SectionOf(trimmed);
        if (section == DpxFile::Unknown)
            LogError(QStringLiteral("Unknown section (") + trimmed + u')');
        else
            knownSectionSeen = true;
        return;
    }
    ImportDataLine(trimmed);
}

void DpxCharacterImport::ImportDataLine(const QString& line) {
    // Whole-line sections give a single item, so item holds that line's key and value; in list
    // sections it is only the first comma item.
    items = DpxFile::ItemsOf(section, line);
    const DpxFile::Item item = DpxFile::SplitKeyValue(items.value(0));
    // Sections without a case here, such as System, Misc or Powers, are read but ignored.
    switch (section) {
    case DpxFile::General:
        importGeneral(item.key, item.value);
        break;
    case DpxFile::Points:
        importPoints(item.key, item.value);
        break;
    case DpxFile::Race:
        importRace(item.key, item.value);
        break;
    case DpxFile::Stats:
        importStats(items, item.key, item.value);
        break;
    case DpxFile::Advantages:
    case DpxFile::Disadvantages:
        importAdvDisad(items);
        break;
    case DpxFile::Quirks:
        importQuirk(items);
        break;
    case DpxFile::Skills:
    case DpxFile::Spells:
        importSkill(items);
        break;
    default:
        break;
    }
}

void DpxCharacterImport::importGeneral(const QString& key, const QString& value) {
    if (key == u"charname") {
        pc->Name = value;
        Log(QStringLiteral("--------------------------------------------------"));
        Log(QStringLiteral("Character Name:"));
        Log(value);
        Log(QStringLiteral(" "));
    } else if (key == u"playername") {
        pc->PlayerName = value;
    } else if (key == u"charinplay") {
        // Switched on once everything is read: the in-play snapshot must hold the imported values.
        inPlay = Trim(value) == u"1";
    } else if (key == u"description") {
        pc->Description = value;
    }
}

void DpxCharacterImport::importPoints(const QString& key, const QString& value) {
    // The total is truncated to a whole number; an out-of-range total leaves the character's
    // current total unchanged.
    if (key == u"total") {
        const double total = DpxFile::NumberValue(value);
        if (fits<qint32>(total))
            pc->PointTotal = qint32(std::trunc(total));
        else
            logOutOfRange(key, value, QStringLiteral("the point total stays %1.").arg(pc->PointTotal));
    } else if (key == u"unspent") {
        const double points = DpxFile::NumberValue(value);
        // Checked after narrowing to float, so 1e39 (finite as a double) becomes infinity and is
        // refused. The double is also kept so Finish can store it again after SetInPlay.
        if (std::isfinite(float(points))) {
            pc->UnspentPoints = float(points);
            hasUnspent = true;
            unspent = points;
        } else {
            logOutOfRange(key, value, QStringLiteral("the unspent points are not taken."));
        }
    }
}

void DpxCharacterImport::importRace(const QString& key, const QString& value) {
    if (key != u"name")
        return;
    // The first stored race of that name; characters and templates of the same name are no race.
    int found = -1;
    // Among case-insensitive matches the lowest code wins: "Elf" with code 12 and "elf" with code
    // 5 give 5.
    for (const NamedCode& race : CharacterRows(dm.dbQIRO()).RaceList())
        if (race.name.compare(value, Qt::CaseInsensitive) == 0 && (found == -1 || race.code < found))
            found = race.code;
    // A name not found leaves raceCode as it was: -1, or the race of an earlier name line.
    if (found == -1)
        LogError(QStringLiteral("Race not found (") + value + QStringLiteral(")."));
    else
        raceCode = found;
}

void DpxCharacterImport::importStats(const QStringList& lineItems, const QString& key, const QString& value) {
    if (key != u"name")
        return;
    // Upper-cased so "st" or "St" also select ST; any other attribute name leaves target null and
    // the line is ignored.
    const QString attribute = value.toUpper();
    qint16* target = nullptr;
    if (attribute == u"ST")
        target = &pc->ST;
    else if (attribute == u"DX")
        target = &pc->DX;
    else if (attribute == u"IQ")
        target = &pc->IQ;
    else if (attribute == u"HT")
        target = &pc->HT;
    if (!target)
        return;
    // A missing or malformed score gives 0 from IntegerItem, which fits and is stored. An
    // overflowing score is clamped to a qint64 limit and fails the fits check.
    const qint64 score = DpxFile::IntegerItem(lineItems, QStringLiteral("score"));
    if (fits<qint16>(double(score)))
        *target = qint16(score);
    else
        logOutOfRange(QStringLiteral("score"), DpxFile::TextItem(lineItems, QStringLiteral("score")),
                      QStringLiteral("%1 stays %2.").arg(attribute).arg(*target));
}

bool DpxCharacterImport::findEntry(const QStringList& lineItems, EntryKind kind, Entry& entry) {
    const bool skill = kind == EntryKind::Skill;
    const QString what = skill ? QStringLiteral("skill/spell (") : QStringLiteral("adv/disad (");
    const QString shownName = DpxFile::TextItem(lineItems, QStringLiteral("name"));
    // A copy, because the synonym lookup may rewrite name; shownName keeps the file's text for the
    // error messages.
    QString name = shownName;
    entry.code =
        skill ? FindSkillWithSynonyms(name, entry.description) : FindAdvDisadWithSynonyms(name, entry.description);
    // -1 only after the direct search, the synonym and the "/TL" form have all failed.
    if (entry.code == -1) {
        LogError(QStringLiteral("Could not find ") + what + shownName + QStringLiteral("). Item not added."));
        return false;
    }
    const QString codeText = QString::number(entry.code);
    // A second check: the code must also lead to a catalog row whose Code is at least 1. The "(2)"
    // in the message tells this failure apart from the first.
    const bool inLists = skill ? dm.GetSkill(codeText)->Code >= 1 : dm.GetAdvDisad(codeText)->Code >= 1;
    if (!inLists) {
        LogError(QStringLiteral("(2) Could not find ") + what + shownName + QStringLiteral("). Item not added."));
        return false;
    }
    // A missing level gives 0, which fits and is taken.
    const qint64 level = DpxFile::IntegerItem(lineItems, QStringLiteral("level"));
    if (!fits<qint16>(double(level))) {
        logOutOfRange(QStringLiteral("level"), DpxFile::TextItem(lineItems, QStringLiteral("level")),
                      QStringLiteral("item not added."));
        return false;
    }
    entry.level = int(level);
    // Extra text from a synonym takes precedence; only an empty description falls back to the
    // line's "nameext" item.
    if (entry.description.isEmpty())
        entry.description = DpxFile::TextItem(lineItems, QStringLiteral("nameext"));
    return true;
}

void DpxCharacterImport::importAdvDisad(const QStringList& lineItems) {
    Entry entry;
    if (!findEntry(lineItems, EntryKind::AdvDisad, entry))
        return;
    const QString codeText = QString::number(entry.code);
    // A catalog cost other than zero is used as it stands. Only when the catalog cost is zero is
    // the file's "cost" taken as a custom cost.
    if (dm.GetAdvDisad(codeText)->InitCost != 0) {
        pc->AdvDisads.Add({.code = codeText, .description = entry.description, .level = entry.level});
        return;
    }
    // The fits check looks at the whole part, but the stored custom cost keeps the fraction: 2.5
    // passes as 2 and is stored as 2.5.
    const double cost = DpxFile::NumberItem(lineItems, QStringLiteral("cost"));
    if (!fits<qint16>(cost)) {
        logOutOfRange(QStringLiteral("cost"), DpxFile::TextItem(lineItems, QStringLiteral("cost")),
                      QStringLiteral("item not added."));
        return;
    }
    pc->AdvDisads.Add({.code = codeText,
                       .description = entry.description,
                       .level = entry.level,
                       .usesCustomCost = true,
                       .customCost = float(cost)});
}

// Every quirk is stored under the one "Quirks" advantage code, with the quirk's own name text as
// its description and the default level.
void DpxCharacterImport::importQuirk(const QStringList& lineItems) {
    QString name = kQuirksName;
    QString description;
    const int code = FindAdvDisadWithSynonyms(name, description);
    if (code == -1) {
        LogError(QStringLiteral("Could not find quirks code?  Quirk not added."));
        return;
    }
    pc->AdvDisads.Add(
        {.code = QString::number(code), .description = DpxFile::TextItem(lineItems, QStringLiteral("name"))});
}

void DpxCharacterImport::importSkill(const QStringList& lineItems) {
    Entry entry;
    if (findEntry(lineItems, EntryKind::Skill, entry))
        pc->Skills.Add({.code = QString::number(entry.code), .description = entry.description, .level = entry.level});
}

void DpxCharacterImport::Finish(const QString& fileName) {
    if (!knownSectionSeen)
        LogError(QStringLiteral("No section of a DPX character was found in ") + QDir::toNativeSeparators(fileName) +
                 u'.');
    // The character's current values are offered as defaults; without AskDetails they are written
    // back unchanged.
    int techLevel = pc->TechLevel;
    int literacy = pc->SocietyLiteracy;
    if (AskDetails)
        AskDetails(techLevel, literacy);
    pc->TechLevel = qint16(techLevel);
    pc->SocietyLiteracy = qint16(literacy);
    // -1 when no race line matched a stored race.
    pc->SetRace(raceCode);
    if (inPlay) {
        pc->SetInPlay(true);
        // Set again after SetInPlay, so the character holds the file's unspent points once in-play
        // mode is on.
        if (hasUnspent)
            pc->UnspentPoints = float(unspent);
    }
    pc->SetModified(true);
}

// Tries, in order, the name as given, its synonym, then the name with "/TL" appended, and returns
// the first code found. When a table is set, description always takes the synonym's extra text,
// even when the synonym is the name itself.
int DpxCharacterImport::findWithSynonyms(const std::function<int(const QString&)>& find, QString& name,
                                         QString& description) const {
    int code = find(name);
    if (code != -1)
        return code;
    if (Synonyms) {
        const SynonymTable::Lookup synonym = Synonyms->LookupSynonym(name, description);
        description = synonym.extra;
        if (synonym.synonym != name) {
            name = synonym.synonym;
            code = find(name);
            if (code != -1)
                return code;
        }
    }
    // Appended to name as it now stands, so after a differing synonym "/TL" goes onto the synonym
    // and not the file's text.
    code = find(name + QStringLiteral("/TL"));
    return code;
}

int DpxCharacterImport::FindAdvDisadWithSynonyms(QString& name, QString& description) const {
    return findWithSynonyms([this](const QString& text) { return dm.FindAdvDisadCode(text, false); }, name,
                            description);
}

int DpxCharacterImport::FindSkillWithSynonyms(QString& name, QString& description) const {
    return findWithSynonyms([this](const QString& text) { return dm.FindSkillCode(text, false); }, name, description);
}

void DpxCharacterImport::logOutOfRange(const QString& key, const QString& value, const QString& consequence) {
    LogError(
        QStringLiteral("Value out of range (%1(%2)) in line %3: %4").arg(key, value).arg(lineNumber).arg(consequence));
}
