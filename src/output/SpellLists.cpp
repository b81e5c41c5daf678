#include "output/SpellLists.h"

#include "datastore/Database.h"
#include "datastore/TDM1.h"
#include "datastore/TSkill.h"

#include <algorithm>
#include <charconv>


qsizetype FindShortText(QStringView text, QStringView part) {
    if (part.isEmpty())
        return 0;
    const QChar first = part.front();
    for (qsizetype at = 0; at + part.size() <= text.size(); ++at)
        if (text[at] == first && std::equal(part.begin(), part.end(), text.begin() + at))
            return at;
    return -1;
}

QStringView SpellField(QStringView marker, QStringView modifiers) {
    const qsizetype at = FindShortText(modifiers, marker);
    if (at < 0)
        return u" ";
    const qsizetype start = at + marker.size();
    qsizetype end = start;
    while (end < modifiers.size() && modifiers[end] != u'|')
        ++end;
    return modifiers.sliced(start, end - start).trimmed();
}

QString SpellFieldText(const QString& marker, const QString& modifiers) {
    return SpellField(marker, modifiers).toString();
}

QString SpellCollege(const QString& categoryName) {
    return categoryName.mid(7).trimmed().left(15).trimmed();
}

QString SpellPageReference(const TDM1& dm, int skillCode) {
    return SpellPageReferences(dm, {skillCode}).constFirst();
}

QStringList SpellPageReferences(const TDM1& dm, const QList<int>& skillCodes) {
    const QString none = QStringLiteral(" ");
    if (skillCodes.isEmpty())
        return {};
    // Each skill asked for once, with the row that gave its reference (none yet).
    QHash<int, qsizetype> wanted;
    wanted.reserve(skillCodes.size());
    for (const int code : skillCodes)
        wanted.insert(code, -1);
    QStringList found;
    found.reserve(wanted.size());
    // The letter of each source met ("B", "M", "G"), worked out once; a null letter for any other source.
    QHash<int, QChar> letters;
    const auto letterOf = [&](int sourceCode) {
        if (const auto known = letters.constFind(sourceCode); known != letters.cend())
            return *known;
        QChar letter;
        if (const auto source = dm.GetSource(sourceCode)) {
            const QString word = source->Name.left(5).toUpper();
            if (word == QLatin1String("BASIC") || word == QLatin1String("MAGIC") || word == QLatin1String("GRIMO"))
                letter = word.at(0);
        }
        letters.insert(sourceCode, letter);
        return letter;
    };
    const auto readRow = [&](const qint64* columns) {
        const auto slot = wanted.find(int(columns[0]));
        if (slot == wanted.end() || *slot >= 0)
            return;
        const QChar letter = letterOf(int(columns[1]));
        if (letter.isNull())
            return;
        *slot = found.size();
        // The letter and the page, made at once.
        char digits[16];
        const char* digitsEnd = std::to_chars(digits, digits + sizeof digits, int(columns[2])).ptr;
        QString reference(1 + (digitsEnd - digits), Qt::Uninitialized);
        QChar* out = reference.data();
        *out++ = letter;
        for (const char* digit = digits; digit != digitsEnd; ++digit)
            *out++ = QLatin1Char(*digit);
        found << reference;
    };
    // One skill is read by its index; for more, one pass over all rows costs less than a query each.
    if (wanted.size() == 1)
        dm.dbQIRO().eachIntegerRow(QStringLiteral("SELECT \"SkillCode\", \"SourceCode\", \"SourcePage\" FROM "
                                                  "\"skillsources\" WHERE \"SkillCode\" = ? ORDER BY \"Code\""),
                                   {skillCodes.constFirst()}, readRow);
    else
        dm.dbQIRO().eachIntegerRow(QStringLiteral("SELECT \"SkillCode\", \"SourceCode\", \"SourcePage\" FROM "
                                                  "\"skillsources\" ORDER BY \"Code\""),
                                   {}, readRow);
    QStringList references;
    references.reserve(skillCodes.size());
    for (const int code : skillCodes) {
        const qsizetype slot = wanted.value(code);
        references << (slot < 0 ? none : found.at(slot));
    }
    return references;
}

bool IsGrimoireSpell(const TDM1& dm, const TSkill& skill) {
    return dm.CategoryName(skill).left(5).toUpper() == QLatin1String("SPELL");
}

bool IsMartialArtsManeuver(const TSkill& skill) {
    return skill.Type == QLatin1String("H") || skill.Type == QLatin1String("A");
}
