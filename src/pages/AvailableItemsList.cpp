/*
 * Shows a page's catalog entries in a sorted, single-selection, drag-only list. setLines fills it,
 * and a private delegate paints each line's tab-separated parts in two font sizes and the list's
 * colours. A double click or Enter calls the buy callback. A drag packs this list's own address
 * and the line's code into one MIME string, which codeOfDrag checks and unpacks on drop.
 */
#include "pages/AvailableItemsList.h"

#include "datastore/text/UDFs.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

const QString AvailableItemsList::MimeType = QStringLiteral("application/x-qiro-available-item");

namespace {

using LineColor = AvailableItemsList::LineColor;

class AvailableItemsDelegate : public QStyledItemDelegate {
public:
    explicit AvailableItemsDelegate(AvailableItemsList& list) : QStyledItemDelegate(&list), list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        // Without a colour source, the palette's own colour is used for each role.
        const auto color = [this](LineColor role, const QColor& fallback) {
            return list.colors ? list.colors(role) : fallback;
        };
        painter->save();
        const QRect rect = option.rect;
        // Selected lines take the highlight; otherwise rows 0, 2, 4 and so on get the shaded
        // background and the others the base colour.
        if (selected)
            painter->fillRect(rect, option.palette.highlight());
        else if (index.row() % 2 == 0)
            painter->fillRect(rect, color(LineColor::ShadedBackground, option.palette.alternateBase().color()));
        else
            painter->fillRect(rect, option.palette.base());

        const QString text = index.data().toString();
        // The text before the first tab is the name; the rest is drawn after it with a 7-pixel
        // gap.
        const QString name = TextBefore(QStringLiteral("\t"), text);
        const QString rest = TextAfter(QStringLiteral("\t"), text);

        QFont font = option.font;
        painter->setFont(font);
        painter->setPen(selected ? option.palette.highlightedText().color()
                                 : color(LineColor::NormalText, option.palette.text().color()));
        painter->drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, name);
        const int nameWidth = QFontMetrics(font).horizontalAdvance(name);

        QFont small = font;
        // Two points smaller but never below 1 point: a 9-point font gives 7, a 2-point font gives
        // 1.
        small.setPointSizeF(std::max(1.0, font.pointSizeF() - 2));
        painter->setFont(small);
        painter->setPen(selected ? color(LineColor::BrightExtraInfo1, option.palette.highlightedText().color())
                                 : color(LineColor::NormalExtraInfo1, option.palette.text().color()));
        // View 1 draws the rest whole. Other views split it at its next tab into detail and
        // category, placing the category 5 pixels past the detail's width in the small font.
        if (list.viewIndex == 1) {
            painter->drawText(rect.adjusted(nameWidth + 7, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, rest);
        } else {
            const QString detail = TextBefore(QStringLiteral("\t"), rest);
            const QString category = TextAfter(QStringLiteral("\t"), rest);
            painter->drawText(rect.adjusted(nameWidth + 7, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, detail);
            const int detailWidth = QFontMetrics(small).horizontalAdvance(detail);
            painter->setPen(selected ? color(LineColor::BrightExtraInfo2, option.palette.highlightedText().color())
                                     : color(LineColor::NormalExtraInfo2, option.palette.text().color()));
            painter->drawText(rect.adjusted(nameWidth + detailWidth + 12, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                              category);
        }
        painter->restore();
    }

private:
    AvailableItemsList& list;
};

} // namespace

AvailableItemsList::AvailableItemsList(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new AvailableItemsDelegate(*this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QListWidget::itemDoubleClicked, this, [this] {
        if (buy)
            buy();
    });
}

void AvailableItemsList::setLines(QList<Line> lines) {
    // The sort is stable, so lines whose texts compare equal without case keep the order they were
    // given in.
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
    });
    // Updates are off while the list is rebuilt, so it repaints once at the end rather than per
    // item.
    setUpdatesEnabled(false);
    clear();
    for (const Line& line : lines) {
        auto* item = new QListWidgetItem(line.text);
        item->setData(Qt::UserRole, line.code);
        addItem(item);
    }
    setUpdatesEnabled(true);
}

bool AvailableItemsList::selectedCode(int& code) const {
    const QListWidgetItem* item = currentItem();
    // A current item that is not selected counts as no selection.
    if (count() == 0 || !item || !item->isSelected())
        return false;
    code = item->data(Qt::UserRole).toInt();
    return true;
}

bool AvailableItemsList::codeOfDrag(const QMimeData* data, int& code) const {
    if (!data || !data->hasFormat(MimeType))
        return false;
    // The data names the list it came from, so a page takes drops of its own list only.
    const QStringList parts = QString::fromLatin1(data->data(MimeType)).split(QLatin1Char(' '));
    // The data must be "<list address> <code>"; any other shape, or another list's address, is
    // refused.
    if (parts.size() != 2 || parts[0] != QString::number(quintptr(this)))
        return false;
    bool ok = false;
    // A code that does not parse leaves 0 in code and returns false.
    code = parts[1].toInt(&ok);
    return ok;
}

void AvailableItemsList::keyPressEvent(QKeyEvent* event) {
    // Enter is consumed here even without a buy callback, so the base list never handles it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (buy)
            buy();
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

QMimeData* AvailableItemsList::mimeData(const QList<QListWidgetItem*>& items) const {
    // Only the first item's code is carried; single selection allows at most one selected item.
    if (items.isEmpty())
        return nullptr;
    auto* data = new QMimeData;
    data->setData(MimeType, QString(QString::number(quintptr(this)) + QLatin1Char(' ') +
                                    QString::number(items.first()->data(Qt::UserRole).toInt()))
                                .toLatin1());
    return data;
}

QStringList AvailableItemsList::mimeTypes() const {
    return {MimeType};
}
