#pragma once

#include <QDialog>
#include <QList>
#include <QPicture>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QToolButton;

// "Print Preview": the sheet's pages, one at a time, at the page's size, fitted to the window's height or to its
// width. Print and Save run what the print dialog hands over (the chosen side printed, or saved as page files, drawn
// afresh from the current character). The window keeps its placement under "frmGraphicsPreview".
class TfrmGraphicsPreview : public QDialog {
    Q_OBJECT

public:
    // The size of every page, in pixels.
    static constexpr int pageWidth = 860;
    static constexpr int pageHeight = 1050;
    enum class Zoom { Page, Width, Actual };

    explicit TfrmGraphicsPreview(QWidget* parent = nullptr);
    ~TfrmGraphicsPreview() override;

    // The pages shown; the first one is shown at once.
    void OpenPages(const QList<QPicture>& pages);
    void SetPageCount(int count);
    // The current page at the zoom of the button down, and "Page <n> of <count>".
    void ShowPage();
    void ApplyZoom();
    int CurrentPage() const { return currentPage; }
    int PageCount() const { return pageCount; }

    // The size the page takes in a client area of that size: the page's height less 10 pixels fitted to the height,
    // the width less 12 fitted to the width, or the page's own size; the other side in proportion, rounded down.
    static QSize ZoomedSize(Zoom zoom, QSize client);

    // What Print and Save run.
    std::function<void()> printSheet;
    std::function<void()> saveSheet;

    QScrollArea* ScrollBox1 = nullptr;
    QWidget* Image1 = nullptr;
    QPushButton* bbPrint = nullptr;
    QPushButton* bbSave = nullptr;
    QPushButton* btnPrevPage = nullptr;
    QPushButton* btnNextPage = nullptr;
    QLabel* lblPage = nullptr;
    QToolButton* sbZoomPage = nullptr;
    QToolButton* sbZoomWidth = nullptr;
    QToolButton* sbZoom100 = nullptr;
    QPushButton* bbClose = nullptr;
    // The hidden "&Action" menu: its items answer their keys.
    QMenu* Action1 = nullptr;
    QAction* MoveDown1 = nullptr;
    QAction* MoveUp1 = nullptr;
    QAction* PrevPage1 = nullptr;
    QAction* NextPage1 = nullptr;
    QAction* ZoomToPage1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Zoom zoom() const;
    void nextPage();
    void prevPage();
    void scrollBy(int steps);

    QList<QPicture> pages;
    int pageCount = 1;
    int currentPage = 1;
};
