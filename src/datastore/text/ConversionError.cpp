/*
 * Builds ConversionError messages, quoting the offending user text through QuotedInput so it stays
 * short and shows no raw control characters.
 */
#include "datastore/text/ConversionError.h"

#include "datastore/text/InputQuote.h"

ConversionError::ConversionError(const QString& message) : UserError(message) {}

ConversionError ConversionError::invalidInteger(const QString& text) {
    return ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(QuotedInput(text)));
}

ConversionError ConversionError::invalidFloat(const QString& text) {
    return ConversionError(QStringLiteral("'%1' is not a valid floating point value").arg(QuotedInput(text)));
}

// The format is the program's own text, so it goes into the message without QuotedInput.
ConversionError ConversionError::invalidFormat(const QString& format) {
    return ConversionError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(format));
}
