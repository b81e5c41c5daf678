#pragma once

#include <QString>

// Where long exchange work reports how far it is: a label for the current stage, the number of steps of the stage
// and each step done. The windows show it in their label and gauge; tests and callers without a window pass none.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    virtual void setLabel(const QString& label) = 0;
    // Starts a stage of `maximum` steps at position 0.
    virtual void setMaximum(int maximum) = 0;
    virtual void step() = 0;
    // Work that is no step (a table read before its rows are merged) goes on: a window keeps painting as it does
    // between steps, its gauge where it is. Nothing by default.
    virtual void pulse() {}
    // A file a reader has just written (its name as the package holds it); nothing by default.
    virtual void fileExtracted(const QString& name) { Q_UNUSED(name) }

    // A sink that shows nothing.
    static ProgressSink& none();
};
