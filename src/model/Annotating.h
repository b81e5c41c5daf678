#pragma once

class TPC;

// Switches the character's Annotate on for its lifetime and off again when it goes, also when an exception passes:
// the annotated breakdowns never leave a character annotating its later calculations.
class Annotating {
public:
    explicit Annotating(TPC& character);
    ~Annotating();
    Annotating(const Annotating&) = delete;
    Annotating& operator=(const Annotating&) = delete;

private:
    TPC& pc;
};
