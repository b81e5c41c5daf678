#pragma once

#include <QString>

class TPC;

// Whether an entry of the character (its advantage code and description) is one its race holds as a disadvantage:
// the race is loaded, and one of the race's advantages has the same code, the same description without regard to
// case, and a cost below 0. Such an entry counts as a disadvantage even when the character bought it at a positive
// cost.
bool IsRaceDisadvantage(const TPC& pc, const QString& code, const QString& description);
