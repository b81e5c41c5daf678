/*
 * Turns typed text and dice into the results of a skill roll, all through static methods that
 * share no state. ReadModifier parses a typed bonus or penalty, Judge classifies a roll against an
 * effective skill into one of four verdicts, and VerdictText names that verdict. FrightOutcome
 * maps a failed fright check's result to its description, filling in dice that the caller rolled
 * beforehand and rolling extra ones through the given callback only for results 20 and 31.
 * FrightMessage puts the arithmetic of the check in front of that outcome.
 */
#include "shell/SkillRollRules.h"

namespace {

// Adds "s" unless the number is exactly 1, so 1 gives "1 hour", while 0 gives "0 turns" and 15
// gives "15 turns".
QString count(qint64 number, const char* unit) {
    return QString::number(number) + QLatin1Char(' ') + QString::fromLatin1(unit) +
           (number == 1 ? QString() : QStringLiteral("s"));
}

} // namespace

bool SkillRollRules::ReadModifier(const QString& text, qint64& value) {
    const QString trimmed = text.trimmed();
    // Blank or empty text counts as a modifier of 0 and is accepted.
    if (trimmed.isEmpty()) {
        value = 0;
        return true;
    }
    // Only one leading sign is skipped, so "+-3" fails the digit check below.
    const int start = (trimmed.at(0) == QLatin1Char('+') || trimmed.at(0) == QLatin1Char('-')) ? 1 : 0;
    // A lone sign is rejected. At most 18 digits keeps the value below the qint64 limit, so
    // toLongLong cannot overflow; for example, "+007" has start 1 and three digits and reads as 7.
    if (start == trimmed.size() || trimmed.size() - start > 18)
        return false;
    // Blanks inside the number, decimal points, a second sign and any character other than 0 to 9
    // all make the text invalid.
    for (int i = start; i < trimmed.size(); ++i)
        if (trimmed.at(i) < QLatin1Char('0') || trimmed.at(i) > QLatin1Char('9'))
            return false;
    bool ok = false;
    value = trimmed.toLongLong(&ok);
    return ok;
}

SkillRollRules::Verdict SkillRollRules::Judge(qint64 roll, qint64 effective) {
    if (roll > effective) {
        // The failure branch is checked first, so a roll can only be a critical success when it is
        // at or below the effective skill. For example, roll 17 against 16 is a plain failure
        // because 16 is above 15. Roll 15 against 5 is a critical failure because it is 10 over.
        if (roll == 18 || (roll == 17 && effective <= 15) || roll >= effective + 10)
            return Verdict::CriticalFailure;
        return Verdict::Failure;
    }
    // Roll 5 against 14 is a plain success, while against 15 it is critical. Roll 3 against an
    // effective skill of 2 never gets here; it is a plain failure.
    if (roll == 3 || roll == 4 || (roll == 5 && effective >= 15) || (roll == 6 && effective >= 16))
        return Verdict::CriticalSuccess;
    return Verdict::Success;
}

QString SkillRollRules::VerdictText(Verdict verdict) {
    switch (verdict) {
    case Verdict::CriticalFailure:
        return QStringLiteral("Critical failure!!!");
    case Verdict::Failure:
        return QStringLiteral("Failure!");
    case Verdict::Success:
        return QStringLiteral("Success!");
    case Verdict::CriticalSuccess:
        return QStringLiteral("Critical success!!!");
    }
    // Reached only for a value outside the four enumerators, and gives an empty text.
    return {};
}

QString SkillRollRules::FrightOutcome(qint64 result, int f1, int f2, int f3, const std::function<int()>& die) {
    // The coma text is built before the range check because results 29, 38, 39 and everything
    // above 39 reuse it.
    const QString stunnedWill = QStringLiteral("then rolls against Will each turn to recover.");
    const QString coma = QStringLiteral("Falls into a coma for %1; after that, an HT roll each hour to wake, and on "
                                        "each failure the coma lasts another die of hours.")
                             .arg(count(f1, "hour"));
    // Results below 4 or above 10000 produce an error text instead of an outcome.
    if (result < 4 || result > 10000)
        return QStringLiteral("Invalid fright check result (") + QString::number(result) + QStringLiteral(") ?!");
    if (result <= 5)
        return QStringLiteral("Stunned for one turn; recovers by itself at the end of it.");
    if (result <= 7)
        return QStringLiteral("Stunned for one turn, then rolls against plain IQ each turn to recover.");
    if (result <= 9)
        return QStringLiteral("Stunned for one turn, then rolls against Will each turn, with the same modifiers as "
                              "the fright check, to recover.");
    // Results 10 to 39 each have their own case; 40 to 10000 fall through to the final text after
    // the switch.
    switch (result) {
    case 10:
        return QStringLiteral("Stunned for %1, ").arg(count(f1, "turn")) + stunnedWill;
    case 11:
        // The dice are summed before counting, so f1 = 2 and f2 = 5 give "Stunned for 7 turns,
        // then rolls against Will…".
        return QStringLiteral("Stunned for %1, ").arg(count(f1 + f2, "turn")) + stunnedWill;
    case 12:
        return QStringLiteral("Loses their last meal and counts as stunned for %1, then rolls against HT each turn "
                              "to recover.")
            .arg(count(15, "turn"));
    case 13:
        return QStringLiteral("Gains a new quirk from the fright.");
    case 14:
    case 15:
        return QStringLiteral("Loses %1 of fatigue and is stunned for %2, ")
                   .arg(QString::number(f1), count(f2, "turn")) +
               stunnedWill;
    case 16:
        return QStringLiteral("Stunned for %1, then rolls against Will each turn to recover; also gains a new "
                              "quirk.")
            .arg(count(f1, "turn"));
    case 17:
        return QStringLiteral("Faints for %1, then rolls against HT each minute to come round.")
            .arg(count(f1, "minute"));
    case 18:
        return QStringLiteral("Faints for %1, then rolls against HT each minute to come round; rolls against HT at "
                              "once as well and takes 1 hit of injury if that fails.")
            .arg(count(f1, "minute"));
    case 19:
        return QStringLiteral("Faints deeply for %1, then rolls against HT to come round, and takes 1 hit of "
                              "injury.")
            .arg(count(f1 + f2, "minute"));
    case 20: {
        // The two dice are drawn in this order, minutes first and then fatigue, so a scripted die
        // yields its values in that order. With f1 = 1, f2 = 2, f3 = 3 and a minutes die of 4, the
        // text reads "10 minutes".
        const int minutesDie = die();
        const int fatigueDie = die();
        return QStringLiteral("Faints and nearly goes into shock for %1, then rolls against HT to come round; "
                              "loses %2 of fatigue.")
            .arg(count(f1 + f2 + f3 + minutesDie, "minute"), QString::number(fatigueDie));
    }
    case 21:
        return QStringLiteral("Panics and runs about or cowers for %1, then rolls against plain IQ each minute to "
                              "calm down.")
            .arg(count(f1, "minute"));
    case 22:
        return QStringLiteral("Gains a major delusion.");
    case 23:
        return QStringLiteral("Gains a mild phobia or another mental disadvantage worth -10 points.");
    case 24:
        return QStringLiteral("Suffers a major physical change chosen by the game master, taken as physical "
                              "disadvantages worth -15 points (each year of ageing counts -3 points).");
    case 25:
        return QStringLiteral("A mild phobia related to the fright becomes severe; without one, gains a new mild "
                              "phobia or another mental disadvantage worth -10 points.");
    case 26:
        return QStringLiteral("Faints for %1 as on a result of 18, and gains a major delusion worth -10 points.")
            .arg(count(f1, "minute"));
    case 27:
        return QStringLiteral("Faints for %1 as on a result of 18, and gains a mild phobia or another mental "
                              "disadvantage worth -10 points.")
            .arg(count(f1, "minute"));
    case 28:
        return QStringLiteral("Falls into a light coma, rolling against HT every %1 to wake; for %2 afterwards, "
                              "every skill and attribute roll is at -2.")
            .arg(count(30, "minute"), count(6, "hour"));
    case 29:
        return coma;
    case 30:
        return QStringLiteral("Falls into catatonia for %1; after that, an HT roll each day to come out of it, and "
                              "on each failure it lasts another die of days. Without care, HT is lost meanwhile; "
                              "afterwards every roll is at -2 for as many days as it lasted.")
            .arg(count(f1, "day"));
    case 31: {
        // Only this case and result 20 call the die; f2 and f3 are summed into the fatigue, and
        // the fresh die gives the damage.
        const int damageDie = die();
        return QStringLiteral("Has a seizure, losing control for %1 and %2 of fatigue; rolls against HT, taking %3 "
                              "of damage on a failure and losing 1 HT for good on a critical failure.")
            .arg(count(f1, "minute"), QString::number(f2 + f3), QString::number(damageDie));
    }
    case 32:
        return QStringLiteral("Is stricken by a mild heart attack or stroke and takes %1 of damage.")
            .arg(QString::number(f1 + f2));
    case 33:
        return QStringLiteral("Panics completely and acts wildly; rolls against IQ to come out of it.");
    case 34:
        return QStringLiteral("Gains a severe delusion.");
    case 35:
        return QStringLiteral("Gains a severe phobia or other mental disadvantages worth -15 points.");
    case 36:
        return QStringLiteral("Suffers a major physical change, taken as physical disadvantages worth -20 points.");
    case 37:
        return QStringLiteral("Suffers a major physical change, taken as physical disadvantages worth -30 points.");
    case 38:
        return coma + QStringLiteral(" Gains a severe delusion as well.");
    case 39:
        return coma + QStringLiteral(" Gains a severe phobia or other mental disadvantages worth -15 points as well.");
    default:
        break;
    }
    // Every result from 40 to 10000 gives this same outcome.
    return coma + QStringLiteral(" Gains a severe phobia worth -15 points and loses 1 point of IQ for good, so "
                                 "every IQ-based skill drops by 1.");
}

// The three numbers are printed as given, without checking that the result is their sum. Roll 12
// with difference 3 and result 15 gives "Fright Check Roll = 12 + difference of 3 = 15", then a
// blank line, then the outcome.
QString SkillRollRules::FrightMessage(int frightRoll, qint64 difference, qint64 result, const QString& outcome) {
    return QStringLiteral("Fright Check Roll = %1 + difference of %2 = %3\n\n")
               .arg(QString::number(frightRoll), QString::number(difference), QString::number(result)) +
           outcome;
}
