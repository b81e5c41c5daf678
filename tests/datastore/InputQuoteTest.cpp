#include "datastore/text/InputQuote.h"

#include <gtest/gtest.h>

// Input quoted in messages: printable characters as they are, the rest escaped, and no more than 80 characters.
TEST(InputQuote, ShowsPrintableTextEscapesTheRestAndCutsAtEighty) {
    const struct {
        QString text;
        QString quoted;
    } cases[] = {
        {"Brawling@12", "Brawling@12"},
        {QString::fromUtf8("Jos\xC3\xA9 \xE2\x82\xAC"), QString::fromUtf8("Jos\xC3\xA9 \xE2\x82\xAC")},
        {"a\tb\r\nc", "a\\tb\\r\\nc"},
        {QString("x") + QChar(0x01) + QChar(0x7F) + QChar(0x85) + QChar(0xFFFD), "x\\x01\\x7F\\x85\\u{FFFD}"},
        {QString::fromUtf8("\xF0\x9F\x98\x80"), QString::fromUtf8("\xF0\x9F\x98\x80")},
        {QString(80, u'x'), QString(80, u'x')},
        {QString(81, u'x'), QString(80, u'x') + "..."},
        {QString(79, u'x') + QChar(0x1B) + "[31m", QString(79, u'x') + "\\x1B..."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuotedInput(c.text), c.quoted) << c.text.toStdString();
}

// Bytes of a file: valid UTF-8 shows as its characters, every other byte as \xNN.
TEST(InputQuote, BytesThatAreNoUtf8ShowAsEscapes) {
    const struct {
        QByteArray bytes;
        QString quoted;
    } cases[] = {
        {"12.5", "12.5"},
        {"Fantas\xED" "a", "Fantas\\xEDa"},
        {"\xC3\xA9\xC3", QString::fromUtf8("\xC3\xA9") + "\\xC3"},
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"}, // an encoded surrogate is no UTF-8
        {"\xC0\xAF", "\\xC0\\xAF"},           // an overlong form neither
        {QByteArray(100, '\xFF'), QString("\\xFF").repeated(80) + "..."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuotedInput(c.bytes), c.quoted) << c.bytes.toHex().toStdString();
}
