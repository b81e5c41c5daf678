#pragma once

#include <QString>
#include <functional>

// The rules of a skill roll: three dice against an effective skill, the verdict with its critical cases, and the
// outcome of a failed fright check. Numbers are 64-bit, so no modifier can overflow them.
class SkillRollRules {
public:
    enum class Verdict { CriticalFailure, Failure, Success, CriticalSuccess };

    // A bonus or penalty as typed: blanks around it are ignored and an empty text adds nothing; otherwise an
    // optional sign and digits. False for anything else.
    static bool ReadModifier(const QString& text, qint64& value);
    static QString InvalidModifierMessage() {
        return QStringLiteral("Invalid bonus/penalty value!  It must be a number.");
    }

    // A roll above the effective skill fails: critically at 18, at 17 against 15 or less, or 10 or more above it. A
    // roll at or below it succeeds: critically at 3 or 4, at 5 against 15 or more, at 6 against 16 or more.
    static Verdict Judge(qint64 roll, qint64 effective);
    static bool IsFailure(Verdict verdict) { return verdict == Verdict::Failure || verdict == Verdict::CriticalFailure; }
    static QString VerdictText(Verdict verdict);

    // The outcome of a failed fright check of that result, with the three dice f1, f2, f3 rolled for its numbers;
    // results 20 and 31 roll fresh dice through `die`, in the order their text names them.
    static QString FrightOutcome(qint64 result, int f1, int f2, int f3, const std::function<int()>& die);
    // The message shown for a failed fright check.
    static QString FrightMessage(int frightRoll, qint64 difference, qint64 result, const QString& outcome);
};
