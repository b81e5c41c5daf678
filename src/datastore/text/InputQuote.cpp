/*
 * Turns outside text or raw bytes into a short, displayable quote. Both QuotedInput overloads pass
 * a step function to quoted: the QString one joins surrogate pairs, the byte one decodes UTF-8
 * with utf8Sequence and falls back to a \xNN escape. Each character then goes through
 * appendCharacter, which writes it as itself or as an escape.
 */
#include "datastore/text/InputQuote.h"

namespace {

const QString kCutMark = QStringLiteral("...");

bool showsAsItself(char32_t c) {
    if (c == U' ')
        return true;
    // C0 controls, DEL and the C1 range, and U+FFFD are always escaped, even when QChar::isPrint
    // accepts them.
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xFFFD)
        return false;
    return QChar::isPrint(c);
}

void appendByteEscape(QString& out, unsigned byte) {
    out += QStringLiteral("\\x") + QString::number(byte, 16).toUpper().rightJustified(2, u'0');
}

void appendCharacter(QString& out, char32_t c) {
    if (showsAsItself(c)) {
        out += QString::fromUcs4(&c, 1);
        return;
    }
    switch (c) {
    case U'\t':
        out += QStringLiteral("\\t");
        return;
    case U'\r':
        out += QStringLiteral("\\r");
        return;
    case U'\n':
        out += QStringLiteral("\\n");
        return;
    default:
        break;
    }
    if (c < 0x100)
        appendByteEscape(out, unsigned(c));
    else
        out += QStringLiteral("\\u{") + QString::number(uint(c), 16).toUpper().rightJustified(4, u'0') + u'}';
}

// The length of the valid UTF-8 sequence at the position and its code point; 0 when the bytes there are none.
int utf8Sequence(const QByteArray& bytes, qsizetype at, char32_t& c) {
    const auto byte = [&bytes](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned lead = byte(at);
    int length = 0;
    char32_t minimum = 0;
    // Lead bytes 0xC0, 0xC1 and 0xF5 and above are refused here, as are bare continuation bytes
    // 0x80 to 0xBF.
    if (lead < 0x80) {
        c = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the data counts as invalid, so its lead byte is escaped
    // alone.
    if (at + length > bytes.size())
        return 0;
    for (int i = 1; i < length; ++i) {
        const unsigned next = byte(at + i);
        if ((next & 0xC0) != 0x80)
            return 0;
        // For example, E2 82 AC gives 0x2, then 0x82, then 0x20AC: three bytes.
        c = (c << 6) | (next & 0x3F);
    }
    // Overlong forms, values past U+10FFFF and surrogate halves are refused.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return length;
}

// Quotes the input piece by piece: `quoteNext` appends the quoted piece at a position and returns the position after
// it. After kQuotedInputLength pieces the rest is cut.
template <typename QuoteNext> QString quoted(qsizetype size, QuoteNext quoteNext) {
    QString out;
    int shown = 0;
    // Pieces are counted, not characters, so a surrogate pair or a multi-byte sequence counts as
    // one. The mark is added only when input is left after 80 pieces, so exactly 80 pieces give no
    // "...".
    for (qsizetype i = 0; i < size; ++shown) {
        if (shown == kQuotedInputLength)
            return out + kCutMark;
        i = quoteNext(i, out);
    }
    return out;
}

} // namespace

QString QuotedInput(const QString& text) {
    return quoted(text.size(), [&text](qsizetype i, QString& out) {
        // A surrogate without its partner falls through to the single-unit branch below.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            appendCharacter(out, QChar::surrogateToUcs4(text[i], text[i + 1]));
            return i + 2;
        }
        appendCharacter(out, text[i].unicode());
        return i + 1;
    });
}

QString QuotedInput(const QByteArray& bytes) {
    return quoted(bytes.size(), [&bytes](qsizetype i, QString& out) {
        char32_t c = 0;
        const int length = utf8Sequence(bytes, i, c);
        if (length == 0) {
            appendByteEscape(out, static_cast<unsigned char>(bytes[i]));
            return i + 1;
        }
        appendCharacter(out, c);
        return i + length;
    });
}
