/*
 * Parses the text of DPX character files. ReadLines loads the lines, SectionOf maps a header to
 * its section through a lookup table built once, and ItemsOf splits a data line into items.
 * SplitKeyValue splits an item written key(value), and TextItem, IntegerItem and NumberItem find
 * an item by its key and convert its value. The conversions are strict: text that does not match
 * the expected form gives 0, and only an overflowing value gives a limit or an infinity.
 */
#include "exchange/DpxFile.h"

#include "datastore/text/Clipper.h"
#include "datastore/text/UDFs.h"
#include "exchange/ForeignText.h"

#include <QHash>
#include <limits>

namespace {

// The keys are lower case because SectionOf lower-cases the header before the lookup; the
// function-local static is built on the first call.
const QHash<QString, DpxFile::Section>& sectionsByHeader() {
    static const QHash<QString, DpxFile::Section> sections{
        {QStringLiteral("[system]"), DpxFile::System},
        {QStringLiteral("[system notes]"), DpxFile::SystemNotes},
        {QStringLiteral("[general]"), DpxFile::General},
        {QStringLiteral("[points]"), DpxFile::Points},
        {QStringLiteral("[race]"), DpxFile::Race},
        {QStringLiteral("[stats]"), DpxFile::Stats},
        {QStringLiteral("[encmults]"), DpxFile::EncMults},
        {QStringLiteral("[pd/dr]"), DpxFile::PDDR},
        {QStringLiteral("[basedamage]"), DpxFile::BaseDamage},
        {QStringLiteral("[misc]"), DpxFile::Misc},
        {QStringLiteral("[advantages]"), DpxFile::Advantages},
        {QStringLiteral("[disadvantages]"), DpxFile::Disadvantages},
        {QStringLiteral("[quirks]"), DpxFile::Quirks},
        {QStringLiteral("[powers]"), DpxFile::Powers},
        {QStringLiteral("[skills]"), DpxFile::Skills},
        {QStringLiteral("[spells]"), DpxFile::Spells},
        {QStringLiteral("[packages]"), DpxFile::Packages},
        {QStringLiteral("[packageitems]"), DpxFile::PackageItems},
    };
    return sections;
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The first item of the list that starts with key + "(", ignoring case; nullptr when there is none.
const QString* findItem(const QStringList& items, const QString& key) {
    // Adding "(" keeps the key "name" from matching an item such as "nameext(...)".
    const QString start = key + u'(';
    for (const QString& item : items)
        if (item.startsWith(start, Qt::CaseInsensitive))
            return &item;
    return nullptr;
}

} // namespace

QStringList DpxFile::ReadLines(const QString& path) {
    return ForeignText::readLines(path);
}

DpxFile::Section DpxFile::SectionOf(const QString& header) {
    return sectionsByHeader().value(header.toLower(), Unknown);
}

// In these sections a line is not split at commas, so "description(Tall, dark)" stays a single
// item.
bool DpxFile::IsWholeLineSection(int section) {
    return section == SystemNotes || section == General || section == Points || section == EncMults ||
           section == BaseDamage;
}

QStringList DpxFile::ItemsOf(int section, const QString& line) {
    if (IsWholeLineSection(section))
        return {Trim(line)};
    QStringList items;
    return SplitTextTrim(line, QStringLiteral(","), items);
}

DpxFile::Item DpxFile::SplitKeyValue(const QString& item) {
    Item split;
    split.key = TextBefore(QStringLiteral("("), item).toLower();
    split.value = TextAfter(QStringLiteral("("), item);
    if (split.value.endsWith(u')')) {
        split.value.chop(1);
        split.value = Trim(split.value);
    }
    return split;
}

QString DpxFile::TextItem(const QStringList& items, const QString& key) {
    const QString* item = findItem(items, key);
    return item ? SplitKeyValue(*item).value : QString();
}

qint64 DpxFile::IntegerItem(const QStringList& items, const QString& key) {
    return IntegerValue(TextItem(items, key));
}

double DpxFile::NumberItem(const QStringList& items, const QString& key) {
    return NumberValue(TextItem(items, key));
}

qint64 DpxFile::IntegerValue(const QString& text) {
    const bool negative = text.startsWith(u'-');
    const qsizetype first = negative ? 1 : 0;
    // Covers "" and a lone "-", which both give 0.
    if (text.size() == first)
        return 0;
    // Any non-digit after the sign gives 0: "1-2" stops at its "-".
    for (qsizetype i = first; i < text.size(); ++i)
        if (!isDigit(text.at(i)))
            return 0;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (ok)
        return value;
    // The text holds only an optional sign and digits, so a failed conversion can only mean
    // overflow: twenty nines give the qint64 maximum.
    return negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
}

double DpxFile::NumberValue(const QString& text) {
    const qsizetype first = text.startsWith(u'-') ? 1 : 0;
    int digits = 0;
    int points = 0;
    // Examples: "1e5" gives 0 because "e" is refused here, "1.2.3" fails the one-point rule, and
    // "." fails the digit rule.
    for (qsizetype i = first; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isDigit(c))
            ++digits;
        else if (c == u'.')
            ++points;
        else
            return 0;
    }
    if (digits == 0 || points > 1)
        return 0;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (ok)
        return value;
    // Only a value beyond the double range is refused once the text has passed the checks above.
    return first == 1 ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}
