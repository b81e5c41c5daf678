#pragma once

#include <QString>
#include <QStringList>

class CatalogLists;
class CatalogLookups;
class TAdvDisad;
class TSkill;
struct PossessionRecord;

// The detail lines ("specifications") of a catalog entry that the pages show in the text viewer and the model passes
// on, one text per line. A field's line is left out when the field is blank (nothing but characters up to the space).
class CatalogInfoLines {
public:
    CatalogInfoLines(const CatalogLists& lists, const CatalogLookups& lookups);

    // "<name> (<type>)", then the category, defaults, pre-requisites, modifiers, level limit and sources, then an
    // empty line and the trimmed description. No lines for a code (decimal text) that is not in the skill list.
    QStringList SkillInfoLines(const QString& codeText) const;
    QStringList SkillInfoLines(const TSkill& skill) const;
    // The name, category, pre-requisites, modifiers, reaction modifiers, maximum level and sources, then an empty
    // line and the description. No lines for a code that is not in the advantage list.
    QStringList AdvDisadInfoLines(const QString& codeText) const;
    QStringList AdvDisadInfoLines(const TAdvDisad& entry) const;
    // The name, category, "TL: ...    Cost: ...    Weight: ... lb", protection, damage, malfunction, snap shot,
    // reach, sources and description of a possession. A code that is not in the catalog shows the possession
    // lookup's error box, then the lines of an empty record.
    QStringList PossessionInfoLines(int code) const;
    // The same lines of a record already read.
    static QStringList PossessionInfoLines(const PossessionRecord& item);

private:
    const CatalogLists& lists;
    const CatalogLookups& lookups;
};
