/*
 * Maps a token kind to the name the token dump prints for it, keeping the names in the order of
 * the enumeration.
 */
#include "model/TToken.h"

#include <array>

QString TokenKindName(TTokenKind kind) {
    // In the order of the kinds.
    static constexpr std::array<const char*, 11> names{
        "ttInteger",      "ttFloat",        "ttBoolean", "ttString",   "ttOperator", "ttOpenBracket",
        "ttCloseBracket", "ttFunctionName", "ttVarName", "ttParamSep", "ttUnknown",
    };
    // An index past the table falls back to the last name, "ttUnknown", rather than reading
    // outside it.
    const auto index = static_cast<size_t>(kind);
    return QLatin1String(index < names.size() ? names[index] : names.back());
}
