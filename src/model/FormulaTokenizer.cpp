/*
 * Turns formula text into leveled tokens in one pass. scan hands each character to the handler of
 * the current state; the handlers grow m_current, and start, flush and flushAs close the pending
 * token. Every token goes through add, which may fold a preceding minus into a number. openBracket
 * and closeBracket keep m_depth, the base of every level. Tokenize builds one tokenizer per call
 * over the caller's list, so no state carries between texts.
 */
#include "model/FormulaTokenizer.h"

#include "model/EvaluationError.h"

#include "datastore/text/Clipper.h"

#include <algorithm>

namespace {

// With a step of 5, the offsets 1 to 3 stay below the next depth: in 2*(3+4) the * gets 2, the +
// inside gets 6, and the 3 and 4 get 5.
constexpr int DepthStep = 5;
constexpr int AddLevel = 1;
constexpr int MultiplyLevel = 2;
constexpr int FunctionLevel = 3;

const QChar Quote = u'"';
const QChar Backslash = u'\\';

// CR, LF and TAB separate tokens like a space, so that formulas written over several lines read.
bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool isNameLetter(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

bool isOperator(QChar c) {
    return c == u'+' || c == u'-' || c == u'*' || c == u'/';
}

bool isMinus(const TToken& token) {
    return token.Kind == TTokenKind::ttOperator && token.Text == QLatin1String("-");
}

bool isNumber(TTokenKind kind) {
    return kind == TTokenKind::ttInteger || kind == TTokenKind::ttFloat;
}

// The message ends in the 1-based position of the character, such as "Syntax error at 3".
[[noreturn]] void fail(const char* what, int position) {
    throw EvaluationError(QLatin1String(what) + QString::number(position));
}

} // namespace

int FormulaTokenizer::Tokenize(const QString& text, std::vector<TToken>& tokens) {
    // Only the tokens this call appends count toward the result; an empty or all-blank text gives
    // 0.
    const size_t first = tokens.size();
    FormulaTokenizer tokenizer(tokens);
    tokenizer.scan(text);
    int highest = 0;
    for (size_t i = first; i < tokens.size(); ++i)
        highest = std::max(highest, tokens[i].Level);
    return highest;
}

// For example, a"b becomes "a\"b".
QString FormulaTokenizer::QuotedString(const QString& text) {
    QString quoted = Quote;
    for (QChar c : text) {
        if (c == Quote || c == Backslash)
            quoted += Backslash;
        quoted += c;
    }
    return quoted + Quote;
}

void FormulaTokenizer::scan(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar original = text.at(i);
        const QChar c = original.toUpper();
        const int position = int(i) + 1;
        switch (m_state) {
        case State::None:
            scanOutside(c, position);
            break;
        case State::String:
            scanString(original);
            break;
        case State::Integer:
        case State::Float:
            scanNumber(c, position);
            break;
        case State::Name:
            scanName(c, original, position);
            break;
        }
    }
    // The last pending token is closed here, so a string without its closing quote still becomes a
    // string token.
    flush();
    // Each bracket left unmatched leaves 5 in the depth, so any nonzero depth means the brackets
    // do not pair up.
    if (m_depth > 0)
        throw EvaluationError(QStringLiteral("Missing closing bracket(s)"));
    if (m_depth < 0)
        throw EvaluationError(QStringLiteral("Too many closing bracket(s)"));
}

// This handler runs between tokens. It also re-reads the character that ended a number or name, so
// a ) or an operator right after one is still handled.
void FormulaTokenizer::scanOutside(QChar c, int position) {
    if (isBlank(c))
        return;
    if (c == Quote)
        start(State::String, QString());
    else if (c == u'(')
        openBracket();
    else if (c == u')')
        closeBracket();
    else if (isOperator(c))
        add(c, TTokenKind::ttOperator, m_depth + ((c == u'*' || c == u'/') ? MultiplyLevel : AddLevel));
    else if (c == u',')
        add(c, TTokenKind::ttParamSep, m_depth);
    else if (c == u'.')
        start(State::Float, QStringLiteral("0."));
    else if (isDigit(c))
        start(State::Integer, c);
    else if (isNameLetter(c))
        start(State::Name, c);
    else
        fail("Syntax error at ", position);
}

// A second point fails as an invalid float; a letter, bracket or quote right after digits, as in
// 2x, fails as a syntax error.
void FormulaTokenizer::scanNumber(QChar c, int position) {
    if (isDigit(c)) {
        m_current += c;
    } else if (c == u'.') {
        if (m_state == State::Float)
            fail("Invalid float at ", position);
        m_state = State::Float;
        m_current += c;
    } else if (isBlank(c) || c == u')' || c == u',' || isOperator(c)) {
        flush();
        scanOutside(c, position);
    } else {
        fail("Syntax error at ", position);
    }
}

void FormulaTokenizer::scanName(QChar c, QChar original, int position) {
    if (isDigit(c) || isNameLetter(c)) {
        m_current += original;
    } else if (c == u'.') {
        fail("Invalid name at ", position);
    } else if (c == u'(') {
        // The name's level uses the depth outside its bracket, so in f(1) at depth 0 the name gets
        // 3 and its argument gets 5.
        flushAs(TTokenKind::ttFunctionName, m_depth + FunctionLevel);
        openBracket();
    } else if (isBlank(c) || c == u')' || c == u',' || isOperator(c)) {
        flush();
        scanOutside(c, position);
    } else {
        fail("Syntax error at ", position);
    }
}

// Inside a string every character is kept. A backslash makes the next double quote or backslash part of the text;
// before any other character it is kept itself.
void FormulaTokenizer::scanString(QChar original) {
    if (m_escapePending) {
        m_escapePending = false;
        if (original != Quote && original != Backslash)
            m_current += Backslash;
        m_current += original;
    } else if (original == Backslash) {
        m_escapePending = true;
    } else if (original == Quote) {
        // The closing quote ends the string and is not kept itself.
        flush();
    } else {
        m_current += original;
    }
}

void FormulaTokenizer::start(State state, const QString& text) {
    flush();
    m_state = state;
    m_current = text;
}

void FormulaTokenizer::flush() {
    switch (m_state) {
    case State::None:
        return;
    case State::String:
        // A backslash still pending when the text ends is kept in the string.
        if (m_escapePending)
            m_current += Backslash;
        m_escapePending = false;
        flushAs(TTokenKind::ttString, m_depth);
        return;
    case State::Integer:
        flushAs(TTokenKind::ttInteger, m_depth);
        return;
    case State::Float:
        flushAs(TTokenKind::ttFloat, m_depth);
        return;
    case State::Name:
        flushAs(TTokenKind::ttVarName, m_depth);
        return;
    }
}

void FormulaTokenizer::flushAs(TTokenKind kind, int level) {
    // String contents are trimmed too, so a string that is empty or only blanks adds no token;
    // either way the state returns to None.
    const QString text = Trim(m_current);
    if (!text.isEmpty())
        add(text, kind, level);
    m_current.clear();
    m_state = State::None;
}

// A name followed by an opening bracket, even after blanks, is a function call.
void FormulaTokenizer::openBracket() {
    // This covers blanks between a name and its bracket, where the name was already flushed as a
    // variable. After scanName's own retag, the last token is a function name and is left alone.
    if (!m_tokens.empty() && m_tokens.back().Kind == TTokenKind::ttVarName) {
        TToken& name = m_tokens.back();
        name.Kind = TTokenKind::ttFunctionName;
        name.Level = m_depth + FunctionLevel;
    }
    add(QStringLiteral("("), TTokenKind::ttOpenBracket, m_depth);
    m_depth += DepthStep;
}

void FormulaTokenizer::closeBracket() {
    // The ) takes the depth inside the pair before it drops, so in (1) the ( gets 0 and the ) gets
    // 5.
    add(QStringLiteral(")"), TTokenKind::ttCloseBracket, m_depth);
    m_depth -= DepthStep;
}

// A number that starts the formula after a "-", or follows a "-" that follows an operator, takes that "-" as its
// sign: -5 and 2*-3 read as negative numbers.
void FormulaTokenizer::add(QString text, TTokenKind kind, int level) {
    // Only the token list is checked: -5 gives one token -5, and 2*-3 gives 2, * and -3. In (-5
    // the - and 5 stay apart, because the token before the minus is a bracket.
    if (isNumber(kind)) {
        const size_t count = m_tokens.size();
        const bool leadingMinus = count == 1 && isMinus(m_tokens[0]);
        const bool minusAfterOperator =
            count >= 2 && isMinus(m_tokens[count - 1]) && m_tokens[count - 2].Kind == TTokenKind::ttOperator;
        if (leadingMinus || minusAfterOperator) {
            text.prepend(u'-');
            m_tokens.pop_back();
        }
    }
    m_tokens.push_back(TToken{level, text, kind, 0.0});
}
