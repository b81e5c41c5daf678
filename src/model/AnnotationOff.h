#pragma once

class TPC;

// Switches the character's Annotate off for its lifetime and restores the value it had, also when an exception
// passes: a value that computes others adds only its own line.
class AnnotationOff {
public:
    explicit AnnotationOff(TPC& character);
    ~AnnotationOff();
    AnnotationOff(const AnnotationOff&) = delete;
    AnnotationOff& operator=(const AnnotationOff&) = delete;

private:
    TPC& pc;
    bool saved;
};
