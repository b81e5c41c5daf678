#include "output/PagePlainText.h"
#include "pages/ResourceFreeTextDocument.h"

#include <QRandomGenerator>
#include <QTextCharFormat>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

// The plain text of a document loaded with the stored text: what the story and notes have always given.
QString documentPlainText(const QString& stored) {
    ResourceFreeTextDocument document;
    document.setStoredText(stored);
    return document.toPlainText();
}

// A page as the story and notes pages save it: the HTML of a document built with the given steps.
template <typename Build> QString savedPage(Build build) {
    QTextDocument document;
    QTextCursor cursor(&document);
    build(cursor);
    return document.toHtml();
}

std::string shown(QString text) {
    return text.replace(u'\n', QLatin1String("\\n")).replace(u'\t', QLatin1String("\\t")).toStdString();
}

} // namespace

TEST(PagePlainText, GivesWhatTheDocumentGivesForHandWrittenHtml) {
    const char* const cases[] = {
        // Paragraphs, nested tags, entities.
        "<p>The <b>1th</b> day of the <i>long <u>march</u></i> north.</p><p>Second.</p>",
        "<p>a &amp; &lt; &gt; &quot; &apos; &nbsp;b &#65;&#x42; &#10;c &copy; &bogus; & x</p>",
        "<p>one&nbsp;&nbsp;&nbsp;two</p>",
        "<p>&#x 41; &#+65; &#0065; &#X4a; &#233; &#160; &#9; &#xD800; &#65 &AMP; &amp x &#1234567;</p>",
        "<p><span style=\"font-weight:700; color:#ff0000\">red</span> and <font face=\"Arial\" size=\"3\">plain</font></p>",
        "<p><a href=\"http://example.com\">link</a> <sub>low</sub><sup>high</sup></p>",
        // Line breaks.
        "<p>a<br>b<br/>c<br />d<BR>e</p>", "<p>a<br> b</p>", "<p>a <br>b</p>", "<p><br> a</p>", "<p>a<br></p>",
        "<p><br></p>", "<p>a<br><br>b</p>",
        // White space: runs, tabs, line feeds, at the start and end of paragraphs and between them.
        "<p> a  b </p>", "<p>a\n b\tc</p>", "<p>a <span> </span> b</p>", "<p>a<b> </b>b</p>", "<p> </p><p>b</p>",
        "<p>a</p> <p>b</p>", "<p>a</p>\n<p>b</p>", "<p>a</p>\n\n<p>b</p>", "<p>end <b>bold </b></p>",
        "<p>x</p><p></p><p>y</p>", "<p>a</p>b<p>c</p>", "<html><body>\n<p>a</p>\n</body></html>",
        "<html><body> <p>a</p></body></html>", "<html><body><p>a</p></body></html>\n", "\n<p>a</p>",
        // Lists, tables, headings, rules, images, comments, unknown and unclosed tags.
        "<ul><li>one</li><li>two</li></ul><p>after</p>", "<ol><li>first</li></ol>",
        "<table><tr><td>a</td><td>b</td></tr></table>", "<h1>Title</h1><p>text</p>", "<p>a</p><hr><p>b</p>",
        "<p>a<img src=\"x.png\">b</p>", "<p>a<!-- note -->b</p>", "<p>a<blink>b</blink></p>", "<p>a<b>b</p>",
        "<p>open", "<p>a<p>b</p>", "<div>a</div><p>b</p>", "<pre>  keep\n  this</pre>",
        // Style that changes the text or its white space.
        "<p style=\"white-space:pre\">a   b</p>", "<p style=\"display:none\">hidden</p><p>shown</p>",
        "<style>p { white-space: pre; }</style><p>a   b</p>", "<p style=\"text-transform:uppercase\">up</p>",
        "<p style=\"-qt-paragraph-type:empty;\"><br /></p><p>a</p>", "<p style=\"-qt-paragraph-type:empty;\">x</p>",
        // Frames of a page, with and without the pages' marks.
        "<html><head><meta name=\"qrichtext\" content=\"1\" /></head><body><p>a   b</p></body></html>",
        "<html><head><meta charset=\"utf-8\" /><title>T</title></head><body><p>a</p></body></html>",
        "<html><head><style type=\"text/css\">\np, li { white-space: pre-wrap; }\n</style></head><body><p> a  b\t</p>"
        "</body></html>",
        "<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">\np, li { white-space: pre-wrap; }"
        "\n</style></head><body>\n<p> <b>x</b></p>\n<p><b>\t</b>x<br /> y</p></body></html>",
        "<style type=\"text/css\">\np, li { white-space: pre-wrap; }\n</style><p> a  b</p>",
        "<html><head><p> a  b</p></head><body><p>c</p></body></html>",
        // Not HTML at all.
        "Just a line\nand another", "a < b and c > d", "",
    };
    for (const char* html : cases) {
        const QString stored = QString::fromUtf8(html);
        EXPECT_EQ(shown(PagePlainText(stored)), shown(documentPlainText(stored))) << html;
    }
}

TEST(PagePlainText, GivesWhatTheDocumentGivesForPagesAsThePagesSaveThem) {
    // The cases checked above hold what matters: white space kept, breaks, empty paragraphs, escaped characters.
    const QString page = savedPage([](QTextCursor& cursor) {
        cursor.insertText(QStringLiteral("Hello  world & <x> \"q\"\tTab"));
        cursor.insertBlock();
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        cursor.insertText(QStringLiteral("second "));
        cursor.insertText(QStringLiteral("bold"), bold);
        cursor.insertText(QString(QChar::LineSeparator) + QStringLiteral("soft"));
        cursor.insertBlock();
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("  lead"));
    });
    EXPECT_EQ(shown(PagePlainText(page)), "Hello  world & <x> \"q\"\\tTab\\nsecond bold\\nsoft\\n\\n  lead");
    EXPECT_EQ(shown(PagePlainText(page)), shown(documentPlainText(page)));

    // Pages of random paragraphs of formatted pieces.
    const QString pieces[] = {QStringLiteral("word"),      QStringLiteral(" "),      QStringLiteral("  "),
                              QStringLiteral("two words"), QStringLiteral(" lead"),  QStringLiteral("trail "),
                              QStringLiteral("\t"),        QStringLiteral("a&b"),    QStringLiteral("<tag>"),
                              QStringLiteral("\"q\""),     QStringLiteral("\u00e9"), QString(QChar::LineSeparator),
                              QString(QChar::Nbsp),        QStringLiteral("x")};
    QRandomGenerator random(4545);
    for (int round = 0; round < 300; ++round) {
        const QString stored = savedPage([&](QTextCursor& cursor) {
            const int blocks = random.bounded(1, 6);
            for (int b = 0; b < blocks; ++b) {
                if (b > 0)
                    cursor.insertBlock();
                for (int p = random.bounded(0, 6); p > 0; --p) {
                    QTextCharFormat format;
                    format.setFontWeight(random.bounded(3) == 0 ? QFont::Bold : QFont::Normal);
                    format.setFontItalic(random.bounded(4) == 0);
                    format.setFontUnderline(random.bounded(6) == 0);
                    cursor.insertText(pieces[random.bounded(int(std::size(pieces)))], format);
                }
            }
        });
        ASSERT_EQ(shown(PagePlainText(stored)), shown(documentPlainText(stored))) << stored.toStdString();
    }
}
