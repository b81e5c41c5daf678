#include "output/SpellLists.h"

#include "datastore/Database.h"
#include "datastore/TDM1.h"
#include "datastore/TSkill.h"


qsizetype FindShortText(QStringView text, QStringView part) {
    if (part.isEmpty())
        return 0;
    const QChar first = part.front();
    for (qsizetype at = 0; at + part.size() <= text.size(); ++at)
        if (text[at] == first && text.sliced(at, part.size()) == part)
            return at;
    return -1;
}

QStringView SpellField(QStringView marker, QStringView modifiers) {
    const qsizetype at = FindShortText(modifiers, marker);
    if (at < 0)
        return u" ";
    const qsizetype start = at + marker.size();
    const qsizetype end = modifiers.indexOf(u'|', start);
    return (end < 0 ? modifiers.mid(start) : modifiers.mid(start, end - start)).trimmed();
}

QString SpellFieldText(const QString& marker, const QString& modifiers) {
    return SpellField(marker, modifiers).toString();
}

QString SpellCollege(const QString& categoryName) {
    return categoryName.mid(7).trimmed().left(15).trimmed();
}

QString SpellPageReference(const TDM1& dm, int skillCode) {
    return SpellPageReferences(dm, {skillCode}).value(skillCode, QStringLiteral(" "));
}

QHash<int, QString> SpellPageReferences(const TDM1& dm, const QSet<int>& skillCodes) {
    QHash<int, QString> references;
    if (skillCodes.isEmpty())
        return references;
    // The letter of each source met ("B", "M", "G"), worked out once; a null letter for any other source.
    QHash<int, QChar> letters;
    const auto letterOf = [&](int sourceCode) {
        if (const auto found = letters.constFind(sourceCode); found != letters.cend())
            return *found;
        QChar letter;
        if (const auto source = dm.GetSource(sourceCode)) {
            const QString word = source->Name.left(5).toUpper();
            if (word == QLatin1String("BASIC") || word == QLatin1String("MAGIC") || word == QLatin1String("GRIMO"))
                letter = word.at(0);
        }
        letters.insert(sourceCode, letter);
        return letter;
    };
    references.reserve(skillCodes.size());
    const auto readRow = [&](const qint64* columns) {
        const int skill = int(columns[0]);
        if (!skillCodes.contains(skill) || references.contains(skill))
            return;
        const QChar letter = letterOf(int(columns[1]));
        if (!letter.isNull())
            references.insert(skill, letter + QString::number(int(columns[2])));
    };
    // One skill is read by its index; for more, one pass over all rows costs less than a query each.
    if (skillCodes.size() == 1)
        dm.dbQIRO().eachIntegerRow(QStringLiteral("SELECT \"SkillCode\", \"SourceCode\", \"SourcePage\" FROM "
                                                  "\"skillsources\" WHERE \"SkillCode\" = ? ORDER BY \"Code\""),
                                   {*skillCodes.begin()}, readRow);
    else
        dm.dbQIRO().eachIntegerRow(QStringLiteral("SELECT \"SkillCode\", \"SourceCode\", \"SourcePage\" FROM "
                                                  "\"skillsources\" ORDER BY \"Code\""),
                                   {}, readRow);
    return references;
}

bool IsGrimoireSpell(const TDM1& dm, const TSkill& skill) {
    return dm.CategoryName(skill).left(5).toUpper() == QLatin1String("SPELL");
}

bool IsMartialArtsManeuver(const TSkill& skill) {
    return skill.Type == QLatin1String("H") || skill.Type == QLatin1String("A");
}
