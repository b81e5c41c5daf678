/*
 * A QPlainTextEdit for scripts with a child Gutter widget that paints line numbers by calling back
 * into the editor. The gutter's place is reserved with viewport margins and reset whenever the
 * line count or the editor's size changes; updateRequest keeps it in step with scrolling and
 * repaints. The margin line is drawn over the viewport after the normal painting, and Return is
 * handled here so a new line copies the indentation of the one it came from.
 */
#include "creation/ScriptEdit.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QTextBlock>

namespace {

const QColor kTeal(0x00, 0x80, 0x80);

// The pixel size is set after the fallback, so both Courier New and the system's fixed font end up
// 13 pixels high.
QFont scriptFont() {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    if (!font.exactMatch())
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(13);
    return font;
}

} // namespace

class ScriptEdit::Gutter : public QWidget {
public:
    explicit Gutter(ScriptEdit& editor) : QWidget(&editor), editor(editor) { setObjectName(QStringLiteral("gutter")); }
    // The height hint is 0 because placeGutter sets the real geometry.
    QSize sizeHint() const override { return {editor.gutterWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { editor.paintGutter(event); }

private:
    ScriptEdit& editor;
};

ScriptEdit::ScriptEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setFont(scriptFont());
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabStopDistance(TabWidth * fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    QPalette colours = palette();
    // Setting both the Active and the Inactive groups keeps the selection teal after focus leaves;
    // the Disabled group keeps the style's colours.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Highlight, kTeal);
        colours.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    setPalette(colours);

    gutter = new Gutter(*this);
    connect(this, &QPlainTextEdit::blockCountChanged, this, &ScriptEdit::placeGutter);
    connect(this, &QPlainTextEdit::updateRequest, this, &ScriptEdit::updateGutter);
    // Called once here because blockCountChanged only fires on a later change.
    placeGutter();
}

void ScriptEdit::placeGutter() {
    setViewportMargins(gutterWidth(), 0, 0, 0);
    const QRect area = contentsRect();
    gutter->setGeometry(area.left(), area.top(), gutterWidth(), area.height());
}

int ScriptEdit::gutterWidth() const {
    // Room for at least two digits: fewer than 100 lines get two digit widths, 1234 lines get
    // four. With a '9' 8 pixels wide that is 8 + 8 * 4 = 40.
    const int digits = int(QString::number(qMax(1, blockCount())).size());
    return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * qMax(2, digits);
}

int ScriptEdit::marginX() const {
    // contentOffset().x() goes negative when scrolled sideways, so the line moves with the text;
    // with 8-pixel digits it sits 640 pixels past the document margin.
    return int(contentOffset().x() + document()->documentMargin()) +
           fontMetrics().horizontalAdvance(QLatin1Char('9')) * MarginColumn;
}

void ScriptEdit::keyPressEvent(QKeyEvent* event) {
    // Shift+Return too: a script line break is always a new line, never a soft break inside one.
    const bool newLine = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                         !(event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier));
    if (!newLine) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    // The new line starts with the blanks that start the line it was broken from.
    const QString line = textCursor().block().text();
    qsizetype blanks = 0;
    while (blanks < line.size() && (line.at(blanks) == u' ' || line.at(blanks) == u'\t'))
        ++blanks;
    const qsizetype column = textCursor().positionInBlock();
    // Only the blanks before the cursor are copied: with "    foo" and the cursor at column 2, two
    // blanks are inserted and the other two move down with "foo", so the new line still starts "
    // foo".
    textCursor().insertText(QStringLiteral("\n") + line.left(qMin(blanks, column)));
    ensureCursorVisible();
}

void ScriptEdit::paintEvent(QPaintEvent* event) {
    // The base painting comes first so the margin line is drawn over the text.
    QPlainTextEdit::paintEvent(event);
    QPainter painter(viewport());
    painter.setPen(QColor(0xC0, 0xC0, 0xC0));
    const int x = marginX();
    painter.drawLine(x, 0, x, viewport()->height());
}

void ScriptEdit::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    placeGutter();
}

void ScriptEdit::updateGutter(const QRect& rect, int dy) {
    // A scroll moves the already painted numbers by dy pixels; otherwise only the strip beside the
    // changed area is repainted.
    if (dy != 0)
        gutter->scroll(0, dy);
    else
        gutter->update(0, rect.y(), gutter->width(), rect.height());
}

void ScriptEdit::paintGutter(QPaintEvent* event) {
    QPainter painter(gutter);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.setFont(font());
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    const int lineHeight = fontMetrics().height();
    // The walk stops once a block starts below the area being repainted; blocks ending above it
    // are passed over without drawing.
    while (block.isValid() && top <= event->rect().bottom()) {
        const int height = qRound(blockBoundingRect(block).height());
        if (block.isVisible() && top + height >= event->rect().top())
            painter.drawText(0, top, gutter->width() - 4, lineHeight, Qt::AlignRight,
                             QString::number(block.blockNumber() + 1));
        top += height;
        block = block.next();
    }
}
