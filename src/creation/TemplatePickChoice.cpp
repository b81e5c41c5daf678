/*
 * Backs one pick line shown to the user: each element of the line is a row, and its check flag
 * sits in checks at the same index. Row texts and totals come from the character's matching
 * entries, in either its advantage list or its skill list, chosen once from the line's kind. An
 * item finds its entry by catalog code, and also by description when it has one. ChangeLevel edits
 * those entries directly. Apply, run once the user confirms, deletes the entries of the unchecked
 * rows and returns the checked nested lists rewritten as new lines.
 */
#include "creation/TemplatePickChoice.h"

#include "datastore/TDM1.h"
#include "datastore/text/UDFs.h"
#include "model/NameValueLines.h"
#include "model/TPC.h"

TemplatePickChoice::TemplatePickChoice(TPC& character, const TemplatePickLine& pickLine)
    : pc(character), line(pickLine), forAdvDisads(TemplatePickLine::IsAdvDisadKind(pickLine.kind)) {
    // Every row starts unchecked. One flag per element keeps checks as long as the row count,
    // which CurrentTotal and Apply rely on when they read it with at().
    checks.fill(false, line.elements.size());
}

QString TemplatePickChoice::NumberWord() const {
    // Counts of 1 or less take the singular. Points use the absolute value, so -1 and 1 read as
    // singular and -25 as plural.
    if (line.countMode)
        return line.number <= 1 ? QStringLiteral("item") : QStringLiteral("items");
    return std::abs(qint64(line.number)) <= 1 ? QStringLiteral("point worth") : QStringLiteral("points worth");
}

void TemplatePickChoice::SetChecked(int row, bool checked) {
    if (row >= 0 && row < checks.size())
        checks[row] = checked;
}

TAbilities& TemplatePickChoice::list() const {
    return forAdvDisads ? static_cast<TAbilities&>(pc.AdvDisads) : static_cast<TAbilities&>(pc.Skills);
}

int TemplatePickChoice::EntryOf(const QString& item) const {
    QString code, description;
    TemplatePickLine::SplitItem(item, code, description);
    // Without a description the code alone is looked up; with one, code and description must both
    // match, which tells apart two entries that share a code.
    return description.isEmpty() ? list().IndexOfCode(code) : list().IndexOfCodeAndDescription(code, description);
}

QStringList TemplatePickChoice::GroupMembers(const QString& name) const {
    // The group's value in the character's TemplateGroups lines holds its members separated by
    // "|".
    const QString members = NameValueLines::Value(pc.TemplateGroups, name);
    if (members.trimmed().isEmpty())
        return {};
    QStringList pieces = members.split(QLatin1Char('|'));
    for (QString& piece : pieces)
        piece = piece.trimmed();
    return pieces;
}

QString TemplatePickChoice::ItemText(const QString& item) {
    QString code, description;
    TemplatePickLine::SplitItem(item, code, description);
    // Everything from the first brace on is appended to the catalog name, so "12{Pistol}" shows
    // the name of code 12 followed by "{Pistol}".
    const int brace = item.indexOf(QLatin1Char('{'));
    const QString braces = brace < 0 ? QString() : item.mid(brace);
    const TDM1& dm = pc.DataModule();
    QString text;
    bool multiLevel = false;
    if (forAdvDisads) {
        const auto catalog = dm.GetAdvDisad(code);
        text = catalog->Name;
        multiLevel = catalog->MultiLevel;
    } else {
        text = dm.GetSkill(code)->Name;
    }
    text += braces;
    const int index = EntryOf(item);
    // An item the character does not hold shows only its name, with no level or cost.
    if (index < 0)
        return text;
    const TAbility& entry = *list().Items(index);
    // Advantages show "+level" only when the catalog entry has levels, then the cost computed now
    // in brackets. Skills always show "-level" and then the cost.
    if (forAdvDisads) {
        if (multiLevel)
            text += QLatin1Char('+') + QString::number(entry.Level);
        return text + QStringLiteral(" [") + FloatToText(float(pc.AdvDisadCost(index))) + QLatin1Char(']');
    }
    return text + QLatin1Char('-') + QString::number(entry.Level) + QStringLiteral(" [") +
           FloatToText(pc.SkillCost(index)) + QLatin1Char(']');
}

QString TemplatePickChoice::ItemOrGroupText(const QString& element) {
    if (TemplatePickLine::KindOf(element) != TemplatePickLine::ElementKind::Group)
        return ItemText(element);
    QStringList texts;
    for (const QString& member : GroupMembers(element))
        texts << ItemText(member);
    // A group's members are shown together as one choice, joined by " and " for advantages and by
    // ", " for skills.
    return texts.join(forAdvDisads ? QStringLiteral(" and ") : QStringLiteral(", "));
}

QString TemplatePickChoice::RowText(int row) {
    if (row < 0 || row >= RowCount())
        return {};
    const QString& element = line.elements.at(row);
    if (TemplatePickLine::KindOf(element) != TemplatePickLine::ElementKind::Nested)
        return ItemOrGroupText(element);
    QString condition;
    QStringList elements;
    // For "(1)=42·43" the row reads "Pick (1) from " followed by the texts of 42 and 43, joined by
    // commas.
    TemplatePickLine::SplitNested(element, condition, elements);
    QStringList texts;
    for (const QString& nested : elements)
        texts << ItemOrGroupText(nested);
    return QStringLiteral("Pick ") + (condition.isEmpty() ? QString() : condition + QLatin1Char(' ')) +
           QStringLiteral("from ") + texts.join(QStringLiteral(", "));
}

float TemplatePickChoice::StoredCost(const QString& item) const {
    const int index = EntryOf(item);
    // Reads the entry's stored Cost field, unlike the row text, which asks the character for the
    // cost afresh.
    return index < 0 ? 0.0f : list().Items(index)->Cost;
}

QString TemplatePickChoice::CurrentTotal() const {
    // In count mode every checked row counts as one, whatever its kind.
    if (line.countMode)
        return QString::number(checks.count(true));
    float total = 0;
    for (int row = 0; row < RowCount(); ++row) {
        if (!checks.at(row))
            continue;
        const QString& element = line.elements.at(row);
        switch (TemplatePickLine::KindOf(element)) {
        case TemplatePickLine::ElementKind::Item:
            total += StoredCost(element);
            break;
        case TemplatePickLine::ElementKind::Group:
            for (const QString& member : GroupMembers(element))
                total += StoredCost(member);
            break;
        // A nested list adds nothing here, because its elements are chosen later, on the line it
        // becomes.
        case TemplatePickLine::ElementKind::Nested:
            break;
        }
    }
    return FloatToText(total);
}

bool TemplatePickChoice::ChangeLevel(int row, int delta) {
    if (row < 0 || row >= RowCount())
        return false;
    const QString& element = line.elements.at(row);
    if (TemplatePickLine::KindOf(element) != TemplatePickLine::ElementKind::Item)
        return false;
    const int index = EntryOf(element);
    if (index < 0)
        return false;
    TAbility& entry = *list().Items(index);
    // The level must stay at least 1: from level 1, a delta of -1 is refused and false is
    // returned.
    if (entry.Level + delta <= 0)
        return false;
    entry.Level += delta;
    return true;
}

void TemplatePickChoice::RemoveItem(const QString& item) {
    list().Delete(EntryOf(item));
}

void TemplatePickChoice::RemoveItemOrGroup(const QString& element) {
    if (TemplatePickLine::KindOf(element) == TemplatePickLine::ElementKind::Group) {
        for (const QString& member : GroupMembers(element))
            RemoveItem(member);
    } else {
        RemoveItem(element);
    }
}

// Rows are handled in order. A checked row is kept, and if it is nested it becomes a new line with
// the line's kind in front. An unchecked item or group loses its entries. An unchecked nested list
// loses the entries of every element inside it.
QStringList TemplatePickChoice::Apply() {
    QStringList nestedLines;
    for (int row = 0; row < RowCount(); ++row) {
        const QString& element = line.elements.at(row);
        const bool nested = TemplatePickLine::KindOf(element) == TemplatePickLine::ElementKind::Nested;
        if (checks.at(row)) {
            if (nested)
                nestedLines << TemplatePickLine::NestedPickToLine(line.kind, element);
            continue;
        }
        if (!nested) {
            RemoveItemOrGroup(element);
            continue;
        }
        QString condition;
        QStringList elements;
        TemplatePickLine::SplitNested(element, condition, elements);
        for (const QString& inner : elements)
            RemoveItemOrGroup(inner);
    }
    return nestedLines;
}
