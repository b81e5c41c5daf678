#pragma once

#include <QString>
#include <ostream>

// Included into every test source by the test-support target. Lets GoogleTest show QString values (and lists of them)
// as readable text in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
