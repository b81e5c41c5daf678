/*
 * Splits and joins the "description{value}" lines of enhancements and limitations, and adds one
 * unit to a multiplied catalog line. MultiplyEnhLimit reads the percentage inside the braces and
 * peels a trailing run of blanks, digits and "x" off the name as the multiplier. It then rebuilds
 * the line from those parts.
 */
#include "pages/EnhLimitItems.h"

#include "datastore/text/Clipper.h"
#include "datastore/text/ConversionError.h"
#include "datastore/text/NumberReading.h"
#include "datastore/text/UDFs.h"

EnhLimitRow SplitEnhLimit(const QString& line) {
    EnhLimitRow row;
    row.description = TextBefore(QStringLiteral("{"), line);
    row.value = TextAfter(QStringLiteral("{"), line);
    // chop drops the last character whatever it is, and does nothing to an empty value.
    row.value.chop(1);
    return row;
}

QStringList GetEnhLimits(const QList<EnhLimitRow>& rows) {
    QStringList lines;
    for (const EnhLimitRow& row : rows)
        if (!Trim(row.description).isEmpty())
            lines.append(row.description + u'{' + row.value + u'}');
    return lines;
}

namespace {

int wholeNumber(const QString& text) {
    int value = 0;
    if (!ReadInteger(text, value))
        throw ConversionError::invalidInteger(text);
    return value;
}

bool multiplierCharacter(QChar c) {
    return c == u' ' || c == u'x' || c.isDigit();
}

} // namespace

QString MultiplyEnhLimit(const QString& line) {
    const qsizetype brace = line.indexOf(u'{');
    const QString head = brace < 0 ? line : line.left(brace);
    const QString tail = brace < 0 ? QString() : line.mid(brace + 1);
    // The percentage is the trimmed text before the first "%", or the whole tail when there is
    // none.
    const QString percentText = Trim(tail.left(tail.indexOf(u'%') < 0 ? tail.size() : tail.indexOf(u'%')));
    const int percent = wholeNumber(percentText);

    qsizetype start = head.size();
    // Walks back over blanks, digits and "x": "Strength x 2 " splits into "Strength" and " x 2 ".
    while (start > 0 && multiplierCharacter(head.at(start - 1)))
        --start;
    QString name = head.left(start);
    QString run = head.mid(start);
    // An "x" that ends a word of the name, with no number after it, belongs to the name ("Reflex", "Box x 2").
    while (!name.isEmpty() && !run.isEmpty() && run.at(0) == u'x') {
        const QString after = Trim(run.mid(1));
        if (!after.isEmpty() && after.at(0) != u'x')
            break;
        name += run.at(0);
        run.remove(0, 1);
    }

    int multiplier = 1;
    if (!Trim(run).isEmpty()) {
        const qsizetype x = run.indexOf(u'x');
        // The number is what follows the first "x", or the whole run when it has no "x": both " x
        // 2 " and " 2" give 2.
        multiplier = wholeNumber(Trim(x < 0 ? run : run.mid(x + 1)));
    }
    if (multiplier == 0)
        throw ConversionError(QStringLiteral("Division by zero"));
    // Example: "Strength x 2 {20%}" gives percent 20, multiplier 2, per unit 10, producing
    // "Strength x 3 {30%}". "Name {15%}" has a blank run, so the multiplier is 1 and the result is
    // "Name x 2 {30%}".
    const int perUnit = percent / multiplier;
    return Trim(name) + QStringLiteral(" x ") + QString::number(multiplier + 1) + QStringLiteral(" {") +
           QString::number(percent + perUnit) + QStringLiteral("%}");
}
