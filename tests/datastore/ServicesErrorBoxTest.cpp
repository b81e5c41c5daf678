/*
 * Tests Services::runShowingErrors. It runs a command and returns true when the command completes.
 * A DatabaseError, ConversionError or UserError instead becomes one Ok-only error box with the
 * error's exact text, and the call returns false. Other exceptions pass on unless a base type such
 * as std::exception is given as the template argument. An optional second callable runs before the
 * box is shown.
 */
#include "datastore/platform/Services.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/text/ConversionError.h"

#include "FakeServices.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The one error box a command's error gives: its text, kind and buttons.
void expectOneErrorBox(const FakeServices& services, const QString& text) {
    // The ASSERT returns from the helper on a wrong call count, so first() is never reached on an
    // empty list.
    ASSERT_EQ(services.calls.size(), 1);
    const FakeServices::Call& box = services.calls.first();
    EXPECT_EQ(box.what, QStringLiteral("message"));
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.kind, Services::MessageKind::Error);
    EXPECT_EQ(box.buttons, Services::Buttons(Services::Button::Ok));
}

} // namespace

TEST(ServicesErrorBox, CommandThatRunsThroughShowsNothing) {
    FakeServices services;
    bool ran = false;
    EXPECT_TRUE(Services::runShowingErrors([&] { ran = true; }));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(services.calls.isEmpty());
}

TEST(ServicesErrorBox, EveryUserErrorShowsItsMessageAfterTheWindowIsPutRight) {
    // The non-ASCII characters check that the text reaches the box unchanged.
    const QString text = QStringLiteral("Field 'Name' must have a value – «ü»");
    for (const auto& raise :
         {+[](const QString& t) { throw DatabaseError(t); }, +[](const QString& t) { throw ConversionError(t); },
          +[](const QString& t) { throw UserError(t); }}) {
        FakeServices services;
        int callsBeforeBox = -1;
        EXPECT_FALSE(
            Services::runShowingErrors([&] { raise(text); }, [&] { callsBeforeBox = int(services.calls.size()); }));
        EXPECT_EQ(callsBeforeBox, 0);
        expectOneErrorBox(services, text);
    }
}

TEST(ServicesErrorBox, OtherErrorsPassOnUnlessEveryErrorIsAsked) {
    FakeServices services;
    EXPECT_THROW(Services::runShowingErrors([] { throw std::logic_error("internal"); }), std::logic_error);
    EXPECT_TRUE(services.calls.isEmpty());

    EXPECT_FALSE(Services::runShowingErrors<std::exception>([] { throw std::logic_error("déjà"); }));
    expectOneErrorBox(services, QStringLiteral("déjà"));
}

// messageOf keeps the text after an embedded NUL character, and for a standard exception it uses
// the what() text.
TEST(ServicesErrorBox, MessageOfAUserErrorKeepsTextAfterANullCharacter) {
    const QString text = QStringLiteral("before") + QChar(0) + QStringLiteral("after");
    EXPECT_EQ(UserError::messageOf(DatabaseError(text)), text);
    EXPECT_EQ(UserError::messageOf(std::runtime_error("plain")), QStringLiteral("plain"));
}
