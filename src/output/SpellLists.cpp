/*
 * Reads spell facts for the grimoire and martial-arts lists from the catalog. The casting fields
 * come from a spell's modifier text, the college from its category name, and the book page from
 * the skill's source rows. SpellPages finds pages for many skills in one query and keeps, for each
 * skill, the first source row that yields a book letter. SpellPageReference is the same lookup for
 * one code, rendered as text.
 */
#include "output/SpellLists.h"

#include "datastore/TDM1.h"
#include "datastore/catalog/TSkill.h"
#include "datastore/sql/Database.h"

#include <algorithm>
#include <vector>


// Checks the first character before comparing the whole part, so most positions cost one
// comparison. An empty part is found at 0.
qsizetype FindShortText(QStringView text, QStringView part) {
    if (part.isEmpty())
        return 0;
    const QChar first = part.front();
    for (qsizetype at = 0; at + part.size() <= text.size(); ++at)
        if (text[at] == first && std::equal(part.begin(), part.end(), text.begin() + at))
            return at;
    return -1;
}

// Example: marker "D:" in "T: 2 sec | D: 1 min | E: 2/1" is found at 11. The field runs from 13 up
// to the '|' at 20, and " 1 min " trims to "1 min". A field with no '|' after it runs to the end
// of the text. The result views the modifiers, so it must not outlive them.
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

// Copies the view into a string, so the result stays valid after the modifiers are gone.
QString SpellFieldText(const QString& marker, const QString& modifiers) {
    return SpellField(marker, modifiers).toString();
}

// Example: "Spells: Fire and Earth Magic" loses its first seven characters and is trimmed to "Fire
// and Earth Magic". It is then cut to "Fire and Earth " and trimmed to "Fire and Earth".
QString SpellCollege(const QString& categoryName) {
    return categoryName.mid(7).trimmed().left(15).trimmed();
}

// A null letter means no book source was found and gives one blank, never a bare page number.
QString SpellPage::text() const {
    return letter.isNull() ? QStringLiteral(" ") : letter + QString::number(page);
}

// SpellPages returns one element per code asked for, so constFirst here always has an element.
QString SpellPageReference(const TDM1& dm, int skillCode) {
    return SpellPages(dm, {skillCode}).constFirst().text();
}

QList<SpellPage> SpellPages(const TDM1& dm, const QList<int>& skillCodes) {
    // Sized up front: an empty request returns an empty list, and every slot is filled from found
    // at the end.
    QList<SpellPage> pages(skillCodes.size());
    if (skillCodes.isEmpty())
        return pages;
    // Each skill asked for once, with its page once found.
    QHash<int, qsizetype> wanted;
    wanted.reserve(skillCodes.size());
    std::vector<SpellPage> found;
    for (const int code : skillCodes) {
        if (!wanted.contains(code)) {
            // Each distinct code gets the next slot in found, and repeats share it. For example,
            // codes {7, 9, 7} map to slots 0, 1, 0.
            wanted.insert(code, qsizetype(found.size()));
            found.emplace_back();
        }
    }
    // The letter of each source met ("B", "M", "G"), worked out once; a null letter for any other source.
    QHash<int, QChar> letters;
    const auto letterOf = [&](int sourceCode) {
        if (const auto known = letters.constFind(sourceCode); known != letters.cend())
            return *known;
        QChar letter;
        if (const auto source = dm.GetSource(sourceCode)) {
            // Only the first five letters are compared, upper-cased, so "Basic Set" and "Grimoire"
            // both match. A source that GetSource does not return also leaves the letter null.
            const QString word = source->Name.left(5).toUpper();
            if (word == QLatin1String("BASIC") || word == QLatin1String("MAGIC") || word == QLatin1String("GRIMO"))
                letter = word.at(0);
        }
        // Null letters are cached as well, so each source code is looked up at most once.
        letters.insert(sourceCode, letter);
        return letter;
    };
    const auto readRow = [&](const QSqlQuery& row) {
        // Rows of skills not asked for are skipped, which the pass over the whole table relies on.
        const auto skill = wanted.constFind(row.value(0).toInt());
        if (skill == wanted.cend())
            return;
        SpellPage& page = found[size_t(*skill)];
        // The first row in Code order whose source gives a letter wins. A row without a letter
        // leaves the letter null, so later rows can still fill the page.
        if (!page.letter.isNull())
            return;
        page.letter = letterOf(row.value(1).toInt());
        page.page = row.value(2).toInt();
    };
    // One skill is read by its index; for more, one pass over all rows costs less than a query each.
    if (found.size() == 1)
        dm.dbQIRO().eachRow(QStringLiteral("SELECT \"SkillCode\", \"SourceCode\", \"SourcePage\" FROM "
                                           "\"skillsources\" WHERE \"SkillCode\" = ? ORDER BY \"Code\""),
                            {skillCodes.constFirst()}, readRow);
    else
        dm.dbQIRO().eachRow(QStringLiteral("SELECT \"SkillCode\", \"SourceCode\", \"SourcePage\" FROM "
                                           "\"skillsources\" ORDER BY \"Code\""),
                            {}, readRow);
    // Copies each slot back in the order asked for; duplicate codes receive the same page.
    for (qsizetype i = 0; i < skillCodes.size(); ++i)
        pages[i] = found[size_t(wanted.value(skillCodes.at(i)))];
    return pages;
}

// Matches any category name whose first five characters, upper-cased, are "SPELL", such as
// "Spells: Fire".
bool IsGrimoireSpell(const TDM1& dm, const TSkill& skill) {
    return dm.CategoryName(skill).left(5).toUpper() == QLatin1String("SPELL");
}

// The comparison is exact and case-sensitive, so "h" or "a" does not match.
bool IsMartialArtsManeuver(const TSkill& skill) {
    return skill.Type == QLatin1String("H") || skill.Type == QLatin1String("A");
}
