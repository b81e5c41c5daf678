#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <unordered_map>

class ConflictAsker;
class Database;
struct FieldDef;
class ExtractedPackage;
class ProgressSink;

// A package row's old code -> the code of the live row that stands for it. The first mapping of a code stays.
using CodeMap = std::unordered_map<qint64, qint64>;

// Brings the rows of package tables into the live tables of a setting, one table at a time: renumbers each row's
// code fields through the maps of the tables merged before, looks for a stored row with the same key whose data are
// equal (names found with every letter folded, then compared exactly), and reuses that row, asks what to do with a
// row whose name is stored with other data, or appends the row. Every package row's old code is mapped to the live
// code it ended up under.
//
// A row the database refuses (a value that does not fit its field, a violated key) is left out with a line in
// errors(); the merge goes on. Failures of the disk end the merge with a DatabaseError; the caller's transaction then
// undoes it all.
class TableMerge {
public:
    enum class Fate { Added, Replaced, Kept, Equal, Refused };

    struct Remap {
        QString field;
        const CodeMap* map = nullptr;
    };

    struct Table {
        QString tableFile;       // "Skills.DAT", as messages name it
        QStringList matchFields; // one or two fields
        bool racesFirst = false; // PCinfo: races before the characters built on them
        QList<Remap> remaps;
        // Character detail tables: rows follow the fate of their character (PCcode, through these fates and the
        // character map): an added or replaced character gets the package's rows, a kept or equal one none.
        const QHash<qint64, Fate>* characterFates = nullptr;
    };

    TableMerge(Database& live, const ExtractedPackage& package, ConflictAsker& asker, ProgressSink& progress,
               bool confirmAction);

    // The maps the codes in template lines are renumbered through (PCtemplateInfo rows). A code neither map holds
    // is left out of its line with a line in errors(); a line nesting deeper than the lines of any template ends the
    // merge with a PackageError.
    void setTemplateMaps(const CodeMap* skills, const CodeMap* advantages);

    // Merges one table; nothing happens when the package holds no file of it. Returns the number of rows added;
    // fates, when given, receives what became of each package row's old code.
    int importTable(const Table& table, CodeMap& map, QHash<qint64, Fate>* fates = nullptr);

    // Removes the skill and advantage group items whose member is no longer stored (the whole tables are walked).
    void deleteOrphanGroupItems();
    // An empty possession types table receives the four default types.
    void addDefaultPossessionTypes();

    const QStringList& errors() const { return errorLines; }
    const QStringList& duplicates() const { return duplicateLines; }

    // Characters, races and templates (by their code in the package) whose rows are skipped whole from now on: the
    // character row is refused without a line, its detail rows follow it.
    void leaveOut(const QSet<qint64>& characters) { leftOut = characters; }
    // The characters (package codes) some of whose rows were refused: the character row itself, a detail row, a race
    // it is built on, or a catalog row its template lines name.
    const QSet<qint64>& incompleteCharacters() const { return incomplete; }
    // The error lines about each character's rows, by package code.
    const QHash<qint64, QStringList>& characterErrors() const { return errorsOfCharacter; }
    // The name a character row of the package carries, by package code.
    QString characterName(qint64 packageCode) const { return characterNames.value(packageCode); }

    // What the merge has reported and refused so far; rewind() forgets what came after it (the rows it was about
    // were rolled back), the refusals of the given maps included.
    struct Mark {
        qsizetype errors = 0;
        qsizetype duplicates = 0;
    };
    Mark mark() const { return {errorLines.size(), duplicateLines.size()}; }
    void rewind(const Mark& to, const QList<const CodeMap*>& maps);

private:
    struct Source;
    struct Target;
    struct Run;

    // A Picks or Groups text renumbered through the template maps; elements naming a group of `droppedGroups`
    // (upper case) are left out.
    QString templateOptions(const QString& tableFile, const QString& text, const QString& rowText,
                            const QSet<QString>& droppedGroups = {});
    // An error line, also kept for the character whose row is being merged.
    void addError(const QString& line);
    // What a live field stores for a package value (FieldValue::toStorage).
    QVariant storedValue(const FieldDef& field, const QVariant& value);

    Database& live;
    const ExtractedPackage& package;
    ConflictAsker& asker;
    ProgressSink& progress;
    bool confirmAction;
    const CodeMap* templateSkills = nullptr;
    const CodeMap* templateAdvantages = nullptr;
    QHash<const CodeMap*, QSet<qint64>> refusedCodes; // package codes refused, by the map of their table
    QStringList errorLines;
    QStringList duplicateLines;
    qint64 currentCharacter = -1; // package code of the character whose row is being merged, -1 for catalog rows
    QSet<qint64> leftOut;
    QSet<qint64> incomplete;
    QHash<qint64, QStringList> errorsOfCharacter;
    QHash<qint64, QString> characterNames;
    QHash<QString, QHash<qint64, int>> decisions; // conflict answers by table file and package code
    // The stored form of each date-time text of the package met so far, by the text (see storedValue).
    QHash<QString, QVariant> storedDateTimes;
};
