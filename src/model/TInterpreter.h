#pragma once

#include "model/TToken.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

// Evaluates a formula of numbers, variables, the four arithmetic operators, brackets and function calls to a number.
// The text is split into tokens with priority levels, and the tokens are reduced level by level from the highest
// down. This class knows no functions: a derived class supplies them through CallFunction. Every error is an
// EvaluationError whose message is meant for the user (a number text that does not read passes the conversion error);
// after any error the interpreter is ready for the next formula.
class TInterpreter {
public:
    TInterpreter() = default;
    virtual ~TInterpreter() = default;
    TInterpreter(const TInterpreter&) = delete;
    TInterpreter& operator=(const TInterpreter&) = delete;

    // Variables are matched without regard to letter case; a variable never set counts 0.
    void SetVariable(const QString& name, double value);
    double GetVariable(const QString& name) const;

    // Appends one line per token: its text, TAB, its kind name, TAB, its level.
    virtual void DumpTokens(QStringList& lines) const;

    // The value of a function call; the arguments are the texts the evaluation hands over (numbers in plain "."
    // notation, strings as their contents). This class has no functions and raises "No functions defined!".
    virtual double CallFunction(const QString& name, const QStringList& arguments);

    // Replaces the tokens by those of the text and returns the highest level given.
    virtual int Tokenize(const QString& text);

    // The value of the text; a text that leaves no value (an empty one) gives 0. When any value on the way is
    // infinite or not a number (a power too large, the root of a negative number), the result is not a number.
    // The time taken grows with the length of the text only, however deeply it is nested.
    virtual double Evaluate(const QString& text);

    // As Evaluate, and appends the token dump of the text to the lines right after tokenizing.
    virtual double EvaluateTraced(const QString& text, QStringList& lines);

    // The value of the text in a fresh interpreter of this base class holding a copy of the variables: a function
    // argument evaluated again without the functions. A value that is not finite raises NonFiniteValue.
    double EvaluateNested(const QString& text) const;

    // The tokens of the last Tokenize; empty after every evaluation.
    const std::vector<TToken>& Tokens() const { return m_tokens; }

    // The text as a formula string literal that reads back as exactly this text.
    static QString QuotedString(const QString& text);

    // A number written as the evaluation hands it to functions: plain fixed "." notation that reads back exactly.
    static QString NumberText(double value);

private:
    // Tokenizes and reduces the text; lines, when given, receive the token dump. The tokens are freed in every case.
    double Run(const QString& text, QStringList* lines);
    void PrepareLinks();
    void Consume(size_t index);
    // The nearest token at or left of the index that is not consumed (npos when none), the nearest at or right of it
    // (the token count when none), and the nearest opening bracket at or left of it that is not consumed.
    size_t AliveLeft(size_t index);
    size_t AliveRight(size_t index);
    size_t OpenLeft(size_t index);
    void ReduceToken(size_t index);
    void ReduceOperator(size_t index);
    void ReduceCloseBracket(size_t index);
    void ReduceFunction(size_t index);
    double OperandValue(const TToken& token) const;
    double Result() const;

    QHash<QString, double> m_variables; // keyed by the case-folded name
    std::vector<TToken> m_tokens;
    // Skip links over consumed tokens (each points at itself while its token counts, else towards the next
    // candidate; followed with path compression), and the closing bracket that matches each opening one.
    std::vector<size_t> m_left;
    std::vector<size_t> m_right;
    std::vector<size_t> m_open;
    std::vector<size_t> m_match;
};
