/*
 * Narrows QStackedWidget's size hints to the shown page until measureAllPages sets allPages, then
 * hands them back to the base class; the flag is never cleared.
 */
#include "shell/PagePanel.h"

#include <QLayoutItem>

PagePanel::PagePanel(QWidget* parent) : QStackedWidget(parent) {}

// The shown page counts as the stacked layout counts each page: a size its policy ignores is none.
QSize PagePanel::sizeHint() const {
    if (allPages)
        return QStackedWidget::sizeHint();
    ensurePolished();
    QSize size(0, 0);
    if (const QWidget* page = currentWidget()) {
        QSize hint = page->sizeHint();
        // A page 300 by 200 whose width policy is Ignored counts as 0 by 200, plus the margins.
        if (page->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored)
            hint.setWidth(0);
        if (page->sizePolicy().verticalPolicy() == QSizePolicy::Ignored)
            hint.setHeight(0);
        size = size.expandedTo(hint);
    }
    return size + marginsSize();
}

QSize PagePanel::minimumSizeHint() const {
    if (allPages)
        return QStackedWidget::minimumSizeHint();
    ensurePolished();
    QSize size(0, 0);
    if (QWidget* page = currentWidget())
        size = QWidgetItem(page).minimumSize();
    return size + marginsSize();
}

void PagePanel::measureAllPages() {
    if (allPages)
        return;
    allPages = true;
    updateGeometry();
}

QSize PagePanel::marginsSize() const {
    const QMargins margins = contentsMargins();
    return {margins.left() + margins.right(), margins.top() + margins.bottom()};
}
