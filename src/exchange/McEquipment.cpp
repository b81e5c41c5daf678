/*
 * Turns the physical lines of a MAKECHAR data file into equipment items. read first has
 * ReadMcLines join continuations and drop comments, then walks the logical lines as a small state
 * machine: TYPE lines switch the equipment section on or off, and CATEGORY lines set the type text
 * and category name that later item lines inherit. parseItem splits each item line into its name,
 * its attributes and its cost and weight.
 */
#include "exchange/McEquipment.h"

#include "datastore/text/Clipper.h"
#include "datastore/text/NumberReading.h"
#include "exchange/ForeignText.h"

namespace {

// Every number in these files is read with "." as its decimal point.
const QString kDecimalPoint = QStringLiteral(".");

bool startsWithNoCase(const QString& line, const QString& prefix) {
    return line.left(prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0;
}

// A cost or weight that does not read as a number counts as 0, and the item is still read.
double numberOr0(const QString& text) {
    double value = 0;
    return ReadFloat(text, kDecimalPoint, value) ? value : 0;
}

// The separator goes only between items, so one item gives "Cut" and two give "Cut | Imp".
void join(QString& joined, const QString& item, const QString& separator) {
    joined = joined.isEmpty() ? item : joined + separator + item;
}

} // namespace

QStringList McEquipmentReader::ReadMcLines(const QStringList& physicalLines) {
    QStringList logical;
    for (qsizetype i = 0; i < physicalLines.size(); ++i) {
        QString line = Trim(physicalLines[i]);
        // A comment is recognised only at the start of a logical line; a physical line pulled in
        // as a continuation is joined even if it begins with "*".
        if (line.startsWith(u'*'))
            continue;
        // The backslash is dropped and the next raw line appended, so "Sword;\" followed by "
        // Cut" gives "Sword;  Cut"; a last line ending in "\" with nothing after it keeps its
        // backslash.
        while (line.endsWith(u'\\') && i + 1 < physicalLines.size()) {
            line.chop(1);
            line = Trim(line + physicalLines[++i]);
        }
        if (!line.isEmpty())
            logical << line;
    }
    return logical;
}

int McEquipmentReader::McItemKind(const QString& word) {
    static const QStringList kinds = {"attribute", "advantage", "disadvantage", "quirk",    "skill",
                                      "spell",     "equipment", "bonus",        "category", "counter",
                                      "modifier",  "list",      "package"};
    // indexOf compares with case, so "Equipment" gets 13 like any unknown word.
    const qsizetype kind = kinds.indexOf(word);
    return kind < 0 ? int(kinds.size()) : int(kind);
}

QPair<QString, QString> McEquipmentReader::SplitMcCategory(const QString& text) {
    // An explicit "Type: Name" wins, e.g. "Weapons: Swords" gives ("Weapons", "Swords"); the bare
    // names below are defaults for text without a colon.
    const qsizetype colon = text.indexOf(u':');
    if (colon >= 0)
        return {Trim(text.left(colon)), Trim(text.mid(colon + 1))};
    if (text == QLatin1String("Weapons") || text == QLatin1String("Armor") || text == QLatin1String("Shield"))
        return {text, QStringLiteral("Miscellaneous")};
    if (text == QLatin1String("Clothing"))
        return {QStringLiteral("Armor"), QStringLiteral("Clothing/Torso Armor")};
    return {QStringLiteral("Other"), text};
}

int McEquipmentReader::McPossessionType(const QString& typeText) {
    const QString type = Trim(typeText);
    if (type == QLatin1String("Weapons"))
        return 2;
    if (type == QLatin1String("Armor") || type == QLatin1String("Clothing"))
        return 1;
    if (type == QLatin1String("Shield"))
        return 3;
    return 4;
}

double McEquipmentReader::McCostValue(const QString& text) {
    QString kept;
    for (const QChar c : text)
        if (c != u'$' && c != u',' && !c.isSpace())
            kept += c;
    return numberOr0(kept);
}

TMcEquipment McEquipmentReader::parseItem(const QString& line, const QString& typeText, const QString& categoryName) {
    QStringList pieces = line.split(u';');
    // Padding to seven pieces lets the code below use pieces[1] and pieces[2] even on a line with
    // no ";".
    while (pieces.size() < 7)
        pieces << QString();
    TMcEquipment item;
    item.typeText = typeText;
    item.categoryName = categoryName;
    item.name = pieces[0];

    QStringList attributes = pieces[1].split(u',');
    while (attributes.size() < 10)
        attributes << QString();
    for (const QString& raw : attributes) {
        const QString attribute = Trim(raw);
        // Prefixes are tested in this order and with case; the value is what follows the prefix,
        // so "Acc+2" stores "+2" and "PD2" stores "2".
        const auto is = [&](const char* prefix) { return attribute.startsWith(QLatin1String(prefix)); };
        if (is("Imp") || is("Cut") || is("Cr") || is("Oth") || is("Fire"))
            join(item.damageTypes, attribute, QStringLiteral(" | "));
        else if (is("PD"))
            item.pd = attribute.mid(2);
        else if (is("DR"))
            item.dr = attribute.mid(2);
        else if (is("SS"))
            item.snapShot = attribute.mid(2);
        else if (is("Acc"))
            item.accuracy = attribute.mid(3);
        else if (is("Max"))
            item.maxRange = attribute.mid(3);
        else if (is("Rcl"))
            item.recoilPenalty = attribute.mid(3);
        else if (is("RoF"))
            item.rateOfFire = attribute.mid(3);
        else if (is("1/2"))
            item.halfDamage = attribute.mid(3);
        else if (is("Covers:"))
            item.covers = attribute.mid(7);
        else if (!attribute.isEmpty())
            join(item.description, attribute, QStringLiteral(" / "));
    }

    // Cost and weight share the third piece: "$100, 5" gives cost 100 and weight 5, and a piece
    // with no comma gives its cost and weight 0.
    const qsizetype comma = pieces[2].indexOf(u',');
    item.cost = McCostValue(Trim(comma < 0 ? pieces[2] : pieces[2].left(comma)));
    item.weight = comma < 0 ? 0 : numberOr0(Trim(pieces[2].mid(comma + 1)));
    return item;
}

McEquipmentReader::DataFile McEquipmentReader::read(const QStringList& physicalLines) {
    DataFile file;
    bool equipmentSection = false;
    QString typeText;
    QString categoryName;
    for (const QString& line : ReadMcLines(physicalLines)) {
        if (startsWithNoCase(line, QStringLiteral("TITLE "))) {
            file.titles << line.mid(6);
        } else if (startsWithNoCase(line, QStringLiteral("TYPE "))) {
            // A kind word is read only from a line written with "type" in lower case.
            const QString word = line.contains(QLatin1String("type")) ? Trim(line.mid(5)) : Trim(line);
            // Every TYPE line resets the section, so item lines are taken only until a TYPE line
            // names some other kind.
            equipmentSection = McItemKind(word) == McItemKind(QStringLiteral("equipment"));
        } else if (!equipmentSection) {
            continue;
        } else if (startsWithNoCase(line, QStringLiteral("CATEGORY "))) {
            // The pair holds for every later item line until the next CATEGORY line; items before
            // the first one get an empty type text and category name.
            std::tie(typeText, categoryName) = SplitMcCategory(Trim(line.mid(9)));
        } else {
            file.items.append(
                {parseItem(line, typeText, categoryName),
                 QStringLiteral("[") + typeText + QStringLiteral(" / ") + categoryName + QStringLiteral("] ") + line});
        }
    }
    return file;
}

McEquipmentReader::DataFile McEquipmentReader::LoadDataFile(const QString& path) {
    return read(ForeignText::readLines(path));
}
