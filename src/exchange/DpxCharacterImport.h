#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class SynonymTable;
class TDM1;
class TPC;

// Builds a new character of the current setting from a DPX character file (".DPX"): its name, player, description,
// points, attributes, race, advantages, disadvantages, quirks, skills and spells, each named item found in the
// catalogs directly, through the synonym table or with "/TL" appended. What cannot be placed is logged as an error
// and left out. The character is not saved here: whoever runs the import decides that from the errors.
class DpxCharacterImport {
public:
    // Asks for the tech level and the society literacy (0 to 2).
    using DetailsQuestion = std::function<void(int& techLevel, int& literacy)>;

    explicit DpxCharacterImport(TDM1& dataModule);
    DpxCharacterImport(const DpxCharacterImport&) = delete;
    DpxCharacterImport& operator=(const DpxCharacterImport&) = delete;

    // A line for the log, and an error (the caller logs and counts it). Both must be set before an import.
    std::function<void(const QString&)> Log;
    std::function<void(const QString&)> LogError;
    // Without a table every name is its own synonym.
    const SynonymTable* Synonyms = nullptr;
    // Without it the character keeps tech level 7 and a literate society.
    DetailsQuestion AskDetails;

    // Begin, the log gets " ", every line of the file goes to ImportLine, then Finish. A file that cannot be read
    // throws a ForeignFileError naming it, and the character is not to be saved.
    void Import(TPC& character, const QString& fileName);
    // The import fills this character (a new one, with the defaults): section Unknown, no race, nothing remembered of
    // a file.
    void Begin(TPC& character);
    // One line of the file: ignored when blank, a header when it starts with "[", else a data line of the section.
    void ImportLine(const QString& line);
    void ImportDataLine(const QString& line);
    // After the last line: an error when no known section was seen, the details question, the race, then in-play
    // mode (with the file's unspent points) when the file asked for it; the character is left modified.
    void Finish(const QString& fileName);

    // The advantage code of the name, found as it is, as its synonym (name and description then take the synonym and
    // its extra text) or with "/TL" appended; -1 when none is found.
    int FindAdvDisadWithSynonyms(QString& name, QString& description) const;
    // The same for skills and spells.
    int FindSkillWithSynonyms(QString& name, QString& description) const;

    int Section() const { return section; }
    int RaceCode() const { return raceCode; }

private:
    void importGeneral(const QString& key, const QString& value);
    void importPoints(const QString& key, const QString& value);
    void importRace(const QString& key, const QString& value);
    void importStats(const QStringList& items, const QString& key, const QString& value);
    void importAdvDisad(const QStringList& items);
    void importQuirk(const QStringList& items);
    void importSkill(const QStringList& items);
    // An advantage or skill of a data line as found in the catalog: its code, description and level.
    enum class EntryKind { AdvDisad, Skill };
    struct Entry {
        int code = -1;
        QString description;
        int level = 0;
    };
    // Finds the entry of the line's "name" and takes its description and level; false, after logging why, when the
    // item is not to be added.
    bool findEntry(const QStringList& lineItems, EntryKind kind, Entry& entry);
    // Logs that the item's value does not fit its field, naming the item and the line.
    void logOutOfRange(const QString& key, const QString& value, const QString& consequence);
    int findWithSynonyms(const std::function<int(const QString&)>& find, QString& name, QString& description) const;

    TDM1& dm;
    TPC* pc = nullptr;
    int section = 0;
    int raceCode = -1;
    int lineNumber = 0;
    bool knownSectionSeen = false;
    bool inPlay = false;
    bool hasUnspent = false;
    double unspent = 0;
    QStringList items; // the comma items of the current data line
};
