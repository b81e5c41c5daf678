#pragma once

#include "datastore/sql/RecordSet.h"

#include <utility>

// Puts a handler in front of a record hook for the life of the object (an editor's own part of a record event), the
// hook that was there running after it; the hook is given back as it was at the end.
class ChainedHook {
public:
    ChainedHook(RecordSet::Hook& hook, RecordSet::Hook first) : slot(hook), saved(hook) {
        slot = [first = std::move(first), then = saved](RecordSet& set) {
            first(set);
            if (then)
                then(set);
        };
    }
    ~ChainedHook() { slot = saved; }
    ChainedHook(const ChainedHook&) = delete;
    ChainedHook& operator=(const ChainedHook&) = delete;

private:
    RecordSet::Hook& slot;
    RecordSet::Hook saved;
};
