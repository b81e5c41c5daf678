/*
 * A small scanner over HTML text serves two passes. withinLimits feeds each tag into a stack of
 * open elements that records the deepest nesting and table nesting reached, and it stops as soon
 * as either passes its limit. plainText joins the text between tags and turns block tags into line
 * ends. TagScanner returns the text before each tag together with that tag, reporting comments and
 * declarations as nameless tags. OpenElements applies implied end tags, so a run of unclosed <p>
 * or <td> elements does not count as nesting.
 */
#include "shell/HtmlNesting.h"

#include <optional>
#include <vector>

namespace {

// The match is exact and case-sensitive; tag names reach this already lower-cased by the scanner.
bool oneOf(QStringView name, std::initializer_list<const char*> names) {
    for (const char* candidate : names)
        if (name == QLatin1String(candidate))
            return true;
    return false;
}

// These elements never have content, so their start tag opens no level.
bool isVoid(QStringView name) {
    return oneOf(name, {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param", "source",
                        "track", "wbr"});
}

// Elements whose content is no markup: skipped to their end tag.
bool isRawText(QStringView name) {
    return oneOf(name, {"style", "script", "title"});
}

// Elements that end a line of the plain text where they start or end.
bool isBlock(QStringView name) {
    return oneOf(name, {"p",   "div", "li", "tr", "table", "ul", "ol", "dl", "dt", "dd",    "blockquote",
                        "pre", "h1",  "h2", "h3", "h4",    "h5", "h6", "hr", "br", "center"});
}

struct Tag {
    QString name; // lower case; empty for a comment or declaration
    bool closing = false;
    // Set when the last character before '>' outside quotes is '/', as in <x/>.
    bool selfClosing = false;
};

// Walks the tags and the text between them.
class TagScanner {
public:
    explicit TagScanner(QStringView html) : s(html) {}

    bool atEnd() const { return pos >= s.size(); }

    // The text up to the next tag (or the end), then the tag itself; false at the end.
    bool next(QStringView& text, Tag& tag) {
        const qsizetype start = pos;
        // A '<' starts a tag only when followed by a letter, '/', '!' or '?'. Otherwise, as in "a
        // < b", it stays text.
        while (pos < s.size() && !(s[pos] == u'<' && pos + 1 < s.size() && startsTag(s[pos + 1])))
            ++pos;
        text = s.mid(start, pos - start);
        tag = Tag();
        // Trailing text after the last tag is still returned, with an empty tag; the following
        // call returns false.
        if (pos >= s.size())
            return !text.isEmpty();
        ++pos; // '<'
        // A comment is skipped past its "-->", or to the end if it is never closed, and its tag
        // keeps an empty name.
        if (s.mid(pos).startsWith(u"!--")) {
            const qsizetype end = s.mid(pos + 3).indexOf(u"-->");
            pos = end < 0 ? s.size() : pos + 3 + end + 3;
            return true;
        }
        // Declarations such as <!DOCTYPE ...> and processing instructions <?...?> are skipped to
        // the first '>'.
        if (s[pos] == u'!' || s[pos] == u'?') {
            skipPast(u'>');
            return true;
        }
        if (s[pos] == u'/') {
            tag.closing = true;
            ++pos;
        }
        const qsizetype nameStart = pos;
        while (pos < s.size() && (s[pos].isLetterOrNumber() || s[pos] == u'-' || s[pos] == u':'))
            ++pos;
        tag.name = s.mid(nameStart, pos - nameStart).toString().toLower();
        // Attributes up to the closing '>', which may stand inside quoted values.
        QChar quote;
        QChar previous;
        // A '>' inside quotes does not end the tag, so <a title="x>y"> ends only at its last '>'.
        while (pos < s.size()) {
            const QChar c = s[pos++];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == u'"' || c == u'\'') {
                quote = c;
            } else if (c == u'>') {
                tag.selfClosing = previous == u'/';
                break;
            }
            previous = c;
        }
        // The body of <style>, <script> or <title> is jumped over to its end tag, which the next
        // call reads as an ordinary closing tag. A '<' inside that body is never taken as a tag.
        if (!tag.closing && isRawText(tag.name))
            skipRawText(tag.name);
        return true;
    }

private:
    static bool startsTag(QChar c) { return c.isLetter() || c == u'/' || c == u'!' || c == u'?'; }

    void skipPast(QChar c) {
        const qsizetype end = s.mid(pos).indexOf(c);
        pos = end < 0 ? s.size() : pos + end + 1;
    }

    void skipRawText(const QString& name) {
        const QString end = QStringLiteral("</") + name;
        // The search ignores case because the raw end tag has not been lower-cased. If no end tag
        // is found, the rest of the input is skipped.
        const qsizetype found = s.mid(pos).indexOf(end, 0, Qt::CaseInsensitive);
        pos = found < 0 ? s.size() : pos + found;
    }

    QStringView s;
    qsizetype pos = 0;
};

// The open elements, as HTML nests them.
class OpenElements {
public:
    void open(const QString& name) {
        // An element whose end tag may be left out is closed by the next one of its kind.
        if (oneOf(name, {"p", "li", "dt", "dd", "option"}))
            closeTopIf({name});
        else if (oneOf(name, {"td", "th"}))
            closeTopIf({QStringLiteral("td"), QStringLiteral("th")});
        else if (name == QLatin1String("tr")) {
            // A new row first closes an open cell and then the row that held it, so <tr><td>a<tr>
            // stays at one level of tr.
            closeTopIf({QStringLiteral("td"), QStringLiteral("th")});
            closeTopIf({QStringLiteral("tr")});
        }
        names.push_back(name);
        if (name == QLatin1String("table"))
            ++tables;
        // deepest and deepestTables are high-water marks and never go down when elements close.
        deepest = std::max(deepest, int(names.size()));
        deepestTables = std::max(deepestTables, tables);
    }

    // Closes the nearest open element of that name and every element opened after it. An end tag
    // with no open match changes nothing.
    void close(const QString& name) {
        for (auto it = names.rbegin(); it != names.rend(); ++it)
            if (*it == name) {
                // keep is the match's index, so shrinking to that size removes the match too. For
                // example, [html, body, div, p] closed at "div" gives keep = 2, and two pops leave
                // [html, body].
                const qsizetype keep = names.rend() - it - 1;
                while (qsizetype(names.size()) > keep)
                    pop();
                return;
            }
    }

    int deepest = 0;
    int deepestTables = 0;

private:
    // Only the top of the stack is examined, so an open <p> beneath another element is not closed
    // by a new <p>.
    void closeTopIf(std::initializer_list<QString> kinds) {
        if (names.empty())
            return;
        for (const QString& kind : kinds)
            if (names.back() == kind) {
                pop();
                return;
            }
    }

    // Every removal goes through here, which keeps the table count in step with the stack.
    void pop() {
        if (names.back() == QLatin1String("table"))
            --tables;
        names.pop_back();
    }

    std::vector<QString> names;
    int tables = 0;
};

// Appends text with its white space collapsed and its character references decoded.
void appendText(QString& out, QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        // A run of white space becomes one blank. None is added at the start of the output or
        // right after a line end.
        if (c.isSpace()) {
            if (!out.isEmpty() && !out.back().isSpace())
                out += u' ';
            continue;
        }
        if (c == u'&') {
            // Looks for ';' within 12 characters of '&'. A value above 1 requires a name of at
            // least one character, so "&;" stays text. Unknown names such as &copy; also stay as
            // typed.
            const qsizetype semicolon = text.mid(i, 12).indexOf(u';');
            if (semicolon > 1) {
                const QStringView name = text.mid(i + 1, semicolon - 1);
                static const std::pair<const char*, char16_t> named[] = {
                    {"amp", u'&'}, {"lt", u'<'}, {"gt", u'>'}, {"quot", u'"'}, {"apos", u'\''}, {"nbsp", 0xA0}};
                std::optional<char32_t> decoded;
                for (const auto& [entity, character] : named)
                    if (name == QLatin1String(entity))
                        decoded = character;
                if (name.startsWith(u'#')) {
                    bool ok = false;
                    // The decimal form &#NNN; and the hex form &#xHH; are both read. Zero, values
                    // above 0x10FFFF and digits that do not parse stay as text.
                    const uint number = name.startsWith(u"#x", Qt::CaseInsensitive) ? name.mid(2).toUInt(&ok, 16)
                                                                                    : name.mid(1).toUInt(&ok, 10);
                    if (ok && number > 0 && number <= 0x10FFFF)
                        decoded = char32_t(number);
                }
                if (decoded) {
                    // fromUcs4 turns a code point above 0xFFFF into a surrogate pair.
                    out += QString::fromUcs4(&*decoded, 1);
                    // i moves to the ';', and the loop's ++i steps past it.
                    i += semicolon;
                    continue;
                }
            }
        }
        out += c;
    }
}

void endLine(QString& out) {
    // Trailing blanks go first. No break is added to empty output or after an existing one, so
    // consecutive block tags give a single line end.
    while (out.endsWith(u' '))
        out.chop(1);
    if (!out.isEmpty() && !out.endsWith(u'\n'))
        out += u'\n';
}

} // namespace

bool HtmlNesting::withinLimits(QStringView html) {
    TagScanner scanner(html);
    OpenElements open;
    QStringView text;
    Tag tag;
    while (scanner.next(text, tag)) {
        // Comments, declarations and void elements change no depth.
        if (tag.name.isEmpty() || isVoid(tag.name))
            continue;
        if (tag.closing)
            open.close(tag.name);
        else if (!tag.selfClosing)
            open.open(tag.name);
        // The limits are checked after each tag, so deep input stops at the first overflow without
        // scanning the rest.
        if (open.deepest > kMaxDepth || open.deepestTables > kMaxTableDepth)
            return false;
    }
    return true;
}

QString HtmlNesting::plainText(QStringView html) {
    TagScanner scanner(html);
    QString out;
    QStringView text;
    Tag tag;
    bool inHead = false;
    while (scanner.next(text, tag)) {
        // Text before <head> is still output, because the flag changes only after the tag's
        // preceding text has been appended.
        if (!inHead)
            appendText(out, text);
        if (tag.name == QLatin1String("head"))
            inHead = !tag.closing;
        else if (isBlock(tag.name))
            endLine(out);
        else if (oneOf(tag.name, {"td", "th"}) && !tag.closing && !out.isEmpty() && !out.back().isSpace())
            out += u' ';
    }
    endLine(out);
    // The final endLine leaves at most one trailing line break, and this drops it.
    out.chop(out.endsWith(u'\n') ? 1 : 0);
    return out;
}
