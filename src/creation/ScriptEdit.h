#pragma once

#include <QPlainTextEdit>

// A plain-text editor for scripts: line numbers in a gutter on the left, a margin line after column 80, tab stops
// every 4 characters, a new line indented as the one before it, no wrapping, both scroll bars always shown, selected
// text white on teal (also while the editor is not focused), and Courier New 13 pixels high (the system's fixed font
// where that is missing).
class ScriptEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    static constexpr int MarginColumn = 80;
    static constexpr int TabWidth = 4;

    explicit ScriptEdit(QWidget* parent = nullptr);

    // The gutter's width for the current number of lines.
    int gutterWidth() const;
    // The x position (in the viewport) of the margin line.
    int marginX() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Gutter;
    void placeGutter();
    void paintGutter(QPaintEvent* event);
    void updateGutter(const QRect& rect, int dy);

    Gutter* gutter = nullptr;
};
