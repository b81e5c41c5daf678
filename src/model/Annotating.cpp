/*
 * Turns Annotate on when built and off, unconditionally, when destroyed.
 */
#include "model/Annotating.h"

#include "model/TPC.h"

Annotating::Annotating(TPC& character) : pc(character) {
    pc.Annotate = true;
}

Annotating::~Annotating() {
    pc.Annotate = false;
}
