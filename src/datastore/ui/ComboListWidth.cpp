#include "datastore/ui/ComboListWidth.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QScrollBar>
#include <QStyle>

void ComboListWidth::fitToLines(QComboBox& combo) {
    QAbstractItemView* list = combo.view();
    // The widest line as the list draws it (the style's item margins included), the scroll bar the list shows when it
    // holds more lines than it shows at once, and the list's frame.
    const int lines = list->sizeHintForColumn(0);
    const int scrollBar = combo.count() > combo.maxVisibleItems()
                              ? list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list->verticalScrollBar())
                              : 0;
    list->setMinimumWidth(lines + scrollBar + 2 * list->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 4);
}
