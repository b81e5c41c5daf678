#include "datastore/ui/RtfWriter.h"

#include <QColor>
#include <QFont>
#include <QFontInfo>
#include <QHash>
#include <QList>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>
#include <cmath>

namespace {

// Document units (pixels at 96 dpi) to twips: one pixel is 0.75 point, 15 twips.
constexpr double twipsPerUnit = 15.0;

int twips(double units) {
    return static_cast<int>(std::lround(units * twipsPerUnit));
}

// The text as 7-bit RTF: the three special characters escaped, tabs and line breaks as control words, everything
// else outside printable ASCII (control characters too) as \uN? with N the signed 16-bit unit.
void appendText(QByteArray& out, const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u == u'\t') {
            out += "\\tab ";
        } else if (u == QChar::LineSeparator || u == u'\n') {
            out += "\\line ";
        } else if (u >= 0x20 && u < 0x7F) {
            out += static_cast<char>(u);
        } else if (u == QChar::ObjectReplacementCharacter || u == QChar::ParagraphSeparator) {
            // Embedded objects have no text to write; a paragraph's end is written as \par by the caller.
        } else {
            // Piece by piece: a concatenation appended to a large output has Qt reserve twice its capacity.
            out += "\\u";
            out += QByteArray::number(static_cast<int>(static_cast<int16_t>(u)));
            out += '?';
        }
    }
}

// A font table entry: the face a word processor finds and its RTF family. Qt's generic family names are no face
// that word processors know, so each is written as the common face of its kind; any other fixed-pitch face is marked
// \fmodern so that a reader without it substitutes one that keeps columns aligned.
struct FontEntry {
    QString face;
    QByteArray family;
};

FontEntry fontEntry(const QString& family) {
    const QString generic = family.toLower();
    if (generic == QLatin1String("monospace"))
        return {QStringLiteral("Courier New"), "\\fmodern\\fprq1"};
    if (generic == QLatin1String("sans-serif") || generic == QLatin1String("sans"))
        return {QStringLiteral("Arial"), "\\fswiss"};
    if (generic == QLatin1String("serif"))
        return {QStringLiteral("Times New Roman"), "\\froman"};
    if (QFontInfo(QFont(family)).fixedPitch())
        return {family, "\\fmodern\\fprq1"};
    return {family, "\\fnil"};
}

struct Tables {
    QStringList fonts;
    QList<QColor> colors; // index 0 is the automatic colour, written as an empty entry

    int font(const QString& family) {
        const int i = fonts.indexOf(family);
        if (i >= 0)
            return i;
        fonts.append(family);
        return fonts.size() - 1;
    }
    int color(const QColor& value) {
        const QRgb rgb = value.rgb();
        for (int i = 1; i < colors.size(); ++i)
            if (colors.at(i).rgb() == rgb)
                return i;
        colors.append(QColor::fromRgb(rgb));
        return colors.size() - 1;
    }
};

double pointSize(const QFont& font) {
    if (font.pointSizeF() > 0)
        return font.pointSizeF();
    if (font.pixelSize() > 0)
        return font.pixelSize() * 0.75;
    return 12.0;
}

// The paragraph's list item: its text for readers without lists (\pntext) and its numbering (\pn).
QByteArray listGroups(const QTextBlock& block) {
    const QTextList* list = block.textList();
    const QTextListFormat format = list->format();
    const int indent = std::max(1, format.indent());
    QByteArray out;
    QByteArray numbering;
    QByteArray bullet;
    switch (format.style()) {
    case QTextListFormat::ListCircle:
        bullet = "\\u9702?";
        break;
    case QTextListFormat::ListSquare:
        bullet = "\\u9642?";
        break;
    case QTextListFormat::ListDecimal:
        numbering = "\\pndec";
        break;
    case QTextListFormat::ListLowerAlpha:
        numbering = "\\pnlcltr";
        break;
    case QTextListFormat::ListUpperAlpha:
        numbering = "\\pnucltr";
        break;
    case QTextListFormat::ListLowerRoman:
        numbering = "\\pnlcrm";
        break;
    case QTextListFormat::ListUpperRoman:
        numbering = "\\pnucrm";
        break;
    default:
        bullet = "\\u8226?";
        break;
    }
    const QByteArray level = "\\pnlvl" + QByteArray::number(std::min(indent, 9));
    if (!bullet.isEmpty()) {
        out += "{\\pntext " + bullet + "\\tab}{\\*\\pn\\pnlvlblt" + level + "\\pnindent360{\\pntxtb " + bullet + "}}";
    } else {
        QString number = list->itemText(block);
        QByteArray text;
        appendText(text, number);
        out += "{\\pntext " + text + "\\tab}{\\*\\pn\\pnlvlbody" + level + numbering + "\\pnstart1\\pnindent360{\\pntxta .}}";
    }
    return out;
}

QByteArray paragraphStart(const QTextBlock& block) {
    const QTextBlockFormat format = block.blockFormat();
    // The list's groups come first: a blank after a closing brace would be text.
    QByteArray out = "\\pard";
    if (block.textList())
        out += listGroups(block);
    const Qt::Alignment align = format.alignment() & Qt::AlignHorizontal_Mask;
    if (align & Qt::AlignHCenter)
        out += "\\qc";
    else if (align & Qt::AlignRight)
        out += "\\qr";
    else if (align & Qt::AlignJustify)
        out += "\\qj";
    if (const QTextList* list = block.textList()) {
        out += "\\fi-360\\li" + QByteArray::number(360 * std::max(1, list->format().indent()));
    } else {
        if (const int li = twips(format.leftMargin()))
            out += "\\li" + QByteArray::number(li);
        if (const int fi = twips(format.textIndent()))
            out += "\\fi" + QByteArray::number(fi);
    }
    if (const int ri = twips(format.rightMargin()))
        out += "\\ri" + QByteArray::number(ri);
    for (const QTextOption::Tab& tab : format.tabPositions()) {
        if (tab.type == QTextOption::RightTab)
            out += "\\tqr";
        else if (tab.type == QTextOption::CenterTab)
            out += "\\tqc";
        else if (tab.type == QTextOption::DelimiterTab)
            out += "\\tqdec";
        out += "\\tx" + QByteArray::number(twips(tab.position));
    }
    return out + ' ';
}

// The control words that open a piece of text in the format, its font and colour entered in the tables.
QByteArray runStart(const QTextCharFormat& format, const QFont& base, Tables& tables) {
    const QFont font = format.font().resolve(base);
    QByteArray run = "{\\f" + QByteArray::number(tables.font(font.family())) + "\\fs" +
                     QByteArray::number(std::lround(pointSize(font) * 2));
    if (format.foreground().style() != Qt::NoBrush)
        run += "\\cf" + QByteArray::number(tables.color(format.foreground().color()));
    if (font.bold())
        run += "\\b";
    if (font.italic())
        run += "\\i";
    if (font.underline())
        run += "\\ul";
    if (font.strikeOut())
        run += "\\strike";
    return run + ' ';
}

} // namespace

QByteArray RtfWriter::write(const QTextDocument& document) {
    Tables tables;
    tables.colors.append(QColor());
    const QFont base = document.defaultFont();
    tables.font(base.family());

    // A paragraph outside a list starts with the control words of its format alone, a piece of text with those of
    // its format: each is worked out at the format's first use and kept by the format's index for this one write,
    // during which the document (its formats and its default font) cannot change.
    QHash<int, QByteArray> paragraphStarts;
    QHash<int, QByteArray> runStarts;
    QByteArray body;
    // Room for the text and the control words of a paragraph, so that the body is seldom moved as it grows.
    body.reserve(document.characterCount() + 64 * document.blockCount());
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int paragraphFormat = block.blockFormatIndex();
        if (const auto known = paragraphStarts.constFind(paragraphFormat); known != paragraphStarts.cend())
            body += *known;
        else if (block.textList())
            body += paragraphStart(block);
        else
            body += *paragraphStarts.insert(paragraphFormat, paragraphStart(block));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const int charFormat = fragment.charFormatIndex();
            auto run = runStarts.constFind(charFormat);
            if (run == runStarts.cend())
                run = runStarts.insert(charFormat, runStart(fragment.charFormat(), base, tables));
            body += *run;
            appendText(body, fragment.text());
            body += '}';
        }
        body += "\\par\r\n";
    }

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
    for (int i = 0; i < tables.fonts.size(); ++i) {
        FontEntry entry = fontEntry(tables.fonts.at(i));
        entry.face.remove(u';');
        out += "{\\f" + QByteArray::number(i) + entry.family + ' ';
        appendText(out, entry.face);
        out += ";}";
    }
    out += "}\r\n{\\colortbl ;";
    for (int i = 1; i < tables.colors.size(); ++i) {
        const QColor& c = tables.colors.at(i);
        out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
               QByteArray::number(c.blue()) + ';';
    }
    out += "}\r\n\\viewkind4\\plain\\f0\\fs" + QByteArray::number(std::lround(pointSize(base) * 2)) + "\r\n";
    out += body;
    out += "}\r\n";
    return out;
}
