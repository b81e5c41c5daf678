#include "shell/CommandApplication.h"

#include "FakeServices.h"

#include <gtest/gtest.h>
#include <new>

namespace {

// A command that runs out of memory ends with an error box; the program, and the next command, go on.
TEST(CommandApplication, AnAllocationFailureEndsTheCommandWithAMessage) {
    FakeServices services;
    EXPECT_FALSE(CommandApplication::deliverGuarded([]() -> bool { throw std::bad_alloc(); }));
    EXPECT_EQ(services.messages(), QStringList{"There is not enough memory to finish this command; it was stopped."});
    EXPECT_TRUE(CommandApplication::deliverGuarded([] { return true; }));
    EXPECT_EQ(services.messages().size(), 1);
}

} // namespace
