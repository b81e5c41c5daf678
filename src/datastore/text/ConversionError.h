#pragma once

#include "datastore/text/UserError.h"

#include <QString>

// Raised when a text is not the number a conversion expects. The message is the one users see in error boxes, so it
// keeps the wording of the conversion that failed: "'abc' is not a valid integer value".
class ConversionError : public UserError {
public:
    explicit ConversionError(const QString& message);

    static ConversionError invalidInteger(const QString& text);
    static ConversionError invalidFloat(const QString& text);
    // A format text whose codes do not fit its arguments (a fault of the calling code, not of user input).
    static ConversionError invalidFormat(const QString& format);
};
