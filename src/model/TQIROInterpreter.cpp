/*
 * Evaluates formula text against one character and supplies the game functions the base
 * interpreter calls back for. Prepare loads ST, DX, HT and IQ as variables and puts the parry
 * skill in place of its token; the base interpreter then evaluates the result. A call found in the
 * text comes to CallFunction, which finds the name in a fixed table and checks the argument count.
 * It then runs the handler with a CallArguments view, through which numeric arguments are
 * evaluated as nested formulas. Every failure is thrown as EvaluationError.
 */
#include "model/TQIROInterpreter.h"

#include "datastore/TDM1.h"
#include "datastore/text/Clipper.h"
#include "datastore/text/InputQuote.h"
#include "datastore/text/NumberFormat.h"
#include "model/EvaluationError.h"
#include "model/TPC.h"

#include <cmath>

namespace {

// Prepare replaces this token without regard to case.
const QString ParrySkillName = QStringLiteral("PARRY_SKILL");
const QString TechLevelSuffix = QStringLiteral("/TL");

// The arguments of one call as its function reads them.
class CallArguments {
public:
    // Holds references only: the interpreter and the argument list must outlive it, which holds
    // because it lives for one call.
    CallArguments(const TQIROInterpreter& interpreter, const QStringList& arguments)
        : interpreter(interpreter), arguments(arguments) {}

    // A numeric argument, evaluated again as a formula of its own.
    double number(int index) const { return interpreter.EvaluateNested(arguments.at(index)); }
    // A name argument, as the evaluation handed it over.
    const QString& text(int index) const { return arguments.at(index); }
    TPC& character() const { return interpreter.Character(); }

private:
    const TQIROInterpreter& interpreter;
    const QStringList& arguments;
};

// Comparisons yield 1 or 0, so they can be added up or used as IIF's condition, which takes any
// non-zero value as true.
double truth(bool value) {
    return value ? 1.0 : 0.0;
}

// The entry of the character's skill of that name, or nullptr.
const TAbility* skillEntry(const CallArguments& call) {
    const TPCSkills& skills = call.character().Skills;
    return skills.Items(skills.IndexOfName(call.text(0)));
}

// Whether the catalog's skill group has a member of the skill's name, with or without "/TL" on either side.
bool skillInGroup(const TPC& character, const QString& skillName, const QString& groupName) {
    // Names compare without regard to case.
    const auto same = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    for (const NamedCode& member : character.DataModule().GetSkillGroupSkills(groupName)) {
        if (member.name.isEmpty()) // a member whose skill has left the catalog
            continue;
        // Matches with "/TL" on either side: "Armoury" finds the member "Armoury/TL", and
        // "Armoury/TL" finds the member "Armoury".
        if (same(member.name, skillName) || same(member.name, skillName + TechLevelSuffix) ||
            same(member.name + TechLevelSuffix, skillName))
            return true;
    }
    return false;
}

// argumentCount is a minimum: CallFunction rejects fewer arguments, but extra ones are accepted
// and never read.
struct GameFunction {
    QLatin1StringView name;
    int argumentCount;
    double (*call)(const CallArguments&);
};

// CallFunction scans this table in order, and the first entry with the name wins.
const GameFunction GameFunctions[] = {
    {QLatin1StringView("MAX"), 2,
     [](const CallArguments& a) {
         const double x = a.number(0), y = a.number(1);
         return x > y ? x : y;
     }},
    {QLatin1StringView("MIN"), 2,
     [](const CallArguments& a) {
         const double x = a.number(0), y = a.number(1);
         return x < y ? x : y;
     }},
    {QLatin1StringView("EQUAL"), 2, [](const CallArguments& a) { return truth(a.number(0) == a.number(1)); }},
    {QLatin1StringView("LT"), 2, [](const CallArguments& a) { return truth(a.number(0) < a.number(1)); }},
    {QLatin1StringView("LE"), 2, [](const CallArguments& a) { return truth(a.number(0) <= a.number(1)); }},
    {QLatin1StringView("GT"), 2, [](const CallArguments& a) { return truth(a.number(0) > a.number(1)); }},
    {QLatin1StringView("GE"), 2, [](const CallArguments& a) { return truth(a.number(0) >= a.number(1)); }},
    {QLatin1StringView("IIF"), 3,
     [](const CallArguments& a) {
         // All three are read, so a fault in the branch not taken is still reported.
         const double condition = a.number(0), whenTrue = a.number(1), whenFalse = a.number(2);
         return condition != 0.0 ? whenTrue : whenFalse;
     }},
    {QLatin1StringView("POWER"), 2, [](const CallArguments& a) { return std::pow(a.number(0), a.number(1)); }},
    {QLatin1StringView("ROUNDDOWN"), 1, [](const CallArguments& a) { return std::trunc(a.number(0)); }},
    {QLatin1StringView("ROUNDUP"), 1, [](const CallArguments& a) { return std::trunc(a.number(0) + 0.5); }},
    {QLatin1StringView("SKILLINGROUP"), 2,
     [](const CallArguments& a) { return truth(skillInGroup(a.character(), a.text(0), a.text(1))); }},
    {QLatin1StringView("HASSKILL"), 1, [](const CallArguments& a) { return truth(skillEntry(a) != nullptr); }},
    {QLatin1StringView("SKILLCOST"), 1,
     [](const CallArguments& a) {
         const TAbility* entry = skillEntry(a);
         // A skill the character lacks gives 0 instead of an error.
         return entry ? FloatAsShown(entry->Cost) : 0.0;
     }},
    {QLatin1StringView("SKILLLEVEL"), 1,
     [](const CallArguments& a) {
         const TAbility* entry = skillEntry(a);
         // Level 0 also stands for a missing skill, so HASSKILL is needed to tell the two apart.
         return entry ? double(entry->Level) : 0.0;
     }},
};

// The "s" is dropped only when one argument is expected, as in "needs 1 argument".
QString tooFewArgumentsMessage(const QString& name, int expected, qsizetype given) {
    return QStringLiteral("Function %1 needs %2 argument%3 but was given %4")
        .arg(name)
        .arg(expected)
        .arg(expected == 1 ? QString() : QStringLiteral("s"))
        .arg(given);
}

} // namespace

TQIROInterpreter::TQIROInterpreter(TPC& character) : pc(character) {}

double TQIROInterpreter::CallFunction(const QString& name, const QStringList& arguments) {
    // Trimming and upper-casing let " max " find MAX, while the messages quote the name as
    // written.
    const QString function = Trim(name).toUpper();
    for (const GameFunction& candidate : GameFunctions) {
        if (function != candidate.name)
            continue;
        // The count is checked before any argument is evaluated, so a short call fails before its
        // nested formulas run.
        if (arguments.size() < candidate.argumentCount)
            throw EvaluationError(tooFewArgumentsMessage(QuotedInput(name), candidate.argumentCount, arguments.size()));
        return candidate.call(CallArguments(*this, arguments));
    }
    // Reached only when no table entry has the name.
    throw EvaluationError(QStringLiteral("Unknown function: ") + QuotedInput(name));
}

double TQIROInterpreter::Evaluate(const QString& text) {
    // Evaluate and EvaluateTraced both run Prepare first, so a traced run sees the same variables
    // and text.
    return TInterpreter::Evaluate(Prepare(text));
}

double TQIROInterpreter::EvaluateTraced(const QString& text, QStringList& lines) {
    return TInterpreter::EvaluateTraced(Prepare(text), lines);
}

QString TQIROInterpreter::Prepare(const QString& text) {
    // The variables are set again on every evaluation, so each run sees the attributes as they are
    // now.
    SetVariable(QStringLiteral("ST"), pc.ST);
    SetVariable(QStringLiteral("DX"), pc.DX);
    SetVariable(QStringLiteral("HT"), pc.HT);
    SetVariable(QStringLiteral("IQ"), pc.IQ);
    QString prepared = text;
    // The skill goes in as a string literal, its quotes and backslashes escaped, so any name reads back whole.
    if (!pc.ParrySkill.isEmpty())
        prepared.replace(ParrySkillName, QuotedString(pc.ParrySkill), Qt::CaseInsensitive);
    // With no parry skill set, the token stays in the text unchanged.
    return prepared;
}
