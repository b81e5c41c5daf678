/*
 * Holds the single runner in a function-local static, built on first use; setRunner replaces it
 * for every later caller.
 */
#include "catalogs/GroupQuickPick.h"

namespace {
GroupQuickPick::Runner& stored() {
    static GroupQuickPick::Runner runner;
    return runner;
}
} // namespace

void GroupQuickPick::setRunner(Runner runner) {
    stored() = std::move(runner);
}

const GroupQuickPick::Runner& GroupQuickPick::runner() {
    return stored();
}
