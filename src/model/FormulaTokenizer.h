#pragma once

#include "model/TToken.h"

#include <QString>
#include <vector>

// Splits a formula into tokens and gives each its priority level from its kind and bracket depth: the depth grows by
// 5 inside each pair of brackets; numbers, strings, variables, separators and brackets get the depth, "+" and "-" one
// more, "*" and "/" two more, a function name three more. The text is scanned upper-cased; string contents and the
// letters of a name after its first keep the case they were written in.
class FormulaTokenizer {
public:
    // Appends the tokens of the text to the list and returns the highest level given. Raises EvaluationError.
    static int Tokenize(const QString& text, std::vector<TToken>& tokens);

    // The text as a string literal of the formula language: in double quotes, with every double quote and backslash
    // escaped by a backslash, so that it reads back as exactly this text.
    static QString QuotedString(const QString& text);

private:
    enum class State { None, String, Integer, Float, Name };

    explicit FormulaTokenizer(std::vector<TToken>& tokens) : m_tokens(tokens) {}

    void scan(const QString& text);
    void scanOutside(QChar c, int position);
    void scanNumber(QChar c, int position);
    void scanName(QChar c, QChar original, int position);
    void scanString(QChar original);

    void start(State state, const QString& text);
    void flush();
    void flushAs(TTokenKind kind, int level);
    void openBracket();
    void closeBracket();
    void add(QString text, TTokenKind kind, int level);

    std::vector<TToken>& m_tokens;
    State m_state = State::None;
    QString m_current;
    bool m_escapePending = false;
    int m_depth = 0;
};
