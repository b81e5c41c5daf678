#include "pages/QuickPickChooser.h"

namespace {

QuickPickChooser::Runner& stored() {
    static QuickPickChooser::Runner runner;
    return runner;
}

} // namespace

void QuickPickChooser::setRunner(Runner runner) {
    stored() = std::move(runner);
}

const QuickPickChooser::Runner& QuickPickChooser::runner() {
    return stored();
}
