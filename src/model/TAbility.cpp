/*
 * Moves the static code-change counter whenever an entry's code may change, which makes the lists
 * rebuild their code indexes.
 */
#include "model/TAbility.h"

void TAbility::SetCode(const QString& code) {
    if (code == Code)
        return;
    Code = code;
    ++codeChanges;
    PreReqsChecked = false;
}

void TAbility::Assign(const TAbility& other) {
    if (this != &other) {
        *this = other;
        ++codeChanges;
    }
    CurrentDefault.clear();
}
