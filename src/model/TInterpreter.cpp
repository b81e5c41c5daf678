#include "model/TInterpreter.h"

#include "model/EvaluationError.h"
#include "model/FormulaTokenizer.h"

#include "datastore/text/UDFs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

bool isBracketOrSeparator(const TToken& token) {
    return token.Kind == TTokenKind::ttOpenBracket || token.Kind == TTokenKind::ttCloseBracket ||
           token.Kind == TTokenKind::ttParamSep;
}

bool isNumber(const TToken& token) {
    return token.Kind == TTokenKind::ttInteger || token.Kind == TTokenKind::ttFloat;
}

constexpr size_t None = std::numeric_limits<size_t>::max();

double finiteValue(double value) {
    if (!std::isfinite(value))
        throw NonFiniteValue();
    return value;
}

// The root of a skip link chain, with the chain shortened to point at it.
size_t linkRoot(std::vector<size_t>& links, size_t at) {
    size_t root = at;
    while (links[root] != root)
        root = links[root];
    while (links[at] != root) {
        const size_t next = links[at];
        links[at] = root;
        at = next;
    }
    return root;
}

// Frees the tokens when the evaluation ends, also by an error.
class TokenRelease {
public:
    explicit TokenRelease(std::vector<TToken>& tokens) : m_tokens(tokens) {}
    ~TokenRelease() { m_tokens.clear(); }
    TokenRelease(const TokenRelease&) = delete;
    TokenRelease& operator=(const TokenRelease&) = delete;

private:
    std::vector<TToken>& m_tokens;
};

} // namespace

void TInterpreter::SetVariable(const QString& name, double value) {
    m_variables.insert(name.toCaseFolded(), value);
}

double TInterpreter::GetVariable(const QString& name) const {
    return m_variables.value(name.toCaseFolded(), 0.0);
}

void TInterpreter::DumpTokens(QStringList& lines) const {
    for (const TToken& token : m_tokens)
        lines.append(token.Text + u'\t' + TokenKindName(token.Kind) + u'\t' + QString::number(token.Level));
}

double TInterpreter::CallFunction(const QString& /*name*/, const QStringList& /*arguments*/) {
    throw EvaluationError(QStringLiteral("No functions defined!"));
}

int TInterpreter::Tokenize(const QString& text) {
    m_tokens.clear();
    try {
        return FormulaTokenizer::Tokenize(text, m_tokens);
    } catch (...) {
        m_tokens.clear();
        throw;
    }
}

double TInterpreter::Evaluate(const QString& text) {
    return Run(text, nullptr);
}

double TInterpreter::EvaluateTraced(const QString& text, QStringList& lines) {
    return Run(text, &lines);
}

double TInterpreter::EvaluateNested(const QString& text) const {
    TInterpreter nested;
    nested.m_variables = m_variables;
    return finiteValue(nested.Evaluate(text));
}

QString TInterpreter::QuotedString(const QString& text) {
    return FormulaTokenizer::QuotedString(text);
}

// The shortest fixed text that reads back as the same number; never an exponent form, which the tokenizer would not
// read as one number.
QString TInterpreter::NumberText(double value) {
    if (value == 0.0)
        return QStringLiteral("0"); // also for -0
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

// The tokens are reduced level by level from the highest down, each level from left to right. Rather than walking all
// tokens once per level, the tokens are visited once in that order; a token used up meanwhile is passed over.
double TInterpreter::Run(const QString& text, QStringList* lines) {
    TokenRelease release(m_tokens);
    Tokenize(text);
    if (lines)
        DumpTokens(*lines);
    PrepareLinks();
    // The visiting order, counted out by level (highest first, each level left to right) in time linear in the
    // number of tokens and levels.
    int highest = -1;
    for (const TToken& token : m_tokens)
        highest = std::max(highest, token.Level);
    std::vector<size_t> start(size_t(highest + 2), 0);
    for (const TToken& token : m_tokens)
        if (token.Level >= 0)
            ++start[size_t(highest - token.Level + 1)];
    for (size_t i = 1; i < start.size(); ++i)
        start[i] += start[i - 1];
    std::vector<std::pair<int, size_t>> order(start.back());
    for (size_t i = 0; i < m_tokens.size(); ++i)
        if (m_tokens[i].Level >= 0)
            order[start[size_t(highest - m_tokens[i].Level)]++] = {m_tokens[i].Level, i};
    try {
        for (const auto& [level, index] : order)
            if (m_tokens[index].Level == level)
                ReduceToken(index);
        return Result();
    } catch (const NonFiniteValue&) {
        return std::numeric_limits<double>::quiet_NaN();
    }
}

void TInterpreter::PrepareLinks() {
    const size_t count = m_tokens.size();
    // Left links and opening-bracket links count from 1: 0 is the place left of the first token.
    m_left.assign(count + 1, 0);
    m_open.assign(count + 1, 0);
    m_right.assign(count + 1, count);
    m_match.assign(count, None);
    std::vector<size_t> openings;
    for (size_t i = 0; i < count; ++i) {
        const TToken& token = m_tokens[i];
        const bool counts = token.Level != TToken::Consumed;
        m_left[i + 1] = counts ? i + 1 : i;
        m_right[i] = counts ? i : i + 1;
        m_open[i + 1] = counts && token.Kind == TTokenKind::ttOpenBracket ? i + 1 : i;
        if (token.Kind == TTokenKind::ttOpenBracket) {
            openings.push_back(i);
        } else if (token.Kind == TTokenKind::ttCloseBracket && !openings.empty()) {
            m_match[openings.back()] = i;
            openings.pop_back();
        }
    }
}

void TInterpreter::Consume(size_t index) {
    m_tokens[index].Level = TToken::Consumed;
    m_left[index + 1] = index;
    m_open[index + 1] = index;
    m_right[index] = index + 1;
}

size_t TInterpreter::AliveLeft(size_t index) {
    const size_t found = linkRoot(m_left, index + 1);
    return found == 0 ? None : found - 1;
}

size_t TInterpreter::AliveRight(size_t index) {
    return linkRoot(m_right, std::min(index, m_tokens.size()));
}

size_t TInterpreter::OpenLeft(size_t index) {
    const size_t found = linkRoot(m_open, index + 1);
    return found == 0 ? None : found - 1;
}

void TInterpreter::ReduceToken(size_t index) {
    TToken& token = m_tokens[index];
    switch (token.Kind) {
    case TTokenKind::ttInteger:
    case TTokenKind::ttFloat:
        token.Value = finiteValue(DotTextToFloat(token.Text));
        token.Level = TToken::Evaluated;
        return;
    case TTokenKind::ttString:
        return; // read only as a function argument
    case TTokenKind::ttOperator:
        ReduceOperator(index);
        return;
    case TTokenKind::ttOpenBracket:
    case TTokenKind::ttParamSep:
        Consume(index);
        return;
    case TTokenKind::ttCloseBracket:
        ReduceCloseBracket(index);
        return;
    case TTokenKind::ttFunctionName:
        ReduceFunction(index);
        return;
    case TTokenKind::ttVarName:
        token.Value = finiteValue(GetVariable(token.Text));
        token.Level = TToken::Evaluated;
        return;
    case TTokenKind::ttBoolean:
    case TTokenKind::ttUnknown:
        break;
    }
    throw EvaluationError(QStringLiteral("Condition not yet implemented"));
}

// The operands are the nearest tokens on either side that are not used up. A bracket or separator on the left (a
// minus right after "(" or ",") counts 0 and stays, so that its bracket still finds its partner.
void TInterpreter::ReduceOperator(size_t index) {
    const size_t left = index == 0 ? None : AliveLeft(index - 1);
    if (left == None)
        throw EvaluationError(QStringLiteral("Missing left token for operator"));
    const size_t right = AliveRight(index + 1);
    if (right == m_tokens.size())
        throw EvaluationError(QStringLiteral("Missing right token for operator"));

    const double a = OperandValue(m_tokens[left]);
    const double b = OperandValue(m_tokens[right]);
    TToken& op = m_tokens[index];
    double value = 0.0;
    if (op.Text == QLatin1String("*")) {
        value = a * b;
    } else if (op.Text == QLatin1String("/")) {
        if (b == 0.0)
            throw EvaluationError(QStringLiteral("Division by zero"));
        value = a / b;
    } else if (op.Text == QLatin1String("+")) {
        value = a + b;
    } else if (op.Text == QLatin1String("-")) {
        value = a - b;
    } else {
        throw EvaluationError(QLatin1String("Unknown operator found: [") + op.Text + u']');
    }
    if (!isBracketOrSeparator(m_tokens[left]))
        Consume(left);
    Consume(right);
    op.Value = finiteValue(value);
    op.Level = TToken::Evaluated;
}

void TInterpreter::ReduceCloseBracket(size_t index) {
    Consume(index);
    const size_t open = index == 0 ? None : OpenLeft(index - 1);
    if (open == None)
        throw EvaluationError(QStringLiteral("Missing open bracket?"));
    Consume(open);
}

// The call runs from the name to its matching closing bracket. Its arguments are the values and strings left
// between them: everything inside has a higher level and is reduced by now.
void TInterpreter::ReduceFunction(size_t index) {
    // The name is always followed by its opening bracket; the call ends where that bracket's partner stands.
    const size_t close = index + 1 < m_tokens.size() && m_tokens[index + 1].Kind == TTokenKind::ttOpenBracket
                             ? m_match[index + 1]
                             : None;
    if (close == None)
        throw EvaluationError(QStringLiteral("Missing function close bracket?"));

    // Only the tokens not used up count; the skip links pass over the rest.
    QStringList arguments;
    for (size_t i = AliveRight(index + 1); i < close; i = AliveRight(i + 1)) {
        const TToken& token = m_tokens[i];
        if (token.Level == TToken::Evaluated)
            arguments.append(NumberText(token.Value));
        else if (isNumber(token) || token.Kind == TTokenKind::ttString)
            arguments.append(token.Text);
        else if (token.Kind == TTokenKind::ttVarName)
            arguments.append(NumberText(finiteValue(GetVariable(token.Text))));
    }
    TToken& function = m_tokens[index];
    function.Value = finiteValue(CallFunction(function.Text, arguments));
    function.Level = TToken::Evaluated;
    for (size_t i = AliveRight(index + 1); i <= close && i < m_tokens.size(); i = AliveRight(i + 1))
        Consume(i);
}

double TInterpreter::OperandValue(const TToken& token) const {
    if (token.Level == TToken::Evaluated)
        return token.Value;
    if (isBracketOrSeparator(token))
        return 0.0;
    if (token.Kind == TTokenKind::ttVarName)
        return finiteValue(GetVariable(token.Text));
    return finiteValue(DotTextToFloat(token.Text));
}

double TInterpreter::Result() const {
    const TToken* result = nullptr;
    for (const TToken& token : m_tokens) {
        if (token.Level != TToken::Evaluated)
            continue;
        if (result)
            throw EvaluationError(QStringLiteral("Missing operator?"));
        result = &token;
    }
    return result ? result->Value : 0.0;
}
