#pragma once

#include "datastore/platform/Choosers.h"

// A save dialog whose file name may not hold a wildcard (* or ?), which could only be a pattern typed in the name
// box: such a name is refused with an error box and the dialog opens again in the folder chosen, until a plain name
// is chosen or the dialog is cancelled.
class PlainSaveChoice {
public:
    static Choosers::FileChoice choose(Choosers::FileRequest request);

private:
    static bool hasWildcard(const QString& fileName);
    static QString refusal(const QString& fileName);
};
