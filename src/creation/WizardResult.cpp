/*
 * Turns the options chosen in a wizard into a description and a cost, and reads an option's cost
 * text. Sums and percentage factors are kept in 64-bit integers; any overflow, and a final cost
 * outside int, throws ConversionError.
 */
#include "creation/WizardResult.h"

#include "creation/TWizard.h"
#include "datastore/text/Clipper.h"
#include "datastore/text/ConversionError.h"
#include "datastore/text/NumberReading.h"

#include <limits>

namespace {

[[noreturn]] void outOfRange() {
    throw ConversionError(QStringLiteral("The cost of the chosen options is too large to be a whole number."));
}

// __builtin_add_overflow and __builtin_mul_overflow, builtins of GCC and Clang, report overflow
// instead of wrapping, and either one throws here.
qint64 checkedAdd(qint64 a, qint64 b) {
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        outOfRange();
    return sum;
}

qint64 checkedMultiply(qint64 a, qint64 b) {
    qint64 product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        outOfRange();
    return product;
}

// The phrase an option adds to the description.
QString phraseOf(const TWizRadioGroupItem& option) {
    const QString result = Trim(option.ResultText);
    // The result words match in any case: {same} repeats the option's label, while {nothing} and
    // {none} add no phrase.
    if (result.compare(QStringLiteral("{SAME}"), Qt::CaseInsensitive) == 0)
        return Trim(option.Label);
    if (result.compare(QStringLiteral("{NOTHING}"), Qt::CaseInsensitive) == 0 ||
        result.compare(QStringLiteral("{NONE}"), Qt::CaseInsensitive) == 0)
        return QString();
    return result;
}

} // namespace

bool WizardResult::readCost(const QString& costText, bool& percent, int& number) {
    const QString cost = Trim(costText);
    // Any '%' marks a percentage, and the last character is then dropped, so "50%" reads as 50.
    percent = cost.contains(u'%');
    return ReadInteger(percent ? cost.chopped(1) : cost, number);
}

WizardResult WizardResult::compute(const TWizard& wizard, const QList<int>& chosen) {
    qint64 factor = 100;
    qint64 sum = 0;
    QString description;
    int groupIndex = 0;
    for (int p = 0; p < wizard.Count(); ++p) {
        const TWizPage& page = *wizard.Pages(p);
        for (int g = 0; g < page.Count(); ++g, ++groupIndex) {
            // A missing choice counts as option 0; a group without options or a choice of -1 gives
            // no option and is skipped, but groupIndex still advances for it.
            const TWizRadioGroupItem* option = page.Groups(g)->Items(chosen.value(groupIndex, 0));
            if (!option)
                continue;
            const QString phrase = phraseOf(*option);
            if (!phrase.isEmpty())
                description += phrase + QStringLiteral(", ");
            bool percent = false;
            int number = 0;
            if (!readCost(option->CostText, percent, number))
                throw ConversionError::invalidInteger(Trim(option->CostText));
            if (percent)
                factor = checkedMultiply(factor, number) / 100;
            else
                sum = checkedAdd(sum, number);
        }
    }
    // Trimming drops the space after the last ", " and the comma is then chopped, so "fast,
    // strong, " becomes "fast, strong".
    description = Trim(description);
    if (description.endsWith(u','))
        description.chop(1);
    // Only an ASCII lowercase first letter is raised, so "fast, strong" ends as "Fast, strong".
    if (!description.isEmpty() && description.at(0) >= u'a' && description.at(0) <= u'z')
        description[0] = description.at(0).toUpper();

    // For example, costs 10 and 5 with a factor of 50 give 15 x 50 = 750, and 750 / 100 = 7 (7.5
    // truncated), before the extra cost is added.
    const qint64 cost = checkedAdd(checkedMultiply(sum, factor) / 100, wizard.ExtraCost);
    if (cost < std::numeric_limits<int>::min() || cost > std::numeric_limits<int>::max())
        outOfRange();
    WizardResult result;
    result.Description = description;
    result.Cost = int(cost);
    return result;
}
