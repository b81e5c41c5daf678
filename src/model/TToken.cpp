#include "model/TToken.h"

QString TokenKindName(TTokenKind kind) {
    switch (kind) {
    case TTokenKind::ttInteger:
        return QStringLiteral("ttInteger");
    case TTokenKind::ttFloat:
        return QStringLiteral("ttFloat");
    case TTokenKind::ttBoolean:
        return QStringLiteral("ttBoolean");
    case TTokenKind::ttString:
        return QStringLiteral("ttString");
    case TTokenKind::ttOperator:
        return QStringLiteral("ttOperator");
    case TTokenKind::ttOpenBracket:
        return QStringLiteral("ttOpenBracket");
    case TTokenKind::ttCloseBracket:
        return QStringLiteral("ttCloseBracket");
    case TTokenKind::ttFunctionName:
        return QStringLiteral("ttFunctionName");
    case TTokenKind::ttVarName:
        return QStringLiteral("ttVarName");
    case TTokenKind::ttParamSep:
        return QStringLiteral("ttParamSep");
    case TTokenKind::ttUnknown:
        break;
    }
    return QStringLiteral("ttUnknown");
}
