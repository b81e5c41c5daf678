/*
 * Colours the wizard script one block at a time through QSyntaxHighlighter. Each block is
 * classified by WizardScriptReader::statementOf on its trimmed text, the same classification the
 * reader uses, and then formatted as a whole line, as its keyword, or as the pieces of an option.
 * An option's cost piece is checked with WizardResult::readCost, the same reading that compute
 * applies. Every colour is adjusted through TextContrast against the stored background.
 */
#include "creation/WizardScriptHighlighter.h"

#include "creation/WizardResult.h"
#include "creation/WizardScriptReader.h"
#include "shell/TextContrast.h"

#include <QRegularExpression>

namespace {

using Statement = WizardScriptReader::Statement;

// Where the trimmed text of a line starts and how long it is.
struct Span {
    int start = 0;
    int length = 0;
};

Span trimmedSpan(const QString& text, int from, int to) {
    // Characters up to code 32, spaces and control characters, count as blank; an all-blank range
    // gives length 0.
    while (from < to && text.at(from).unicode() <= 32)
        ++from;
    while (to > from && text.at(to - 1).unicode() <= 32)
        --to;
    return {from, to - from};
}

} // namespace

WizardScriptHighlighter::WizardScriptHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {}

void WizardScriptHighlighter::setBackground(const QColor& color) {
    background = color;
    // Formats are built from background at each call, so the text already shown must be
    // highlighted again to take the new colours.
    rehighlight();
}

QTextCharFormat WizardScriptHighlighter::format(Role role) const {
    QTextCharFormat format;
    QColor color;
    switch (role) {
    case Role::Comment:
        color = QColor(0x00, 0x80, 0x00);
        format.setFontItalic(true);
        break;
    case Role::Header:
        color = QColor(0x00, 0x00, 0x80);
        format.setFontWeight(QFont::Bold);
        break;
    case Role::Keyword:
        color = QColor(0x80, 0x00, 0x80);
        format.setFontWeight(QFont::Bold);
        break;
    case Role::Separator:
        color = QColor(0xC0, 0x00, 0x00);
        format.setFontWeight(QFont::Bold);
        break;
    case Role::Braced:
        color = QColor(0x00, 0x80, 0x80);
        break;
    case Role::BadCost:
        color = Qt::red;
        format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        break;
    }
    // The base colour is adjusted to read on the background, and the bad-cost underline takes the
    // adjusted colour as well.
    color = TextContrast::readableOn(color, background);
    format.setForeground(color);
    if (role == Role::BadCost)
        format.setUnderlineColor(color);
    return format;
}

void WizardScriptHighlighter::highlightBlock(const QString& text) {
    const Span line = trimmedSpan(text, 0, int(text.size()));
    // The statement is found from the trimmed text, but every format position stays relative to
    // the whole block.
    const Statement statement = WizardScriptReader::statementOf(text.mid(line.start, line.length));
    switch (statement) {
    case Statement::Comment:
        setFormat(line.start, line.length, format(Role::Comment));
        break;
    case Statement::Header:
        setFormat(line.start, line.length, format(Role::Header));
        break;
    case Statement::Name:
    case Statement::ExtraCost:
    case Statement::NewPage:
    case Statement::SelectOne:
        // Only the keyword itself is coloured, such as the 8 characters of "[WIZARD:" or the 4 of
        // "NAME".
        setFormat(line.start, WizardScriptReader::keywordLength(statement), format(Role::Keyword));
        break;
    case Statement::Option: {
        static const QRegularExpression braced(QStringLiteral("\\{(same|nothing|none)\\}"),
                                               QRegularExpression::CaseInsensitiveOption);
        // Result words are coloured wherever they stand in the line.
        for (auto match = braced.globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            setFormat(int(found.capturedStart()), int(found.capturedLength()), format(Role::Braced));
        }
        // An option line always holds a '|', so bar is a real position, and the cost piece runs
        // from the first non-blank character up to the first bar.
        const int bar = int(text.indexOf(u'|'));
        const Span cost = trimmedSpan(text, line.start, bar);
        bool percent = false;
        int number = 0;
        if (!WizardResult::readCost(text.mid(cost.start, cost.length), percent, number))
            setFormat(cost.start, cost.length, format(Role::BadCost));
        // Separators are formatted last so they keep their own colour; the loop follows each bar
        // until indexOf gives -1.
        for (int i = bar; i >= 0; i = int(text.indexOf(u'|', i + 1)))
            setFormat(i, 1, format(Role::Separator));
        break;
    }
    case Statement::Other:
        break;
    }
}
