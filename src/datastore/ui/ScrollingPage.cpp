/*
 * Wraps content in a frameless scroll area that stretches it to fit and asks for the content's
 * full size.
 */
#include "datastore/ui/ScrollingPage.h"

#include <QScrollBar>
#include <QStyle>

ScrollingPage::ScrollingPage(const QString& name, QWidget* content, QWidget* parent) : QScrollArea(parent) {
    setObjectName(name);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    if (content)
        setWidget(content);
}

QSize ScrollingPage::sizeHint() const {
    if (!widget())
        return QScrollArea::sizeHint();
    const int frame = 2 * frameWidth();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    // The larger of the content's preferred and minimum sizes, widened by the frame and one scroll
    // bar.
    return widget()->sizeHint().expandedTo(widget()->minimumSizeHint()) + QSize(frame + scrollBar, frame);
}
