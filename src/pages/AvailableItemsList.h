#pragma once

#include <QColor>
#include <QListWidget>
#include <functional>

// The list of a list page's available catalog entries (lbAvailData): one line per entry, "name", a tab, the detail
// and, in the alphabetical and source views, a tab and "(CATEGORY)"; each line keeps its entry's catalog code. Lines
// stand in name order without regard to case. Painted with the colour scheme's list colours: every other line from
// the first shaded, the name in the list's font, the rest two points smaller in the extra-information colours. A
// double click or Enter buys the selected line; dragging a line carries its code to the page's grid.
class AvailableItemsList : public QListWidget {
    Q_OBJECT

public:
    // The colours a line takes.
    enum class LineColor { NormalText, ShadedBackground, NormalExtraInfo1, BrightExtraInfo1, NormalExtraInfo2,
                           BrightExtraInfo2 };
    using ColorSource = std::function<QColor(LineColor)>;
    // The data format of a dragged line.
    static const QString MimeType;

    explicit AvailableItemsList(QWidget* parent = nullptr);

    // Replaces the lines (text and catalog code of each), in name order.
    struct Line {
        QString text;
        int code = 0;
    };
    void setLines(QList<Line> lines);
    // The selected line's code; false when no line is selected.
    bool selectedCode(int& code) const;
    // The code a drag of this list carries; false for data from anywhere else.
    bool codeOfDrag(const QMimeData* data, int& code) const;

    // The view whose lines are shown (0 alphabetical, 1 by category, 2 by source): the category view has no category
    // text.
    int viewIndex = 1;
    ColorSource colors;
    // Runs on a double click or Enter.
    std::function<void()> buy;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
    QStringList mimeTypes() const override;
};
