#include "output/PagePlainText.h"

#include "pages/ResourceFreeTextDocument.h"

#include <QList>
#include <QStringView>
#include <optional>

namespace {

// The style sheets the pages' documents write before their paragraphs (the first by this version of the toolkit,
// the second by earlier ones): paragraphs keep their white space as written.
const QString kPreWrapSheets[] = {
    QStringLiteral("\np, li { white-space: pre-wrap; }\nhr { height: 1px; border-width: 0; }\n"
                   "li.unchecked::marker { content: \"\\2610\"; }\nli.checked::marker { content: \"\\2612\"; }\n"),
    QStringLiteral("\np, li { white-space: pre-wrap; }\n"),
};

// Style properties that change how a paragraph or a piece of text looks but never its characters.
bool lookOnlyProperty(QStringView name) {
    static const QString names[] = {
        QStringLiteral("font-family"),  QStringLiteral("font-size"),       QStringLiteral("font-weight"),
        QStringLiteral("font-style"),   QStringLiteral("text-decoration"), QStringLiteral("color"),
        QStringLiteral("background-color"), QStringLiteral("margin-top"),  QStringLiteral("margin-bottom"),
        QStringLiteral("margin-left"),  QStringLiteral("margin-right"),    QStringLiteral("-qt-block-indent"),
        QStringLiteral("text-indent"),  QStringLiteral("vertical-align"),  QStringLiteral("line-height"),
        QStringLiteral("text-align"),   QStringLiteral("-qt-paragraph-type"),
    };
    for (const QString& known : names)
        if (name.compare(known, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

struct Attribute {
    QString name; // lower case
    QString value;
};

struct Tag {
    QString name; // lower case, without the slash of a closing tag
    bool closing = false;
    QList<Attribute> attributes;

    const QString* value(QLatin1StringView attribute) const {
        for (const Attribute& a : attributes)
            if (a.name == attribute)
                return &a.value;
        return nullptr;
    }
    // True when every attribute is one of the names given.
    bool onlyAttributes(std::initializer_list<QLatin1StringView> allowed) const {
        for (const Attribute& a : attributes) {
            bool found = false;
            for (QLatin1StringView name : allowed)
                found = found || a.name == name;
            if (!found)
                return false;
        }
        return true;
    }
};

bool isInline(const QString& name) {
    static const QString names[] = {QStringLiteral("b"),    QStringLiteral("i"),      QStringLiteral("u"),
                                    QStringLiteral("s"),    QStringLiteral("em"),     QStringLiteral("strong"),
                                    QStringLiteral("span"), QStringLiteral("font"),   QStringLiteral("a"),
                                    QStringLiteral("sub"),  QStringLiteral("sup")};
    for (const QString& known : names)
        if (name == known)
            return true;
    return false;
}

// A character that may stand in the text as it is: no control character, no white space but the blank, tab and
// line feed (which the reader handles), nothing the document treats specially.
bool plainCharacter(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x20 || (u >= 0x7F && u <= 0xA0))
        return false;
    if (c.isSpace() || u == 0xFFFC || u == 0xFEFF || u >= 0xFFFE || (u >= 0xFDD0 && u <= 0xFDEF))
        return false;
    return true;
}

// A character of a paragraph's text that goes into the text as it is: a plain character, no entity and no tag.
bool standsAsItIs(QChar c) {
    const char16_t u = c.unicode();
    if (u > 0x20 && u < 0x7F)
        return u != u'<' && u != u'&';
    return plainCharacter(c);
}

// Reads the paragraphs of a page as the pages save it; gives up (no value) at anything else.
class PageReader {
public:
    explicit PageReader(const QString& html) : s(html) {}

    std::optional<QString> read() {
        // Outside paragraphs only the page's frame may stand, with at most one white-space character between tags.
        bool sawParagraph = false;
        if (s.startsWith(QLatin1String("<!DOCTYPE"), Qt::CaseInsensitive)) {
            const qsizetype end = s.indexOf(u'>');
            if (end < 0)
                return std::nullopt;
            pos = end + 1;
        }
        while (pos < s.size()) {
            const qsizetype start = pos;
            while (pos < s.size() && s.at(pos) != u'<')
                ++pos;
            const qsizetype between = pos - start;
            if (between > 1 || (between == 1 && (s.at(start) != u'\n' || ended)))
                return std::nullopt;
            if (pos >= s.size())
                break;
            const std::optional<Tag> tag = readTag();
            if (!tag || (ended && !(tag->closing && (tag->name == QLatin1String("body") ||
                                                      tag->name == QLatin1String("html")))))
                return std::nullopt;
            const QString& name = tag->name;
            // Style sheets and marks stand in the head, paragraphs after it.
            const bool inHeadOnly = name == QLatin1String("style") || name == QLatin1String("meta");
            if (inHeadOnly != inHead && (inHeadOnly || name == QLatin1String("p")))
                return std::nullopt;
            if (name == QLatin1String("p") && !tag->closing) {
                if (!readParagraph(*tag))
                    return std::nullopt;
                sawParagraph = true;
            } else if (name == QLatin1String("style") && !tag->closing) {
                if (blocks > 0 || !readStyleSheet(*tag))
                    return std::nullopt;
            } else if (name == QLatin1String("meta") && !tag->closing) {
                // The character set, and the mark of the pages' own documents, which keep their white space.
                const QString* metaName = tag->value(QLatin1StringView("name"));
                const QString* content = tag->value(QLatin1StringView("content"));
                if (tag->onlyAttributes({QLatin1StringView("charset")}))
                    continue;
                if (!tag->onlyAttributes({QLatin1StringView("name"), QLatin1StringView("content")}) || !metaName ||
                    !content || *metaName != QLatin1String("qrichtext") || *content != QLatin1String("1"))
                    return std::nullopt;
                editorText = true;
            } else if (name == QLatin1String("body")) {
                if (!tag->closing && (!tag->onlyAttributes({QLatin1StringView("style")}) || !lookOnlyStyle(*tag)))
                    return std::nullopt;
                ended = ended || tag->closing;
            } else if (name == QLatin1String("html") || name == QLatin1String("head")) {
                if (!tag->attributes.isEmpty())
                    return std::nullopt;
                if (name == QLatin1String("head"))
                    inHead = !tag->closing;
                ended = ended || (tag->closing && name == QLatin1String("html"));
            } else {
                return std::nullopt;
            }
        }
        if (!sawParagraph)
            return std::nullopt;
        return text;
    }

private:
    // The tag at pos ("<"), pos then after its ">"; no value for anything but a plain opening or closing tag.
    std::optional<Tag> readTag() {
        Tag tag;
        ++pos;
        if (pos < s.size() && s.at(pos) == u'/') {
            tag.closing = true;
            ++pos;
        }
        const qsizetype nameStart = pos;
        while (pos < s.size() && s.at(pos).isLetterOrNumber() && s.at(pos).unicode() < 0x80)
            ++pos;
        if (pos == nameStart)
            return std::nullopt;
        tag.name = s.mid(nameStart, pos - nameStart).toLower();
        for (;;) {
            while (pos < s.size() && (s.at(pos) == u' ' || s.at(pos) == u'\n' || s.at(pos) == u'\t'))
                ++pos;
            if (pos >= s.size())
                return std::nullopt;
            const QChar c = s.at(pos);
            if (c == u'>') {
                ++pos;
                return tag;
            }
            if (c == u'/') {
                if (pos + 1 < s.size() && s.at(pos + 1) == u'>' && !tag.closing) {
                    pos += 2;
                    return tag;
                }
                return std::nullopt;
            }
            if (tag.closing)
                return std::nullopt;
            const qsizetype attributeStart = pos;
            while (pos < s.size() && (s.at(pos).isLetterOrNumber() || s.at(pos) == u'-') &&
                   s.at(pos).unicode() < 0x80)
                ++pos;
            if (pos == attributeStart || pos >= s.size() || s.at(pos) != u'=')
                return std::nullopt;
            Attribute attribute{s.mid(attributeStart, pos - attributeStart).toLower(), {}};
            ++pos;
            if (pos >= s.size() || (s.at(pos) != u'"' && s.at(pos) != u'\''))
                return std::nullopt;
            const QChar quote = s.at(pos);
            const qsizetype valueEnd = s.indexOf(quote, pos + 1);
            if (valueEnd < 0)
                return std::nullopt;
            attribute.value = s.mid(pos + 1, valueEnd - pos - 1);
            // Entities in values and angle brackets are left to the document.
            if (attribute.value.contains(u'&') || attribute.value.contains(u'<') || attribute.value.contains(u'>'))
                return std::nullopt;
            pos = valueEnd + 1;
            tag.attributes.append(attribute);
        }
    }

    // The style attribute names only properties of the look (or there is none).
    static bool lookOnlyStyle(const Tag& tag) {
        const QString* style = tag.value(QLatin1StringView("style"));
        if (!style)
            return true;
        for (QStringView declaration : QStringView(*style).split(u';')) {
            if (declaration.trimmed().isEmpty())
                continue;
            const qsizetype colon = declaration.indexOf(u':');
            if (colon < 0 || !lookOnlyProperty(declaration.left(colon).trimmed()))
                return false;
        }
        return true;
    }

    static bool emptyParagraphType(const Tag& tag) {
        const QString* style = tag.value(QLatin1StringView("style"));
        if (!style)
            return false;
        for (QStringView declaration : QStringView(*style).split(u';')) {
            const qsizetype colon = declaration.indexOf(u':');
            if (colon >= 0 && declaration.left(colon).trimmed().compare(QLatin1String("-qt-paragraph-type"),
                                                                          Qt::CaseInsensitive) == 0)
                return declaration.mid(colon + 1).trimmed().compare(QLatin1String("empty"), Qt::CaseInsensitive) == 0;
        }
        return false;
    }

    bool readStyleSheet(const Tag& tag) {
        if (!tag.onlyAttributes({QLatin1StringView("type")}))
            return false;
        const qsizetype end = s.indexOf(QLatin1String("</style>"), pos, Qt::CaseInsensitive);
        if (end < 0)
            return false;
        const QStringView sheet = QStringView(s).mid(pos, end - pos);
        bool known = false;
        for (const QString& preWrapSheet : kPreWrapSheets)
            known = known || sheet == preWrapSheet;
        if (!known)
            return false;
        preWrap = true;
        pos = end + 8;
        return true;
    }

    // The entity at pos ("&"), pos then after its ";"; no value for one not read here.
    std::optional<QChar> readEntity() {
        const qsizetype semicolon = QStringView(s).mid(pos, 10).indexOf(u';');
        if (semicolon < 0)
            return std::nullopt;
        const qsizetype end = pos + semicolon;
        const QStringView name = QStringView(s).mid(pos + 1, end - pos - 1);
        pos = end + 1;
        static const struct {
            const char* name;
            char16_t character;
        } named[] = {{"amp", u'&'}, {"lt", u'<'}, {"gt", u'>'}, {"quot", u'"'}, {"apos", u'\''}, {"nbsp", 0xA0}};
        for (const auto& entity : named)
            if (name == QLatin1String(entity.name))
                return QChar(entity.character);
        // A character by its number, decimal or hexadecimal, digits only.
        if (name.size() < 2 || name.at(0) != u'#')
            return std::nullopt;
        const bool hex = name.at(1) == u'x' || name.at(1) == u'X';
        const QStringView digits = name.mid(hex ? 2 : 1);
        if (digits.isEmpty() || digits.size() > 5)
            return std::nullopt;
        uint code = 0;
        for (QChar d : digits) {
            const int value = d >= u'0' && d <= u'9' ? d.unicode() - u'0' : -1;
            const int hexValue = d >= u'a' && d <= u'f'   ? d.unicode() - u'a' + 10
                                 : d >= u'A' && d <= u'F' ? d.unicode() - u'A' + 10
                                                          : value;
            const int digit = hex ? hexValue : value;
            if (digit < 0)
                return std::nullopt;
            code = code * (hex ? 16 : 10) + uint(digit);
        }
        if (code > 0xFFFF || (code >= 0xD800 && code <= 0xDFFF) || !plainCharacter(QChar(char16_t(code))))
            return std::nullopt;
        return QChar(char16_t(code));
    }

    // The paragraph after its opening tag, up to and with its closing tag, appended as one block.
    bool readParagraph(const Tag& open) {
        // The pages' documents come with the style sheet that keeps white space; one without is left to the document.
        if (editorText && !preWrap)
            return false;
        if (!open.onlyAttributes({QLatin1StringView("style"), QLatin1StringView("align")}) || !lookOnlyStyle(open))
            return false;
        QString block;
        if (emptyParagraphType(open)) {
            // An empty paragraph is written as one line break, which does not count.
            const std::optional<Tag> br = readTag();
            const std::optional<Tag> close = br && br->name == QLatin1String("br") && !br->closing &&
                                                     br->attributes.isEmpty()
                                                 ? readTag()
                                                 : std::nullopt;
            if (!close || close->name != QLatin1String("p") || !close->closing)
                return false;
        } else if (!readParagraphContent(block)) {
            return false;
        }
        if (blocks > 0)
            text += u'\n';
        text += block;
        ++blocks;
        return true;
    }

    bool readParagraphContent(QString& block) {
        QList<QString> open; // the inline tags open, innermost last
        // White space in a paragraph that does not keep it: a run is one blank, none at the start of the paragraph
        // or of a line.
        bool dropSpace = true;
        bool anyCharacter = false;
        while (pos < s.size()) {
            const QChar c = s.at(pos);
            if (c == u'<') {
                const std::optional<Tag> tag = readTag();
                if (!tag)
                    return false;
                if (tag->name == QLatin1String("p")) {
                    if (!tag->closing || !open.isEmpty() || !anyCharacter)
                        return false;
                    return true;
                }
                if (tag->name == QLatin1String("br")) {
                    if (tag->closing || !tag->attributes.isEmpty())
                        return false;
                    block += u'\n';
                    dropSpace = true;
                    continue;
                }
                if (!isInline(tag->name))
                    return false;
                if (tag->closing) {
                    if (open.isEmpty() || open.last() != tag->name)
                        return false;
                    open.removeLast();
                } else {
                    if (!tag->onlyAttributes({QLatin1StringView("style"), QLatin1StringView("href"),
                                              QLatin1StringView("name"), QLatin1StringView("face"),
                                              QLatin1StringView("size"), QLatin1StringView("color")}) ||
                        !lookOnlyStyle(*tag))
                        return false;
                    open.append(tag->name);
                }
                continue;
            }
            // A run of text up to the next tag.
            while (pos < s.size() && s.at(pos) != u'<') {
                // Characters that stand as they are (no white space, entity or tag), appended at once.
                qsizetype end = pos;
                while (end < s.size() && standsAsItIs(s.at(end)))
                    ++end;
                if (end > pos) {
                    block += QStringView(s).mid(pos, end - pos);
                    pos = end;
                    anyCharacter = true;
                    dropSpace = false;
                    continue;
                }
                QChar ch = s.at(pos);
                if (ch == u'&') {
                    const std::optional<QChar> entity = readEntity();
                    if (!entity)
                        return false;
                    ch = *entity;
                } else {
                    ++pos;
                }
                if (ch == u' ' || ch == u'\t' || ch == u'\n') {
                    if (preWrap) {
                        if (ch == u'\n')
                            return false;
                        block += ch;
                    } else if (!dropSpace) {
                        block += u' ';
                        dropSpace = true;
                    }
                    continue;
                }
                if (!plainCharacter(ch) && ch.unicode() != 0xA0)
                    return false;
                anyCharacter = true;
                block += ch.unicode() == 0xA0 ? QChar(u' ') : ch;
                dropSpace = false;
            }
        }
        return false;
    }

    const QString& s;
    qsizetype pos = 0;
    bool preWrap = false;
    bool ended = false;      // after the closing tag of the body or the page
    bool editorText = false; // marked as written by the pages' documents
    bool inHead = false;
    QString text;
    int blocks = 0;
};

} // namespace

QString PagePlainText(const QString& stored) {
    if (Qt::mightBeRichText(stored))
        if (std::optional<QString> text = PageReader(stored).read())
            return *text;
    ResourceFreeTextDocument document;
    document.setStoredText(stored);
    return document.toPlainText();
}
