/*
 * Draws list entries as two columns split at the first tab, and reports sizes wide enough for the
 * second column. paint and sizeHint both read the column offset that fitColumn stores, so
 * fitColumn has to run first. Until then the offset is 0 and the second part starts at the text's
 * left edge. paint lets the style draw the item's background, selection and focus with the text
 * removed, then draws the text itself inside the style's text rectangle, eliding each part that
 * does not fit.
 */
#include "creation/TabbedListDelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace {

// Room between the columns, in pixels.
constexpr int columnGap = 8;

} // namespace

TabbedListDelegate::TabbedListDelegate(int tabStopDialogUnits, QObject* parent)
    : QStyledItemDelegate(parent), tabStopUnits(tabStopDialogUnits) {}

void TabbedListDelegate::fitColumn(const QStringList& texts, const QFont& font) {
    const QFontMetrics metrics(font);
    // Each dialog unit is a quarter of the average character width, so 16 units at an average
    // width of 7 pixels give 16*7/4 = 28 pixels. The stop is at least 1 so the rounding below
    // never divides by zero.
    const int stop = std::max(1, tabStopUnits * metrics.averageCharWidth() / 4);
    int widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text.section(u'\t', 0, 0)));
    // Rounds the widest first part plus the gap up to a multiple of the stop: widest 50, gap 8 and
    // stop 28 give (50+8+27)/28*28 = 84. The result is never less than one stop, even for an empty
    // list.
    columnX = std::max(stop, (widest + columnGap + stop - 1) / stop * stop);
}

void TabbedListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem look = option;
    initStyleOption(&look, index);
    const QString text = look.text;
    // Cleared so the style draws the frame, background and focus but not the unsplit text, which
    // is drawn below.
    look.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &look, painter, widget);

    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &look, widget);
    // Selected rows use the highlighted text color, and disabled rows use the disabled group,
    // matching what the style would have used.
    const QPalette::ColorRole role =
        (look.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    const QPalette::ColorGroup group = (look.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    // Keeps the font and pen changes from reaching whatever the view paints next with this
    // painter.
    painter->save();
    painter->setFont(look.font);
    painter->setPen(look.palette.color(group, role));
    const int tab = text.indexOf(u'\t');
    // Insets the text on both sides by the style's horizontal focus frame margin plus one pixel.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect inner = area.adjusted(margin, 0, -margin, 0);
    const QFontMetrics metrics(look.font);
    if (tab < 0) {
        painter->drawText(inner, Qt::AlignLeft | Qt::AlignVCenter,
                          metrics.elidedText(text, Qt::ElideRight, inner.width()));
    } else {
        QRect first = inner;
        // The first part ends one gap before the column and never past the text area; with a
        // column of 84 and a gap of 8 its right edge is 76 pixels in.
        first.setRight(std::min(inner.right(), inner.left() + columnX - columnGap));
        painter->drawText(first, Qt::AlignLeft | Qt::AlignVCenter,
                          metrics.elidedText(text.left(tab), Qt::ElideRight, first.width()));
        QRect second = inner;
        second.setLeft(inner.left() + columnX);
        painter->drawText(second, Qt::AlignLeft | Qt::AlignVCenter,
                          metrics.elidedText(text.mid(tab + 1), Qt::ElideRight, second.width()));
    }
    painter->restore();
}

QSize TabbedListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QString text = index.data(Qt::DisplayRole).toString();
    const int tab = text.indexOf(u'\t');
    // Only ever widens the default hint, to the column plus the second part's width, so a view can
    // scroll to the whole second column.
    if (tab >= 0)
        size.setWidth(std::max(size.width(), columnX + QFontMetrics(option.font).horizontalAdvance(text.mid(tab + 1))));
    return size;
}
