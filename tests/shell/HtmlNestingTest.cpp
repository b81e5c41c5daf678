#include "shell/HtmlNesting.h"

#include "CaseTable.h"
#include "RandomText.h"

#include <gtest/gtest.h>

namespace {

QString nested(const QString& open, const QString& close, int depth, const QString& inner = QStringLiteral("x")) {
    return open.repeated(depth) + inner + close.repeated(depth);
}

const QString kTableOpen = QStringLiteral("<table border=\"1\"><tr><td>");
const QString kTableClose = QStringLiteral("</td></tr></table>");

TEST(HtmlNesting, DepthAndTableLimitsHoldOnEachSide) {
    constexpr int depth = HtmlNesting::kMaxDepth;
    constexpr int tables = HtmlNesting::kMaxTableDepth;
    // html and body are two levels of their own.
    const auto page = [](const QString& body) -> QString { return "<html><body>" + body + "</body></html>"; };
    const TextCase<bool> cases[] = {
        {page(nested("<ul><li>", "</li></ul>", (depth - 2) / 2)), true},
        {page(nested("<ul><li>", "</li></ul>", (depth - 2) / 2 + 1)), false},
        {page(nested("<span>", "</span>", depth - 2)), true},
        {page(nested("<span>", "</span>", depth - 1)), false},
        {page(nested(kTableOpen, kTableClose, tables)), true},
        {page(nested(kTableOpen, kTableClose, tables + 1)), false},
        // Tables side by side are no deeper than one.
        {page(nested(kTableOpen, kTableClose, 1).repeated(1000)), true},
        // Lists and paragraphs whose items are never closed, as hand-written HTML leaves them.
        {page(QString("<ul>" + QString("<li>item").repeated(2000) + "</ul>").repeated(3)), true},
        {page(QString("<p>para").repeated(5000)), true},
        {page(QString("<br><img src=x><hr/><span/>").repeated(5000)), true},
        {page(QString("<tr><td>a<td>b").repeated(500)), true},
        // Tags inside comments, attributes and style sheets do not count.
        {page("<!--" + QString("<div>").repeated(depth) + "-->"), true},
        {page("<p title=\"" + QString("<div>").repeated(depth) + "\">t</p>"), true},
        {"<html><head><style>" + QString("<div>").repeated(depth) + "</style></head><body>t</body></html>", true},
        // Tags never closed still nest.
        {QString("<div>").repeated(depth + 1), false},
        {QString("<table><tr><td>").repeated(tables + 1), false},
        // Stray end tags close nothing that is not open.
        {QString("</div>").repeated(depth * 4) + nested("<div>", "</div>", 10), true},
    };
    forEachCase(cases, [](const TextCase<bool>& c) { EXPECT_EQ(HtmlNesting::withinLimits(c.text), c.expected); });
}

TEST(HtmlNesting, PlainTextKeepsTheWordsAndTheirLines) {
    const TextCase<QString> cases[] = {
        {"<html><head><title>T</title><style>p { color: red }</style></head><body><p>One  <b>bold</b>\n word</p>"
         "<p>Two &amp; three &lt;x&gt; &#65;&#x42;&nbsp;!</p></body></html>",
         QString::fromUtf16(u"One bold word\nTwo & three <x> AB\u00a0!")},
        {"<ul><li>first<li>second</ul>after", "first\nsecond\nafter"},
        {"<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>", "a b\nc"},
        {"line<br>break &unknown; a < b", "line\nbreak &unknown; a < b"},
        {nested(kTableOpen, kTableClose, 20000, "deep"), "deep"},
    };
    forEachCase(cases, [](const TextCase<QString>& c) { EXPECT_EQ(HtmlNesting::plainText(c.text), c.expected); });
}

// Random tag soup: both answers come back, and the plain text never grows beyond its source.
TEST(HtmlNesting, RandomMarkupNeverBreaksTheScan) {
    RandomText random({"<",    ">",    "</",   "/>",    "<!--", "-->",     "<table>",  "</table>", "<td>",
                       "<tr>", "<ul>", "<li>", "</ul>", "<p>",  "<style>", "</style>", "\"",       "'",
                       "&",    "&#",   ";",    "&amp;", "<br>", "x",       " "},
                      67);
    for (int i = 0; i < 3000; ++i) {
        const QString html = random.next(400);
        SCOPED_TRACE(html.toStdString());
        HtmlNesting::withinLimits(html);
        EXPECT_LE(HtmlNesting::plainText(html).size(), html.size());
    }
}

} // namespace
