#pragma once

#include "datastore/text/UserError.h"

// A package that cannot be written or read: the message is the one the user sees ("Cannot import <file>: <reason>").
class PackageError : public UserError {
public:
    using UserError::UserError;
};
