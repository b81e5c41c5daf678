#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>

// The catalog codes inside a template's pick and group lines (the Picks and Groups texts, one line per CR LF):
// each line with "=" holds elements separated by "|"; an element is a code with an optional "{description}", a group
// name, or a nested list "(" condition ")=" with elements separated by the middle dot. A line's codes are advantage
// codes when the text before its first "=" holds an "A" or a "D", skill codes otherwise.
//
// The lines come from other installations too, so nesting is read to kMaxNesting levels at most (the editors write
// one) and every part of a line is read in place, never copied level by level.
class TemplateOptionLines {
public:
    static constexpr int kMaxNesting = 64;

    enum class Kind { Skill, Advantage };
    // What a code becomes: another code, or nothing to leave it out of its line.
    using CodeFunction = std::function<std::optional<qint64>(Kind kind, qint64 code)>;
    // Whether an element that is no code and no nested list (a group name) stays in its line.
    using NameFunction = std::function<bool(QStringView name)>;

    // Each line with its codes passed through `code`, and its other elements through `keepName` when given. A nested
    // list or a line that loses every element that way is left out as a whole (a line that had none to begin with
    // stays). Nothing when a line nests deeper than kMaxNesting.
    static std::optional<QString> convertTemplateOptions(const QString& text, const CodeFunction& code,
                                                         const NameFunction& keepName = {});
    // The names of the lines that have one (the trimmed text before the first "="), in order.
    static QStringList lineNames(const QString& text);
    // Whether a line's codes are advantage codes.
    static bool isAdvDisadOptionLine(QStringView line);

private:
    struct Rewrite;
};
