#include "exchange/McCharacterImport.h"

#include "datastore/catalog/CatalogLookups.h"
#include "datastore/text/Clipper.h"
#include "datastore/text/UDFs.h"
#include "exchange/ForeignText.h"
#include "exchange/SynonymTable.h"
#include "model/TPC.h"

#include <QDir>
#include <QFileInfo>

#include <limits>

namespace {

// Three outcomes let callers ignore text that is not a number but report one out of range.
enum class IntegerRead { Value, NotInteger, OutOfRange };

// An integer text in the 16-bit range. A text of "-" and digits that does not read as one number ("-5-3") is no
// integer; one of digits too large for 16 bits is out of range.
IntegerRead readInt16(const QString& text, int& value) {
    if (!IsIntegerText(text))
        return IntegerRead::NotInteger;
    bool ok = false;
    // toLongLong fails both on text such as "-5-3" and on digits too long for 64 bits; the
    // character check tells the two apart. "40000" reads but is above 32767, so it is out of range
    // too.
    const qlonglong number = text.toLongLong(&ok);
    if (!ok) {
        const QString digits = text.startsWith(u'-') ? text.mid(1) : text;
        for (const QChar c : digits)
            if (!c.isDigit())
                return IntegerRead::NotInteger;
        return IntegerRead::OutOfRange;
    }
    if (number < std::numeric_limits<qint16>::min() || number > std::numeric_limits<qint16>::max())
        return IntegerRead::OutOfRange;
    value = int(number);
    return IntegerRead::Value;
}

// The blank-joined non-empty parts.
QString joinName(const QString (&parts)[3]) {
    // Empty parts are skipped, so "John", "", "Smith" gives "John Smith" with one blank.
    QStringList present;
    for (const QString& part : parts)
        if (!part.isEmpty())
            present.append(part);
    return present.join(u' ');
}

QString numberField(const QString& line) {
    // The six characters after the item letter hold the level, quantity or points.
    return Trim(line.mid(1, 6));
}

} // namespace

McCharacterImport::McCharacterImport(const CatalogLookups& catalogLookups, const SynonymTable& synonymTable,
                                     const QString& file, ErrorLog errorLog)
    : catalogs(catalogLookups), synonyms(synonymTable), fileName(file), logError(std::move(errorLog)) {}

QStringList McCharacterImport::ReadLines(const QString& fileName) {
    QStringList lines = ForeignText::readLines(fileName);
    // Refuses an oversized file before any line is imported.
    if (lines.size() > kMaxLines)
        throw ForeignFileError(QStringLiteral("File exceeds 100,000 lines.. cannot process!"));
    return lines;
}

// Backslashes become slashes. The exact path is tried first, then a case-insensitive match on the
// file-name part only; folder parts must match as given. A miss returns the exact path, so callers
// still test whether the file exists.
QString McCharacterImport::FindIgnoringCase(const QString& folder, const QString& name) {
    const QString relative = QDir::fromNativeSeparators(QString(name).replace(u'\\', u'/'));
    const QString exact = QDir(folder).filePath(relative);
    if (QFileInfo::exists(exact))
        return exact;
    const QFileInfo wanted(exact);
    const QDir parent = wanted.absoluteDir();
    const QString fileName = wanted.fileName();
    for (const QString& entry : parent.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return parent.filePath(entry);
    return exact;
}

QStringList McCharacterImport::ReadHeader(const QString& fileName) {
    const QStringList lines = ForeignText::readLines(fileName).mid(0, 5);
    const auto line = [&lines](int number) { return number <= lines.size() ? lines[number - 1] : QString(); };
    const QString folder = QFileInfo(fileName).absolutePath();
    const QString genPath = FindIgnoringCase(folder, Trim(line(2).left(8)) + QStringLiteral(".GEN"));
    const QString parts[3] = {Trim(line(3)), Trim(line(4)), Trim(line(5))};
    const bool genFound = QFileInfo(genPath).isFile();
    const auto mark = [](bool found) { return found ? QStringLiteral("(found)") : QStringLiteral("(not found!)"); };

    QStringList log{QStringLiteral("--------------------------------------------------------------"),
                    QStringLiteral("Character Name: "),
                    QStringLiteral("  ") + joinName(parts),
                    QStringLiteral(" "),
                    QStringLiteral("GEN file: "),
                    QStringLiteral("  ") + QDir::toNativeSeparators(genPath).toUpper() + u' ' + mark(genFound),
                    QStringLiteral(" ")};
    // With no .GEN file, or a blank tenth line in it, the log ends after the .GEN entry.
    if (!genFound)
        return log;
    const QStringList genLines = ForeignText::readLines(genPath);
    const QString dataLine = genLines.size() >= 10 ? Trim(genLines[9]) : QString();
    if (dataLine.isEmpty())
        return log;
    log.append(QStringLiteral("Data Files:"));
    const QString genFolder = QFileInfo(genPath).absolutePath();
    for (const QString& name : dataLine.split(u' ', Qt::SkipEmptyParts)) {
        const QString path = FindIgnoringCase(genFolder, name);
        log.append(QStringLiteral("  ") + QDir::toNativeSeparators(path).toUpper() + u' ' +
                   mark(QFileInfo(path).isFile()));
    }
    return log;
}

// Example: "Weapon Master (Sword)" gives text "Weapon Master" and description "Sword". Only a
// final ")" is dropped, so "A (b) c" gives description "b) c". Text without "(" is left as it is
// and the description is cleared.
void McCharacterImport::SplitParenthesized(QString& text, QString& description) {
    const qsizetype open = text.indexOf(u'(');
    if (open < 0) {
        description.clear();
        return;
    }
    QString after = Trim(text.mid(open + 1));
    if (after.endsWith(u')'))
        after.chop(1);
    description = Trim(after);
    text = Trim(text.left(open));
}

QString McCharacterImport::where() const {
    // lineCounter still names the line being imported, because it is raised only after the line is
    // handled.
    return QStringLiteral("\"%1\", line %2: ").arg(QDir::toNativeSeparators(fileName)).arg(lineCounter);
}

void McCharacterImport::ImportLine(TPC& pc, const QString& line) {
    const QString trimmed = Trim(line);
    switch (lineCounter) {
    case 1:
    case 2:
    case 7:
        break;
    case 3:
    case 4:
        nameParts[lineCounter - 3] = trimmed;
        break;
    case 5:
        nameParts[2] = trimmed;
        pc.Name = joinName(nameParts);
        break;
    case 6:
        pc.PlayerName = trimmed;
        break;
    case 8:
    case 9:
    case 10:
    case 11: {
        static const char* const names[] = {"ST", "DX", "IQ", "HT"};
        qint16* const attributes[] = {&pc.ST, &pc.DX, &pc.IQ, &pc.HT};
        int value = 0;
        switch (readInt16(trimmed, value)) {
        case IntegerRead::Value:
            *attributes[lineCounter - 8] = qint16(value);
            break;
        case IntegerRead::NotInteger:
            break;
        case IntegerRead::OutOfRange:
            // Thrown before lineCounter is raised, so the counter stays on the failing line.
            throw ForeignFileError(where() + QStringLiteral("%1 %2 is beyond the range -32768 to 32767.")
                                                 .arg(QLatin1String(names[lineCounter - 8]), trimmed));
        }
        break;
    }
    default:
        // Repeats ReadLines' limit for lines fed one by one without it.
        if (lineCounter > kMaxLines)
            throw ForeignFileError(QStringLiteral("File exceeds 100,000 lines.. cannot process!"));
        ImportItemLine(pc, trimmed);
    }
    ++lineCounter;
}

void McCharacterImport::Finish() {
    // Only logged, not thrown: a file too short to reach the item lines still leaves the name and
    // attributes it had.
    if (LineCount() < kFirstItemLine - 1)
        logError(QStringLiteral("\"%1\" has %2 lines; a MAKECHAR character has at least %3 (name, player and "
                                "attributes).")
                     .arg(QDir::toNativeSeparators(fileName))
                     .arg(LineCount())
                     .arg(kFirstItemLine - 1));
}

int McCharacterImport::lookup(Kind kind, const QString& name) const {
    // A negative code means the name was not found.
    return kind == Kind::AdvDisad ? catalogs.FindAdvDisadCode(name, false) : catalogs.FindSkillCode(name, false);
}

int McCharacterImport::findOnce(Kind kind, QString& text, QString& description) const {
    int code = lookup(kind, text);
    if (code >= 0)
        return code;
    // On a miss, text and description are overwritten by the synonym result even if the later
    // look-ups also fail, so the caller sees the changed values.
    const SynonymTable::Lookup synonym = synonyms.LookupSynonym(text, description);
    text = synonym.synonym;
    description = synonym.extra;
    code = lookup(kind, text);
    if (code >= 0)
        return code;
    code = lookup(kind, text + QStringLiteral("/TL"));
    if (code >= 0)
        text += QStringLiteral("/TL");
    return code;
}

int McCharacterImport::findCode(Kind kind, QString& text, QString& description) const {
    const int code = findOnce(kind, text, description);
    if (code >= 0)
        return code;
    // The second pass splits the text as the first pass left it, synonym included, and hands the
    // split description to the synonym look-up.
    SplitParenthesized(text, description);
    return findOnce(kind, text, description);
}

bool McCharacterImport::levelOf(const QString& line, int& level) {
    level = 0;
    const QString text = numberField(line);
    // A level that is not an integer counts as 0 and the item is still added; only a level out of
    // range refuses the item.
    if (readInt16(text, level) != IntegerRead::OutOfRange)
        return true;
    level = 0;
    logError(where() + QStringLiteral("the level %1 is beyond the range -32768 to 32767. Item not added.").arg(text));
    return false;
}

void McCharacterImport::ImportItemLine(TPC& pc, const QString& line) {
    if (line.isEmpty())
        return;
    const QChar kind = line.front();
    // Description lines are appended with ", " between them, once the description holds more than
    // blanks.
    if (kind == u'P') {
        if (!Trim(pc.Description).isEmpty())
            pc.Description += QStringLiteral(", ");
        pc.Description += line.mid(1);
    } else if (kind == u'a' || kind == u'd' || kind == u'q') {
        const QString named = line.mid(15);
        int level = 0;
        if (!levelOf(line, level))
            return;
        // Every quirk is looked up as the single "Quirks" entry, and the line's own text becomes
        // its description.
        QString text = kind == u'q' ? QStringLiteral("Quirks") : Trim(named);
        QString description;
        const int code = findCode(Kind::AdvDisad, text, description);
        if (code < 0) {
            logError(QStringLiteral("Could not find adv/disad (") + named + QStringLiteral("). Item not added."));
            return;
        }
        pc.AdvDisads.Add(
            {.code = QString::number(code), .description = kind == u'q' ? Trim(named) : description, .level = level});
    } else if (kind == u'e') {
        const QString name = Trim(line.mid(29));
        const QString quantityText = numberField(line);
        bool ok = false;
        const int value = IsIntegerText(quantityText) ? quantityText.toInt(&ok) : 0;
        // A quantity that is not an integer, blank included, counts as 1.
        const double quantity = ok ? value : 1;
        int code = catalogs.FindPossessionCode(name);
        QString synonym = name;
        if (code < 0) {
            // Possessions get one synonym try, with no "/TL" or parenthesis passes.
            synonym = synonyms.LookupSynonym(name).synonym;
            code = catalogs.FindPossessionCode(synonym);
        }
        if (code < 0) {
            logError(QStringLiteral("Could not find possession (") + synonym + QStringLiteral("). Item not added."));
            return;
        }
        pc.Possessions.Add(code, true, true, false, 0, false, 0, quantity, 1, QString());
    } else if (kind == u'm' || kind == u's') {
        const QString named = line.mid(17);
        const QString pointsText = numberField(line);
        bool ok = false;
        // Points that do not read as a number count as 0.
        double points = IsNumberText(pointsText, true) ? pointsText.toDouble(&ok) : 0;
        if (!ok)
            points = 0;
        QString text = Trim(named);
        QString description;
        const int code = findCode(Kind::Skill, text, description);
        if (code < 0) {
            logError(QStringLiteral("Could not find skill/spell (") + named + QStringLiteral("). Item not added."));
            return;
        }
        // The skill is added at level 1 and then raised to what its points buy, through the index
        // Add returns.
        const int index = pc.Skills.Add({.code = QString::number(code), .description = description, .level = 1});
        pc.RaiseSkillToCost(index, float(points));
    } else if (QStringLiteral("BMSckt").contains(kind)) {
        return;
    } else {
        logError(QStringLiteral("Item code unknown (") + line + QStringLiteral("). Item not added."));
    }
}
