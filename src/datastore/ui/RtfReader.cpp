/*
 * Converts RTF bytes into a QTextDocument in two passes. parse() reads the bytes once and keeps a
 * stack of group states: a copy of the enclosing state is pushed on each "{" and popped on each
 * "}". Text and control words go by the group's destination into the font table, the colour table,
 * the bullet text or runs of body text. Each paragraph mark stores the current runs with a copy of
 * the paragraph state, and build() then writes those paragraphs, with lists and formats, into the
 * document. RtfReader::read calls parse() before build(), and build() first stores any runs left
 * after the last mark.
 */
#include "datastore/ui/RtfReader.h"

#include "datastore/platform/TextFileLines.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QSet>
#include <QStringDecoder>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <cctype>
#include <vector>

namespace {

// Twips per unit of the document's margins and tab positions; for example \li300 becomes a left
// margin of 20.
constexpr double twipsPerUnit = 15.0;

// Where the characters of the current group go; Skip throws everything away, including nested
// control words.
enum class Destination { Body, Skip, FontTable, ColorTable, Numbering, NumberingText };

// Character formatting of a group. 24 half-points is 12 points. Font -1 means none, so
// charFormat() falls back to \deff. Colour 0 is never applied, so the text keeps its default
// colour. The comparison is used to merge characters into runs.
struct CharState {
    int font = -1;
    int halfPoints = 24;
    int color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool operator==(const CharState&) const = default;
};

// One entry of the group stack. A nested group starts as a copy of its parent, and "}" restores
// the parent by popping.
struct GroupState {
    CharState chars;
    Destination destination = Destination::Body;
    int unicodeSkip = 1;
};

// Bullet or numbering of a paragraph, set from a \pn group.
struct ListState {
    bool on = false;
    QTextListFormat::Style style = QTextListFormat::ListDisc;
    int level = 1;
};

// Paragraph formatting. It is not part of the group stack: it lasts across groups until \pard
// resets it. nextTabType applies only to the next \tx.
struct ParaState {
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftIndent = 0;
    int rightIndent = 0;
    int firstIndent = 0;
    QList<QTextOption::Tab> tabs;
    QTextOption::TabType nextTabType = QTextOption::LeftTab;
    ListState list;
};

// Text that shares one character format.
struct Run {
    CharState chars;
    QString text;
};

// A finished paragraph: its formatting as it was when its mark was read, and its runs.
struct Paragraph {
    ParaState para;
    std::vector<Run> runs;
};

// Destinations that hold no body text and are skipped whole, even without "\*".
const QSet<QByteArray>& skippedDestinations() {
    // Looked up only for a control word at the start of a group; the same names elsewhere are
    // ignored.
    static const QSet<QByteArray> names = {
        "stylesheet", "info",     "pict",        "object",    "header",    "headerl",           "headerr",
        "headerf",    "footer",   "footerl",     "footerr",   "footerf",   "footnote",          "pntext",
        "listtable",  "listoverridetable",       "revtbl",    "rsidtbl",   "xmlnstbl",          "themedata",
        "colorschememapping",     "latentstyles", "datastore", "fldinst",  "generator",         "filetbl",
        "annotation", "atnid",    "atnauthor",   "mmathPr",   "shp",       "shpinst",           "nonshppict"};
    return names;
}

class Parser {
public:
    // Keeps a reference to the bytes, so they must outlive the parser.
    explicit Parser(const QByteArray& data) : data(data) {}

    // Needs the "{\rtf" prefix before reading anything; otherwise it returns false and nothing is
    // parsed.
    bool parse() {
        if (!data.startsWith("{\\rtf"))
            return false;
        while (pos < data.size()) {
            const char c = data.at(pos);
            if (c == '{') {
                ++pos;
                pendingSkip = 0;
                stack.push_back(stack.empty() ? GroupState() : stack.back());
                // Marks the next control word as a possible destination name.
                groupStart = true;
                continue;
            }
            if (c == '}') {
                ++pos;
                pendingSkip = 0;
                groupStart = false;
                // Closing a \pntxtb group applies its collected bullet text to the list style.
                if (stack.back().destination == Destination::NumberingText)
                    bulletShape();
                // Closing the outermost group ends the parse; bytes after it are ignored. The
                // cleared stack is what counts as balanced below.
                if (stack.size() <= 1) {
                    stack.clear();
                    break;
                }
                stack.pop_back();
                continue;
            }
            if (c == '\\') {
                readControl();
                continue;
            }
            ++pos;
            groupStart = false;
            // Raw line breaks are not paragraph marks in RTF and are dropped.
            if (c == '\r' || c == '\n')
                continue;
            if (c == '\t')
                text(QChar(u'\t'));
            else
                text(TextFileLines::windows1252Char(static_cast<unsigned char>(c)));
        }
        // Only blanks may follow the outer group. For example, "{\rtf1 x}" followed by CR LF has
        // 11 bytes, 2 trailing blanks and pos 9, so 9 >= 9 holds.
        balanced = stack.empty() && pos >= data.size() - trailingBlanks();
        return balanced;
    }

    // Paragraphs are added in order. A list paragraph joins the open list when its style and level
    // match the previous list paragraph's; otherwise it starts a new list. A paragraph outside any
    // list ends the chain.
    void build(QTextDocument& document) {
        if (!current.runs.empty())
            finishParagraph();
        document.clear();
        QTextCursor cursor(&document);
        QTextList* list = nullptr;
        ListState lastList;
        bool first = true;
        for (const Paragraph& paragraph : paragraphs) {
            QTextBlockFormat block;
            block.setAlignment(paragraph.para.alignment);
            // List paragraphs take their indent from the list format, not from \li and \fi.
            if (!paragraph.para.list.on) {
                block.setLeftMargin(paragraph.para.leftIndent / twipsPerUnit);
                block.setTextIndent(paragraph.para.firstIndent / twipsPerUnit);
            }
            block.setRightMargin(paragraph.para.rightIndent / twipsPerUnit);
            if (!paragraph.para.tabs.isEmpty())
                block.setTabPositions(paragraph.para.tabs);
            // A cleared document still holds one empty block, and the first paragraph reuses it
            // rather than leaving an empty line on top.
            if (first)
                cursor.setBlockFormat(block);
            else
                cursor.insertBlock(block, QTextCharFormat());
            first = false;
            for (const Run& run : paragraph.runs)
                cursor.insertText(run.text, charFormat(run.chars));
            const ListState& wanted = paragraph.para.list;
            if (!wanted.on) {
                list = nullptr;
            } else if (list && lastList.style == wanted.style && lastList.level == wanted.level) {
                // After its text is inserted, cursor.block() is this paragraph's block.
                list->add(cursor.block());
            } else {
                QTextListFormat format;
                format.setStyle(wanted.style);
                format.setIndent(wanted.level);
                list = cursor.createList(format);
                lastList = wanted;
            }
        }
    }

private:
    // Pushes a default group when the stack is empty, so every caller gets a state.
    GroupState& state() {
        if (stack.empty())
            stack.push_back(GroupState());
        return stack.back();
    }

    // Counts bytes at the end that are spaces or control characters.
    int trailingBlanks() const {
        int n = 0;
        for (qsizetype i = data.size() - 1; i >= 0 && static_cast<unsigned char>(data.at(i)) <= ' '; --i)
            ++n;
        return n;
    }

    // Worked examples: \f3 missing from the table falls back to \deff. \fs20 gives 10 points. \cf2
    // is applied only when the colour table has a valid colour at index 2.
    QTextCharFormat charFormat(const CharState& chars) const {
        QTextCharFormat format;
        const int fontIndex = fonts.contains(chars.font) ? chars.font : defaultFont;
        if (fonts.contains(fontIndex))
            format.setFontFamilies({fonts.value(fontIndex)});
        format.setFontPointSize(chars.halfPoints / 2.0);
        if (chars.color > 0 && chars.color < colors.size() && colors.at(chars.color).isValid())
            format.setForeground(colors.at(chars.color));
        format.setFontWeight(chars.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(chars.italic);
        format.setFontUnderline(chars.underline);
        format.setFontStrikeOut(chars.strike);
        return format;
    }

    void finishParagraph() {
        // Takes a copy of the paragraph formatting at the mark, so a later \pard affects only the
        // next paragraph.
        current.para = para;
        paragraphs.push_back(std::move(current));
        current = Paragraph();
    }

    // One character of text in the current destination (a stand-in after \uN is dropped).
    void text(QChar c) {
        if (pendingSkip > 0) {
            --pendingSkip;
            return;
        }
        GroupState& s = state();
        switch (s.destination) {
        case Destination::Body:
            // A new run starts only when the format differs from the last run's, so unchanged text
            // is appended to one run.
            if (current.runs.empty() || !(current.runs.back().chars == s.chars))
                current.runs.push_back({s.chars, QString()});
            current.runs.back().text += c;
            break;
        case Destination::FontTable:
            // A font entry ends at ";" and takes the number of the last \f seen inside the table.
            if (c == u';') {
                fonts.insert(fontNumber, fontName.trimmed());
                fontName.clear();
            } else {
                fontName += c;
            }
            break;
        case Destination::ColorTable:
            // A bare ";" adds an invalid colour, which keeps later indexes in step. For example,
            // "\red255\green0\blue0;" adds red at the next index.
            if (c == u';') {
                colors.append(colorSet ? QColor(red, green, blue) : QColor());
                red = green = blue = 0;
                colorSet = false;
            }
            break;
        case Destination::NumberingText:
            numberingText += c;
            break;
        default:
            break;
        }
    }

    // A backslash is followed either by one symbol character or by a word of letters with an
    // optional signed number.
    void readControl() {
        ++pos; // the backslash
        if (pos >= data.size())
            return;
        const char c = data.at(pos);
        // The flag is read and cleared here, so only the first control word of a group sees it.
        const bool atGroupStart = groupStart;
        groupStart = false;
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++pos;
            switch (c) {
            case '\'': {
                const QByteArray hex = data.mid(pos, 2);
                // The two bytes are consumed even when they are not hex; then no character is
                // added.
                pos += 2;
                bool ok = false;
                const int byte = hex.toInt(&ok, 16);
                if (ok)
                    text(TextFileLines::windows1252Char(static_cast<unsigned char>(byte)));
                break;
            }
            // The word after \* is still treated as being at the group start, and is flagged as
            // starred.
            case '*':
                starred = atGroupStart || starred;
                groupStart = atGroupStart;
                break;
            case '~':
                text(QChar(0x00A0));
                break;
            case '_':
                text(QChar(0x2011));
                break;
            // An optional hyphen adds nothing.
            case '-':
                break;
            case '\r':
            // A backslash followed by a line break is a paragraph mark.
            case '\n':
                paragraphMark();
                break;
            default:
                // Any other symbol, such as \\, \{ or \}, stands for itself.
                text(QChar::fromLatin1(c));
                break;
            }
            return;
        }
        const qsizetype start = pos;
        while (pos < data.size() && std::isalpha(static_cast<unsigned char>(data.at(pos))))
            ++pos;
        const QByteArray word = data.mid(start, pos - start);
        bool hasNumber = false;
        int number = 0;
        const qsizetype numberStart = pos;
        if (pos < data.size() && data.at(pos) == '-')
            ++pos;
        while (pos < data.size() && std::isdigit(static_cast<unsigned char>(data.at(pos))))
            ++pos;
        // A lone "-" is not a number, so pos goes back to it. For example, "\li-360" gives word li
        // and number -360, while in "\b-" the "-" is read as text.
        if (pos > numberStart && !(pos == numberStart + 1 && data.at(numberStart) == '-')) {
            hasNumber = true;
            number = data.mid(numberStart, pos - numberStart).toInt();
        } else {
            pos = numberStart;
        }
        // One space after a control word only ends the word and is consumed.
        if (pos < data.size() && data.at(pos) == ' ')
            ++pos;
        const bool wasStarred = starred;
        starred = false;
        controlWord(word, hasNumber, number, atGroupStart, wasStarred);
    }

    void paragraphMark() {
        if (pendingSkip > 0) {
            --pendingSkip;
            return;
        }
        if (state().destination == Destination::Body)
            finishParagraph();
    }

    void controlWord(const QByteArray& word, bool hasNumber, int number, bool atGroupStart, bool wasStarred) {
        GroupState& s = state();
        if (s.destination == Destination::Skip)
            return;
        // Destinations are recognised only as the first word of a group or right after \*.
        if (atGroupStart || wasStarred) {
            if (word == "fonttbl") {
                s.destination = Destination::FontTable;
                return;
            }
            if (word == "colortbl") {
                s.destination = Destination::ColorTable;
                return;
            }
            // \pn starts a fresh list state for the current paragraph.
            if (word == "pn") {
                s.destination = Destination::Numbering;
                para.list = ListState();
                para.list.on = true;
                return;
            }
            if ((word == "pntxtb" || word == "pntxta") && s.destination == Destination::Numbering) {
                // Bullet text before the number (\pntxtb) is collected; the text after it
                // (\pntxta) is skipped.
                s.destination = word == "pntxtb" ? Destination::NumberingText : Destination::Skip;
                numberingText.clear();
                return;
            }
            // Any starred destination without its own case is skipped whole.
            if (wasStarred || skippedDestinations().contains(word)) {
                s.destination = Destination::Skip;
                return;
            }
        }
        if (pendingSkip > 0 && s.destination == Destination::Body) {
            --pendingSkip;
            return;
        }
        if (s.destination == Destination::FontTable) {
            if (word == "f")
                fontNumber = number;
            return;
        }
        if (s.destination == Destination::ColorTable) {
            if (word == "red" || word == "green" || word == "blue") {
                (word == "red" ? red : word == "green" ? green : blue) = number;
                colorSet = true;
            }
            return;
        }
        if (s.destination == Destination::Numbering || s.destination == Destination::NumberingText) {
            numberingWord(word, number);
            if (s.destination == Destination::NumberingText && word == "u")
                unicode(number);
            return;
        }
        CharState& chars = s.chars;
        // A bare word or any non-zero number turns the format on: \b and \b1 set bold, \b0 clears
        // it.
        const bool on = !hasNumber || number != 0;
        if (word == "par" || word == "row" || word == "page" || word == "sect") {
            paragraphMark();
        } else if (word == "pard") {
            para = ParaState();
        } else if (word == "plain") {
            chars = CharState();
        } else if (word == "b") {
            chars.bold = on;
        } else if (word == "i") {
            chars.italic = on;
        } else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" || word == "uldash" ||
                   word == "ulth" || word == "ulwave") {
            chars.underline = on;
        } else if (word == "ulnone") {
            chars.underline = false;
        } else if (word == "strike") {
            chars.strike = on;
        } else if (word == "f") {
            chars.font = number;
        } else if (word == "fs") {
            // A missing or non-positive size keeps the current one.
            if (hasNumber && number > 0)
                chars.halfPoints = number;
        } else if (word == "cf") {
            chars.color = number;
        } else if (word == "deff") {
            defaultFont = number;
        } else if (word == "uc") {
            s.unicodeSkip = std::max(0, number);
        } else if (word == "u") {
            unicode(number);
            pendingSkip = s.unicodeSkip;
        } else if (word == "ql") {
            para.alignment = Qt::AlignLeft;
        } else if (word == "qc") {
            para.alignment = Qt::AlignHCenter;
        } else if (word == "qr") {
            para.alignment = Qt::AlignRight;
        } else if (word == "qj") {
            para.alignment = Qt::AlignJustify;
        } else if (word == "li") {
            para.leftIndent = number;
        } else if (word == "ri") {
            para.rightIndent = number;
        } else if (word == "fi") {
            para.firstIndent = number;
        } else if (word == "tqr" || word == "tqc" || word == "tqdec") {
            para.nextTabType = word == "tqr"   ? QTextOption::RightTab
                               : word == "tqc" ? QTextOption::CenterTab
                                               : QTextOption::DelimiterTab;
        } else if (word == "tx") {
            QTextOption::Tab tab;
            tab.position = number / twipsPerUnit;
            tab.type = para.nextTabType;
            para.tabs.append(tab);
            para.nextTabType = QTextOption::LeftTab;
        } else if (word == "tab" || word == "cell") {
            text(QChar(u'\t'));
        } else if (word == "line") {
            text(QChar(QChar::LineSeparator));
        } else if (word == "emdash") {
            text(QChar(0x2014));
        } else if (word == "endash") {
            text(QChar(0x2013));
        } else if (word == "bullet") {
            text(QChar(0x2022));
        } else if (word == "lquote") {
            text(QChar(0x2018));
        } else if (word == "rquote") {
            text(QChar(0x2019));
        } else if (word == "ldblquote") {
            text(QChar(0x201C));
        } else if (word == "rdblquote") {
            text(QChar(0x201D));
        }
    }

    void unicode(int number) {
        const char16_t unit = static_cast<char16_t>(number < 0 ? number + 65536 : number);
        const int skip = pendingSkip;
        pendingSkip = 0;
        text(QChar(unit));
        pendingSkip = skip;
    }

    void numberingWord(const QByteArray& word, int number) {
        ListState& list = para.list;
        if (word == "pnlvlblt") {
            list.style = QTextListFormat::ListDisc;
        } else if (word == "pnlvl") {
            list.level = std::max(1, number);
        } else if (word == "pndec" || word == "pnlvlbody") {
            // \pnlvlbody sets decimal only while the style is still the disc default, so a letter
            // or roman style chosen before it stays.
            if (word == "pndec" || list.style == QTextListFormat::ListDisc)
                list.style = QTextListFormat::ListDecimal;
        } else if (word == "pnlcltr") {
            list.style = QTextListFormat::ListLowerAlpha;
        } else if (word == "pnucltr") {
            list.style = QTextListFormat::ListUpperAlpha;
        } else if (word == "pnlcrm") {
            list.style = QTextListFormat::ListLowerRoman;
        } else if (word == "pnucrm") {
            list.style = QTextListFormat::ListUpperRoman;
        }
    }

    const QByteArray& data;
    qsizetype pos = 0;
    std::vector<GroupState> stack;
    bool groupStart = false;
    bool starred = false;
    bool balanced = false;
    int pendingSkip = 0;

    QMap<int, QString> fonts;
    int defaultFont = 0;
    int fontNumber = 0;
    QString fontName;
    // Colours by table index, in the order they appear in the table.
    QList<QColor> colors;
    int red = 0, green = 0, blue = 0;
    bool colorSet = false;
    QString numberingText;

    // The formatting that each paragraph mark copies into its paragraph.
    ParaState para;
    Paragraph current;
    std::vector<Paragraph> paragraphs;

    // The bullet character of a \pn group decides the bullet's shape.
    void bulletShape() {
        // Only the disc default is reshaped: one character in the bullet text gives circles and
        // the other gives squares.
        if (para.list.style != QTextListFormat::ListDisc)
            return;
        if (numberingText.contains(QChar(0x25E6)))
            para.list.style = QTextListFormat::ListCircle;
        else if (numberingText.contains(QChar(0x25AA)))
            para.list.style = QTextListFormat::ListSquare;
    }
};

} // namespace

bool RtfReader::read(const QByteArray& rtf, QTextDocument& document) {
    Parser parser(rtf);
    // The document is built even when parsing fails, so it holds what could be read.
    const bool ok = parser.parse();
    parser.build(document);
    return ok;
}

QString RtfReader::fromWindows1252(const QByteArray& bytes) {
    return TextFileLines::fromWindows1252(bytes);
}

QString RtfReader::fromUtf8OrWindows1252(const QByteArray& bytes) {
    // A stateless decode over the whole buffer; on any invalid sequence all the bytes are read as
    // Windows-1252 instead.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? fromWindows1252(bytes) : text;
}
