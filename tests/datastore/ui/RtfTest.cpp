#include "datastore/ui/RtfReader.h"
#include "datastore/ui/RtfWriter.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <gtest/gtest.h>

namespace {

// What a reader sees of one piece of text: the text and its effective format.
struct Piece {
    QString text;
    QString family;
    // Point size of the font after resolving against the document's default.
    double size = 0;
    QRgb color = 0; // 0: the automatic colour
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool operator==(const Piece&) const = default;
};

// What a reader sees of one paragraph.
struct Para {
    // Horizontal alignment only, as an int of Qt::Alignment flags.
    int alignment = 0;
    int leftMargin = 0;
    int textIndent = 0;
    int listStyle = 0; // 0: no list
    int listIndent = 0;
    QList<qreal> tabs;
    QList<Piece> pieces;
    bool operator==(const Para&) const = default;
};

// Walks the blocks in order. For each fragment it resolves the char format against the document's
// default font, so a run that sets nothing shows the default family and size. It then merges the
// fragment into the previous piece when everything but the text matches, so splits into fragments
// do not affect comparisons.
QList<Para> seen(const QTextDocument& document) {
    QList<Para> paragraphs;
    const QFont base = document.defaultFont();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        Para para;
        const QTextBlockFormat format = block.blockFormat();
        // The mask drops vertical flags, and AlignLeading is folded into AlignLeft, so either
        // spelling of left compares equal.
        para.alignment = int(format.alignment() & Qt::AlignHorizontal_Mask);
        if (para.alignment == int(Qt::AlignLeading))
            para.alignment = int(Qt::AlignLeft);
        // Margins and indents are rounded to integers, so fractional differences after a round
        // trip compare equal.
        para.leftMargin = qRound(format.leftMargin());
        para.textIndent = qRound(format.textIndent());
        if (const QTextList* list = block.textList()) {
            para.listStyle = int(list->format().style());
            para.listIndent = list->format().indent();
        }
        for (const QTextOption::Tab& tab : format.tabPositions())
            para.tabs.append(tab.position);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat chars = it.fragment().charFormat();
            const QFont font = chars.font().resolve(base);
            Piece piece{it.fragment().text(), font.family(), font.pointSizeF()};
            // Colour is read only when a foreground brush is set, so an explicit black gives
            // 0xFF000000 (alpha included) and stays distinct from 0, the automatic colour.
            if (chars.foreground().style() != Qt::NoBrush)
                piece.color = chars.foreground().color().rgb();
            piece.bold = font.bold();
            piece.italic = font.italic();
            piece.underline = font.underline();
            piece.strike = font.strikeOut();
            // Adjacent pieces of one format are one piece to a reader.
            if (!para.pieces.isEmpty()) {
                // A copy of the last piece takes the new text, so the comparison below tests the
                // format alone.
                Piece last = para.pieces.last();
                last.text = piece.text;
                if (last == piece) {
                    para.pieces.last().text += piece.text;
                    continue;
                }
            }
            para.pieces.append(piece);
        }
        paragraphs.append(para);
    }
    return paragraphs;
}

// A document with every format the writer knows.
// The faces are real ones: a generic family name is written as the face word processors know for it (see below).
void fillEveryFormat(QTextDocument& document) {
    // The default is DejaVu Serif at 11 points; the read document gets the same default, so
    // unformatted runs resolve alike on both sides.
    QFont base(QStringLiteral("DejaVu Serif"));
    base.setPointSizeF(11);
    document.setDefaultFont(base);
    QTextCursor cursor(&document);
    // Each call inserts its text with a fresh format shaped by the lambda, so an empty lambda
    // gives a plain run that inherits the default font.
    auto put = [&cursor](const QString& text, auto&& change) {
        QTextCharFormat format;
        change(format);
        cursor.insertText(text, format);
    };
    put(QStringLiteral("Plain, "), [](QTextCharFormat&) {});
    put(QStringLiteral("bold, "), [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); });
    put(QStringLiteral("italic, "), [](QTextCharFormat& f) { f.setFontItalic(true); });
    put(QStringLiteral("underlined, "), [](QTextCharFormat& f) { f.setFontUnderline(true); });
    put(QStringLiteral("struck, "), [](QTextCharFormat& f) { f.setFontStrikeOut(true); });
    put(QStringLiteral("red Mono 16"), [](QTextCharFormat& f) {
        f.setForeground(QColor(200, 10, 20));
        f.setFontFamilies({QStringLiteral("DejaVu Sans Mono")});
        f.setFontPointSize(16);
    });

    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.insertBlock(centred);
    // Braces, backslash and tab are special in RTF; the escaped form this must produce is checked
    // in the test below.
    put(QStringLiteral("Braces {and} back\\slash\tTab"), [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); });

    QTextBlockFormat indented;
    indented.setLeftMargin(20);
    indented.setTextIndent(-10);
    indented.setTabPositions({QTextOption::Tab(10, QTextOption::LeftTab), QTextOption::Tab(20, QTextOption::LeftTab)});
    cursor.insertBlock(indented);
    put(QStringLiteral("Ελληνικά, русский, 日本語, é ü ß, emoji 😀") + QChar(QChar::LineSeparator) +
            QStringLiteral("second line"),
        [](QTextCharFormat& f) { f.setForeground(QColor(0, 0, 255)); });

    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    cursor.insertBlock(right);
    put(QStringLiteral("right"), [](QTextCharFormat&) {});

    cursor.insertBlock(QTextBlockFormat());
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    bullets.setIndent(1);
    // createList turns the current block into the first item, and the insertBlock below continues
    // the same list.
    cursor.createList(bullets);
    put(QStringLiteral("first bullet"), [](QTextCharFormat&) {});
    cursor.insertBlock();
    put(QStringLiteral("second bullet"), [](QTextCharFormat& f) { f.setFontItalic(true); });

    cursor.insertBlock(QTextBlockFormat());
    QTextListFormat numbers;
    numbers.setStyle(QTextListFormat::ListDecimal);
    numbers.setIndent(2);
    // A second list of another style and indent, started in a fresh block.
    cursor.createList(numbers);
    put(QStringLiteral("numbered"), [](QTextCharFormat&) {});

    cursor.insertBlock(QTextBlockFormat());
    put(QStringLiteral("after an empty paragraph"), [](QTextCharFormat&) {});
    cursor.insertBlock(QTextBlockFormat());
    // The two trailing empty paragraphs must also survive, since seen() counts every block.
    cursor.insertBlock(QTextBlockFormat()); // two empty paragraphs at the end
}

} // namespace

TEST(Rtf, EveryFormatComesBackEqual) {
    QTextDocument original;
    fillEveryFormat(original);
    const QByteArray rtf = RtfWriter::write(original);

    // Every byte must be below 0x80, so anything else must have been escaped.
    for (const char byte : rtf)
        ASSERT_LT(static_cast<unsigned char>(byte), 0x80) << "the writer writes 7-bit text only";
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.contains("Braces \\{and\\} back\\\\slash\\tab Tab"));
    EXPECT_TRUE(rtf.contains("\\u917?")) << "Greek capital epsilon as \\uN?";
    // The emoji is the pair 0xD83D 0xDE00; 0xD83D is 55357, written signed as 55357 - 65536 =
    // -10179.
    EXPECT_TRUE(rtf.contains("\\u-10179?")) << "characters beyond 16 bits as two signed units";

    QTextDocument read;
    // Without the same default font, runs that set no face or size would resolve differently and
    // every piece would differ.
    read.setDefaultFont(original.defaultFont());
    ASSERT_TRUE(RtfReader::read(rtf, read));
    EXPECT_EQ(read.toPlainText(), original.toPlainText());
    const QList<Para> expected = seen(original);
    const QList<Para> actual = seen(read);
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("paragraph " + std::to_string(i));
        const Para& want = expected.at(i);
        const Para& got = actual.at(i);
        EXPECT_EQ(got.alignment, want.alignment);
        EXPECT_EQ(got.leftMargin, want.leftMargin);
        EXPECT_EQ(got.textIndent, want.textIndent);
        EXPECT_EQ(got.listStyle, want.listStyle);
        EXPECT_EQ(got.listIndent, want.listIndent);
        EXPECT_EQ(got.tabs, want.tabs);
        // Asserted rather than expected, so the index below stays in range.
        ASSERT_EQ(got.pieces.size(), want.pieces.size());
        for (qsizetype k = 0; k < want.pieces.size(); ++k) {
            SCOPED_TRACE("piece " + std::to_string(k) + ": " + want.pieces.at(k).text.toStdString());
            // Compared with == and EXPECT_TRUE, printing family, size and text on failure.
            EXPECT_TRUE(got.pieces.at(k) == want.pieces.at(k))
                << got.pieces.at(k).family.toStdString() << " " << got.pieces.at(k).size << " "
                << got.pieces.at(k).text.toStdString();
        }
    }
    // The second and the third list paragraphs belong to two lists of their own kind.
    EXPECT_EQ(read.findBlockByNumber(4).textList(), read.findBlockByNumber(5).textList());
    // Blocks 4 and 5 hold the bullets and block 6 the numbered item, counting from the plain
    // paragraph as block 0.
    EXPECT_NE(read.findBlockByNumber(5).textList(), read.findBlockByNumber(6).textList());
}

// Word processors know faces, not Qt's generic names: a generic family is written as the common face of its kind, and a
// fixed-pitch face carries \fmodern so that a reader without it substitutes another fixed-pitch face.
TEST(Rtf, TheFontTableNamesFacesWordProcessorsKnowWithTheirFamily) {
    struct Case {
        QString family;
        QByteArray entry;
    };
    // Generic names match in either case. Fixed-pitch faces, generic or named, get \fmodern\fprq1,
    // and a face of no known kind gets \fnil.
    const Case cases[] = {
        {"monospace", "{\\f0\\fmodern\\fprq1 Courier New;}"},
        {"Monospace", "{\\f0\\fmodern\\fprq1 Courier New;}"},
        {"sans-serif", "{\\f0\\fswiss Arial;}"},
        {"serif", "{\\f0\\froman Times New Roman;}"},
        {"DejaVu Sans Mono", "{\\f0\\fmodern\\fprq1 DejaVu Sans Mono;}"},
        {"DejaVu Sans", "{\\f0\\fnil DejaVu Sans;}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family.toStdString());
        QTextDocument document;
        document.setDefaultFont(QFont(c.family, 10));
        document.setPlainText(QStringLiteral("a\tb"));
        const QByteArray rtf = RtfWriter::write(document);
        // The table has the single entry \f0, since only the default font is used.
        EXPECT_TRUE(rtf.contains(QByteArray("{\\fonttbl" + c.entry + "}"))) << rtf.constData();
        QTextDocument read;
        ASSERT_TRUE(RtfReader::read(rtf, read));
        EXPECT_EQ(read.toPlainText(), QStringLiteral("a\tb"));
    }
}

// Control characters pasted into a story keep their place: written as \uN? and read back, as are the forms other
// writers use for them.
TEST(Rtf, ControlCharactersAreWrittenAsUnicodeAndReadBack) {
    QTextDocument original;
    original.setPlainText(QString::fromUtf16(u"a\u0001b\u0002c\u001Fd\u007Fe\u0007"));
    const QByteArray rtf = RtfWriter::write(original);
    EXPECT_TRUE(rtf.contains("a\\u1?b\\u2?c\\u31?d\\u127?e\\u7?")) << rtf.constData();
    QTextDocument read;
    ASSERT_TRUE(RtfReader::read(rtf, read));
    EXPECT_EQ(read.toPlainText(), original.toPlainText());

    ASSERT_TRUE(RtfReader::read("{\\rtf1\\ansi x\\'01y\\uc1\\u2?z\\par}", read));
    EXPECT_EQ(read.toPlainText(), QString::fromUtf16(u"x\u0001y\u0002z"));
}

// A write works out the control words of each format once: a later write of the same document, after its default
// font and a piece's format changed, writes the new ones.
TEST(Rtf, AWriteAfterTheFormatsChangedWritesTheNewOnes) {
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("plain "));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("bold"), bold);
    QTextBlockFormat indented;
    indented.setLeftMargin(20);
    cursor.insertBlock(indented);
    cursor.insertText(QStringLiteral("indented"), QTextCharFormat());
    const QByteArray first = RtfWriter::write(document);
    // Sizes are written in half points, so 10 points gives \fs20, and a run with no format of its
    // own still carries \f0\fs20.
    EXPECT_TRUE(first.contains("{\\f0\\fs20 plain }{\\f0\\fs20\\b bold}\\par")) << first.constData();
    // A left margin of 20 becomes \li300, 15 per unit; the 40 set below gives \li600.
    EXPECT_TRUE(first.contains("\\pard\\li300 {\\f0\\fs20 indented}\\par")) << first.constData();

    document.setDefaultFont(QFont(QStringLiteral("DejaVu Serif"), 12));
    cursor.setPosition(0);
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    // Merges italic into the first six characters, "plain ", leaving "bold" as it was.
    cursor.mergeCharFormat(italic);
    indented.setLeftMargin(40);
    cursor.setPosition(document.lastBlock().position());
    cursor.setBlockFormat(indented);
    const QByteArray second = RtfWriter::write(document);
    EXPECT_TRUE(second.contains("{\\fonttbl{\\f0\\fnil DejaVu Serif;}}")) << second.constData();
    // The new 12-point default shows as \fs24 in both runs, and the font table now names DejaVu
    // Serif.
    EXPECT_TRUE(second.contains("{\\f0\\fs24\\i plain }{\\f0\\fs24\\b bold}\\par")) << second.constData();
    EXPECT_TRUE(second.contains("\\pard\\li600 {\\f0\\fs24 indented}\\par")) << second.constData();
}

// The paragraphs of a numbered list share their format, not their number: each item's text for readers without
// lists is its own.
TEST(Rtf, EachItemOfANumberedListIsWrittenWithItsOwnNumber) {
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextListFormat numbers;
    numbers.setStyle(QTextListFormat::ListDecimal);
    cursor.createList(numbers);
    cursor.insertText(QStringLiteral("first"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("second"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("third"));
    // All three items share one block format, so the writer cannot tie an item's number to its
    // format.
    ASSERT_EQ(document.begin().blockFormatIndex(), document.lastBlock().blockFormatIndex());
    const QByteArray rtf = RtfWriter::write(document);
    const QByteArray items[] = {"{\\pntext 1.\\tab}", "{\\pntext 2.\\tab}", "{\\pntext 3.\\tab}"};
    qsizetype from = 0;
    for (const QByteArray& item : items) {
        // Each search starts at the previous match, so the three numbers must appear in this
        // order.
        from = rtf.indexOf(item, from);
        ASSERT_GE(from, 0) << item.constData() << " in " << rtf.constData();
    }
}

TEST(Rtf, AnEmptyDocumentStaysEmpty) {
    QTextDocument original;
    QTextDocument read;
    // The old text must be replaced, leaving a single empty block.
    read.setPlainText(QStringLiteral("old text"));
    ASSERT_TRUE(RtfReader::read(RtfWriter::write(original), read));
    EXPECT_EQ(read.blockCount(), 1);
    EXPECT_TRUE(read.toPlainText().isEmpty());
}

// As another word processor writes it: a font table with alternative names, a colour table, a generator and an
// unknown starred destination, a picture, Windows-1252 bytes, \u with a two-character stand-in, and a last \par before
// the closing brace.
TEST(Rtf, ForeignFileWithTablesAndUnknownGroupsReadsRight) {
    // \fs28 is 14 points, and \cf1 indexes the colour table, whose empty first entry is the
    // automatic colour, so \cf1 is red. In "\b0  then" the first space ends the control word and
    // the second is text.
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial{\\*\\falt Helv};}"
        "{\\f1\\froman Times New Roman;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}\r\n"
        "{\\*\\generator Some Writer 1.0;}{\\*\\unknowndestination with {nested} text}"
        "{\\stylesheet{\\s0 Normal;}}{\\info{\\title Hidden}}\r\n"
        "\\viewkind4\\uc1\\pard\\qc\\f1\\fs28\\cf1 Red \\'93quoted\\'94 caf\\'e9\\cf0\\par\r\n"
        "\\pard\\f0\\fs20 {\\pict\\wmetafile8 0123abcd}\\b bold\\b0  then \\uc2\\u8364 EU\\ul euro\\ulnone  "
        "and \\cf2 green\\cf0\\par\r\n}";
    QTextDocument read;
    ASSERT_TRUE(RtfReader::read(rtf, read));
    EXPECT_EQ(read.toPlainText(), QStringLiteral("Red “quoted” café\nbold then €euro and green"));
    ASSERT_EQ(read.blockCount(), 2);

    const QList<Para> paragraphs = seen(read);
    EXPECT_EQ(paragraphs.at(0).alignment, int(Qt::AlignHCenter));
    const Piece red = paragraphs.at(0).pieces.at(0);
    EXPECT_EQ(red.family, QStringLiteral("Times New Roman"));
    EXPECT_EQ(red.size, 14.0);
    EXPECT_EQ(red.color, qRgb(255, 0, 0));

    const QList<Piece>& second = paragraphs.at(1).pieces;
    // Expected pieces are "bold", the plain run " then €", the underlined "euro", and so on,
    // ending with the green "green".
    ASSERT_GE(second.size(), 4);
    EXPECT_EQ(second.at(0).text, QStringLiteral("bold"));
    EXPECT_TRUE(second.at(0).bold);
    EXPECT_EQ(second.at(0).family, QStringLiteral("Arial"));
    EXPECT_EQ(second.at(0).size, 10.0);
    EXPECT_FALSE(second.at(1).bold);
    EXPECT_EQ(second.at(2).text, QStringLiteral("euro"));
    EXPECT_TRUE(second.at(2).underline);
    EXPECT_EQ(second.last().text, QStringLiteral("green"));
    EXPECT_EQ(second.last().color, qRgb(0, 128, 0));
}

TEST(Rtf, BulletsOfAnotherWriterBecomeAList) {
    // The \pntext groups hold the bullet text other readers show and are not read as text.
    // \pnlvlblt marks a bullet level, so both items join one disc list, and the \pard before
    // "three" ends it.
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Symbol;}}"
                           "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}"
                           "\\fi-720\\li720 one\\par{\\pntext\\f1\\'B7\\tab}two\\par\\pard three\\par}";
    QTextDocument read;
    ASSERT_TRUE(RtfReader::read(rtf, read));
    EXPECT_EQ(read.toPlainText(), QStringLiteral("one\ntwo\nthree"));
    const QTextList* list = read.begin().textList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->format().style(), QTextListFormat::ListDisc);
    EXPECT_EQ(read.findBlockByNumber(1).textList(), list);
    EXPECT_EQ(read.findBlockByNumber(2).textList(), nullptr);
}

TEST(Rtf, DataThatIsNotRtfOrIsCutShortIsRefused) {
    QTextDocument read;
    // Input that does not start as RTF is refused.
    EXPECT_FALSE(RtfReader::read("plain text", read));
    // The group is never closed, so the read fails, yet the text read so far stays in the
    // document.
    EXPECT_FALSE(RtfReader::read("{\\rtf1\\ansi {\\b cut short", read));
    EXPECT_EQ(read.toPlainText(), QStringLiteral("cut short")) << "what could be read is kept";
}
