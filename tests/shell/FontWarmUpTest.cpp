#include "shell/FontWarmUp.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <gtest/gtest.h>

namespace {

// The start may end before the application is ready (a registration, a failed set-up): the thread then ends without
// touching the font database, and freeing the object does not hang.
TEST(FontWarmUpTest, EndsWhenTheApplicationIsNeverReady) {
    FontWarmUp fonts;
}

// Filled ahead, the database answers as usual; waiting again, and freeing after waiting, are harmless.
TEST(FontWarmUpTest, FillsTheDatabaseOnceTheApplicationIsReady) {
    FontWarmUp fonts;
    fonts.applicationReady();
    fonts.applicationReady();
    fonts.wait();
    fonts.wait();
    EXPECT_TRUE(QFontDatabase::families().contains(QFontInfo(QApplication::font()).family()));
}

} // namespace
