/*
 * Supplies the shared do-nothing sink that none() returns: one function-local static, built on
 * first use.
 */
#include "exchange/ProgressSink.h"

namespace {

class NoProgress final : public ProgressSink {
public:
    void setLabel(const QString&) override {}
    void setMaximum(int) override {}
    void step() override {}
};

} // namespace

ProgressSink& ProgressSink::none() {
    static NoProgress sink;
    return sink;
}
