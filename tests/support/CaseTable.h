#pragma once

#include <QString>
#include <cstddef>
#include <gtest/gtest.h>
#include <string>

// A text and what a helper should make of it, for tables of cases.
template <typename T> struct TextCase {
    QString text;
    T expected;
};

// The same under a named locale (pinned by the check).
template <typename T> struct LocaleTextCase {
    const char* locale;
    QString text;
    T expected;
};

// A single-precision value and its expected texts: given as the float it is, and widened to double first.
struct FloatTextCase {
    float value;
    QString asFloat;
    QString widened;
};

// Runs the check on every row of a table of cases. A failure names the row (counted from 1), with its locale and text
// when the row has them.
template <typename Case, std::size_t N, typename Check> void forEachCase(const Case (&cases)[N], Check check) {
    for (std::size_t i = 0; i < N; ++i) {
        std::string name = "row " + std::to_string(i + 1);
        if constexpr (requires { cases[i].locale; })
            name += std::string(" ") + cases[i].locale;
        if constexpr (requires { cases[i].text; })
            name += ": " + QString(cases[i].text).toStdString();
        SCOPED_TRACE(name);
        check(cases[i]);
    }
}
