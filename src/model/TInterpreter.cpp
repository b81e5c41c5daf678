#include "model/TInterpreter.h"

#include "model/EvaluationError.h"
#include "model/FormulaTokenizer.h"

#include "datastore/UDFs.h"

#include <charconv>

namespace {

bool isBracketOrSeparator(const TToken& token) {
    return token.Kind == TTokenKind::ttOpenBracket || token.Kind == TTokenKind::ttCloseBracket ||
           token.Kind == TTokenKind::ttParamSep;
}

bool isNumber(const TToken& token) {
    return token.Kind == TTokenKind::ttInteger || token.Kind == TTokenKind::ttFloat;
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
    return nested.Evaluate(text);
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

double TInterpreter::Run(const QString& text, QStringList* lines) {
    TokenRelease release(m_tokens);
    const int highest = Tokenize(text);
    if (lines)
        DumpTokens(*lines);
    for (int level = highest; level >= 0; --level) {
        for (size_t i = 0; i < m_tokens.size(); ++i) {
            if (m_tokens[i].Level == level)
                ReduceToken(i);
        }
    }
    return Result();
}

void TInterpreter::ReduceToken(size_t index) {
    TToken& token = m_tokens[index];
    switch (token.Kind) {
    case TTokenKind::ttInteger:
    case TTokenKind::ttFloat:
        token.Value = DotTextToFloat(token.Text);
        token.Level = TToken::Evaluated;
        return;
    case TTokenKind::ttString:
        return; // read only as a function argument
    case TTokenKind::ttOperator:
        ReduceOperator(index);
        return;
    case TTokenKind::ttOpenBracket:
    case TTokenKind::ttParamSep:
        token.Level = TToken::Consumed;
        return;
    case TTokenKind::ttCloseBracket:
        ReduceCloseBracket(index);
        return;
    case TTokenKind::ttFunctionName:
        ReduceFunction(index);
        return;
    case TTokenKind::ttVarName:
        token.Value = GetVariable(token.Text);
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
    size_t left = index;
    while (left > 0 && m_tokens[left - 1].Level == TToken::Consumed)
        --left;
    if (left == 0)
        throw EvaluationError(QStringLiteral("Missing left token for operator"));
    --left;
    size_t right = index + 1;
    while (right < m_tokens.size() && m_tokens[right].Level == TToken::Consumed)
        ++right;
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
        m_tokens[left].Level = TToken::Consumed;
    m_tokens[right].Level = TToken::Consumed;
    op.Value = value;
    op.Level = TToken::Evaluated;
}

void TInterpreter::ReduceCloseBracket(size_t index) {
    m_tokens[index].Level = TToken::Consumed;
    for (size_t i = index; i-- > 0;) {
        TToken& token = m_tokens[i];
        if (token.Kind == TTokenKind::ttOpenBracket && token.Level != TToken::Consumed) {
            token.Level = TToken::Consumed;
            return;
        }
    }
    throw EvaluationError(QStringLiteral("Missing open bracket?"));
}

// The call runs from the name to its matching closing bracket. Its arguments are the values and strings left
// between them: everything inside has a higher level and is reduced by now.
void TInterpreter::ReduceFunction(size_t index) {
    size_t close = 0;
    int depth = 1;
    for (size_t i = index + 2; i < m_tokens.size() && close == 0; ++i) {
        if (m_tokens[i].Kind == TTokenKind::ttOpenBracket)
            ++depth;
        else if (m_tokens[i].Kind == TTokenKind::ttCloseBracket && --depth == 0)
            close = i;
    }
    if (close == 0)
        throw EvaluationError(QStringLiteral("Missing function close bracket?"));

    QStringList arguments;
    for (size_t i = index + 1; i < close; ++i) {
        const TToken& token = m_tokens[i];
        if (token.Level == TToken::Evaluated)
            arguments.append(NumberText(token.Value));
        else if (token.Level == TToken::Consumed)
            continue;
        else if (isNumber(token) || token.Kind == TTokenKind::ttString)
            arguments.append(token.Text);
        else if (token.Kind == TTokenKind::ttVarName)
            arguments.append(NumberText(GetVariable(token.Text)));
    }
    TToken& function = m_tokens[index];
    function.Value = CallFunction(function.Text, arguments);
    function.Level = TToken::Evaluated;
    for (size_t i = index + 1; i <= close; ++i)
        m_tokens[i].Level = TToken::Consumed;
}

double TInterpreter::OperandValue(const TToken& token) const {
    if (token.Level == TToken::Evaluated)
        return token.Value;
    if (isBracketOrSeparator(token))
        return 0.0;
    if (token.Kind == TTokenKind::ttVarName)
        return GetVariable(token.Text);
    return DotTextToFloat(token.Text);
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
