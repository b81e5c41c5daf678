#pragma once

#include <QString>
#include <cstdint>

// The kinds of formula tokens. Boolean and unknown tokens are never produced by the tokenizer; they keep their place
// so that the kind numbers stay as listed.
enum class TTokenKind : std::uint8_t {
    ttInteger,
    ttFloat,
    ttBoolean,
    ttString,
    ttOperator,
    ttOpenBracket,
    ttCloseBracket,
    ttFunctionName,
    ttVarName,
    ttParamSep,
    ttUnknown,
};

// The name of a kind as the token dump prints it ("ttInteger" ...).
QString TokenKindName(TTokenKind kind);

// One token of a formula. Level is its priority (higher levels are reduced first), or one of the two marks below once
// the reduction has dealt with it.
struct TToken {
    static constexpr int Consumed = -1;  // used up by a neighbour
    static constexpr int Evaluated = -2; // holds its result in Value

    int Level = 0;
    QString Text;
    TTokenKind Kind = TTokenKind::ttUnknown;
    double Value = 0.0;
};
