/*
 * Saves and clears Annotate when built; restores the saved value when destroyed.
 */
#include "model/AnnotationOff.h"

#include "model/TPC.h"

AnnotationOff::AnnotationOff(TPC& character) : pc(character), saved(character.Annotate) {
    pc.Annotate = false;
}

AnnotationOff::~AnnotationOff() {
    pc.Annotate = saved;
}
