/*
 * Thin wrappers over the catalog's splitting helpers, plus the parsing of level suffixes,
 * attribute prefixes and pick items that the prerequisite checks rely on.
 */
#include "model/PreRequisiteText.h"

#include "datastore/catalog/RuleItems.h"
#include "datastore/text/Clipper.h"

QStringList PreRequisiteText::Groups(const QString& text) {
    return SplitPreRequisiteGroups(text);
}

QStringList PreRequisiteText::Items(const QString& group) {
    return SplitPreRequisiteItems(group);
}

PreRequisiteText::NameAndLevel PreRequisiteText::SplitLevel(const QString& text) {
    NameAndLevel result;
    // The last "@" wins, so "A@B@3" gives the name "A@B" and level 3. A level that is not an
    // integer leaves hasLevel set, levelRead clear and level 0.
    const int at = text.lastIndexOf(u'@');
    if (at < 0) {
        result.name = Trim(text);
        return result;
    }
    result.name = Trim(text.left(at));
    result.hasLevel = true;
    result.level = Trim(text.mid(at + 1)).toInt(&result.levelRead);
    if (!result.levelRead)
        result.level = 0;
    return result;
}

QString PreRequisiteText::AttributePrefix(const QString& item, bool ignoreCase) {
    // Only the first three characters are compared, so "st@" matches when ignoreCase is set, and
    // the caller parses the value after it.
    const QString head = ignoreCase ? item.left(3).toUpper() : item.left(3);
    for (const char* attribute : {"ST@", "IQ@", "DX@", "HT@"})
        if (head == QLatin1String(attribute))
            return head.left(2);
    return {};
}

bool PreRequisiteText::SplitPick(const QString& item, QString& countText, QStringList& pieces) {
    // The six characters of "[PICK:" are skipped without a check, and "FROM:" is found
    // case-insensitively. Example: "[PICK:2 FROM:a · b]" gives "2" and the pieces a and b.
    QString body = item.mid(int(qstrlen("[PICK:")));
    if (body.endsWith(u']'))
        body.chop(1);
    const int from = body.toUpper().indexOf(QStringLiteral("FROM:"));
    if (from < 0)
        return false;
    countText = Trim(body.left(from));
    pieces.clear();
    for (const QString& piece : body.mid(from + 5).split(kPickSeparator)) {
        const QString trimmed = Trim(piece);
        if (!trimmed.isEmpty())
            pieces << trimmed;
    }
    return true;
}
