#pragma once

#include <QStackedWidget>

// The panel that holds the character pages, one shown at a time. A stacked widget asks every page for its sizes, and
// measuring a page measures each of its controls' texts; the pages not shown are not needed to show the window.
// Until measureAllPages, the panel's size hints are those of the page shown; from then on, those of all pages, as in
// any stacked widget. The main window measures all pages once it is first drawn, so its size limits are those of all
// its pages before the user can resize it.
class PagePanel : public QStackedWidget {
    Q_OBJECT

public:
    explicit PagePanel(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Every page counts for the size hints from now on; the layouts that hold the panel learn it.
    void measureAllPages();
    bool measuresAllPages() const { return allPages; }

private:
    // The panel's margins around a page's size.
    QSize marginsSize() const;

    bool allPages = false;
};
