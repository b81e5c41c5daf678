#pragma once

#include "datastore/text/UserError.h"

#include <QString>

// A rule of the character model met data it cannot handle (an unknown skill type code, say). The cost run stops and
// the message reaches the user as it is.
class RuleError : public UserError {
public:
    using UserError::UserError;
};
