/*
 * Parses and builds the text of pick lines of the form kind(condition)=elements, and classifies
 * and splits the elements inside them. Read and both writers share the "COST=" prefix that marks a
 * points condition. A line's elements are split at "|" and a nested list's elements at the middle
 * dot, which lets a whole nested list sit in a line as one element. ReadWholeNumber is the single
 * number check, used by Read, by KindOf to tell items from group names, and by the pick list
 * dialog.
 */
#include "creation/TemplatePickLine.h"

const QChar TemplatePickLine::NestedSeparator = QChar(0x00B7);

namespace {

const QString kCost = QStringLiteral("COST=");

// Empty text gives one empty piece, since QString::split keeps empty parts by default.
QStringList splitTrimmed(const QString& text, QChar separator) {
    QStringList pieces = text.split(separator);
    for (QString& piece : pieces)
        piece = piece.trimmed();
    return pieces;
}

} // namespace

bool TemplatePickLine::ReadWholeNumber(const QString& text, int& value) {
    if (text.isEmpty())
        return false;
    // A sign is allowed only as the first character, and a lone sign is not a number.
    int start = (text.at(0) == QLatin1Char('+') || text.at(0) == QLatin1Char('-')) ? 1 : 0;
    if (start == text.size())
        return false;
    // Only ASCII digits may follow the sign, so letters, spaces and decimal points all fail here.
    for (int i = start; i < text.size(); ++i)
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9'))
            return false;
    bool ok = false;
    // The C locale's reading: digits only, whatever the user's locale.
    const qlonglong read = text.toLongLong(&ok);
    // Values outside int are refused rather than cut down: "3000000000" fails, and so does a digit
    // string too long for toLongLong, which clears ok.
    if (!ok || read < std::numeric_limits<int>::min() || read > std::numeric_limits<int>::max())
        return false;
    value = int(read);
    return true;
}

TemplatePickLine::ReadResult TemplatePickLine::Read(const QString& line, TemplatePickLine& result, QString& problem) {
    const int open = line.indexOf(QLatin1Char('('));
    if (open < 0)
        return ReadResult::Skipped;
    const int close = line.indexOf(QLatin1Char(')'), open + 1);
    if (close < 0)
        return ReadResult::Skipped;
    TemplatePickLine read;
    read.kind = line.left(open);
    // "PS(2)=100|101" gives kind "PS" and condition "2"; "D(COST=-25)=40|41" gives kind "D" and
    // condition "COST=-25".
    const QString condition = line.mid(open + 1, close - open - 1);
    // "COST=" must begin the condition exactly, in capitals and with no space before it; anything
    // else is read as a count.
    read.countMode = !condition.startsWith(kCost);
    const QString numberText = (read.countMode ? condition : condition.mid(kCost.size())).trimmed();
    if (!ReadWholeNumber(numberText, read.number)) {
        problem = QStringLiteral("The pick line \"%1\" of this template was skipped: \"%2\" is not a whole number.")
                      .arg(line, numberText);
        return ReadResult::Reported;
    }
    // Drops the first character after the closing bracket, once spaces are trimmed, then splits
    // the rest; "=100| 101" gives "100" and "101".
    read.elements = splitTrimmed(line.mid(close + 1).trimmed().mid(1), QLatin1Char('|'));
    // result is written only on success, so a skipped or reported line leaves it as it was.
    result = read;
    return ReadResult::Read;
}

QString TemplatePickLine::Write(const QString& kind, bool cost, const QString& numberText,
                                const QStringList& elements) {
    // Write("PS", false, "2", {"100", "101"}) gives "PS(2)=100|101"; with cost true and "-25" the
    // condition becomes "COST=-25".
    return kind + QLatin1Char('(') + (cost ? kCost : QString()) + numberText + QStringLiteral(")=") +
           elements.join(QLatin1Char('|'));
}

QString TemplatePickLine::WriteNested(bool cost, const QString& numberText, const QStringList& elements) {
    // Carries no kind key; the caller puts one in front when it needs a full line.
    return QLatin1Char('(') + (cost ? kCost : QString()) + numberText + QStringLiteral(")=") +
           elements.join(NestedSeparator);
}

QString TemplatePickLine::KindWord(const QString& kind) {
    static const std::pair<const char*, const char*> words[] = {
        {"A", "advantages"},         {"D", "disadvantages"},   {"PS", "primary skills"}, {"SS", "secondary skills"},
        {"BS", "background skills"}, {"P", "psi powers"},      {"S", "spells"},
    };
    for (const auto& [key, word] : words)
        if (kind == QLatin1String(key))
            return QString::fromLatin1(word);
    // An unknown key stays visible in the word, so "Q" shows as "Unknown [Q]".
    return QStringLiteral("Unknown [") + kind + QLatin1Char(']');
}

bool TemplatePickLine::IsAdvDisadKind(const QString& kind) {
    return kind == QLatin1String("A") || kind == QLatin1String("D");
}

TemplatePickLine::ElementKind TemplatePickLine::KindOf(const QString& element) {
    // Tested before the number check, so "(1)=42·43" is nested even though its text holds digits.
    if (element.startsWith(QLatin1Char('(')))
        return ElementKind::Nested;
    int code = 0;
    const int brace = element.indexOf(QLatin1Char('{'));
    // "12{Pistol}" and "-5" are items, because their text before any brace reads as a whole
    // number; "AG1" is a group name.
    if (ReadWholeNumber((brace < 0 ? element : element.left(brace)).trimmed(), code))
        return ElementKind::Item;
    return ElementKind::Group;
}

void TemplatePickLine::SplitItem(const QString& item, QString& code, QString& description) {
    const int brace = item.indexOf(QLatin1Char('{'));
    if (brace < 0) {
        code = item.trimmed();
        description.clear();
        return;
    }
    code = item.left(brace).trimmed();
    description = item.mid(brace + 1).trimmed();
    // chop drops the last character, so "12{Pistol}" gives code "12" and description "Pistol".
    description.chop(1);
}

void TemplatePickLine::SplitNested(const QString& nested, QString& condition, QStringList& elements) {
    const int end = nested.indexOf(QStringLiteral(")="));
    if (end < 0) {
        condition.clear();
        elements = splitTrimmed(nested, NestedSeparator);
        return;
    }
    // The condition keeps its brackets: "(1)=42·43" gives "(1)" and the elements "42" and "43".
    condition = nested.left(end + 1);
    elements = splitTrimmed(nested.mid(end + 2), NestedSeparator);
}

QString TemplatePickLine::NestedPickToLine(const QString& kind, const QString& nested) {
    QString line = kind + nested;
    // Only the separators change; codes, descriptions and group names inside the list stay as they
    // are.
    line.replace(NestedSeparator, QLatin1Char('|'));
    return line;
}
