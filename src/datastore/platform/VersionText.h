#pragma once

#include <QString>

// The program's version, four parts such as "1.1.0.1", fixed when the program is built.
QString GetFileVersionText();

// Major and minor of the version ("2.1" of "2.1.3.45"); of a text with a single dot, the part before it; of a text
// without a dot, the whole text.
QString GetShortVersionText();
QString GetShortVersionText(const QString& fileVersion);
