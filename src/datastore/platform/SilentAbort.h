#pragma once

#include <exception>

// Abandons an action the user chose not to go on with (a question answered with Cancel). It carries no message:
// whoever started the action catches it and shows nothing, while every change it refused stays undone.
class SilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};
