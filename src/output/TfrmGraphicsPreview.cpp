/*
 * A preview dialog that shows one recorded QPicture page at a time, scaled by one of three zoom
 * modes. OpenPages stores the pictures and SetPageCount the number of pages. ShowPage passes the
 * current picture to the PageImage inside the scroll area, sizes it through ApplyZoom and
 * ZoomedSize, and updates the page label. Page buttons, hidden-menu shortcuts, zoom buttons and
 * resizes all end in ShowPage. Print and Save run the printSheet and saveSheet callbacks when they
 * are set, and the window placement is restored on construction and saved on destruction.
 */
#include "output/TfrmGraphicsPreview.h"

#include "datastore/platform/AppPaths.h"
#include "datastore/ui/FormPlacement.h"

#include <QAction>
#include <QButtonGroup>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The same section name is used for both restoring and saving, so a placement saved on close is
// the one read back next time.
const QString placementSection = QStringLiteral("frmGraphicsPreview");

// The current page drawn white and scaled to the widget's size.
class PageImage : public QWidget {
public:
    explicit PageImage(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("Image1")); }
    // Only the pointer is kept; OpenPages replaces the list and calls ShowPage at once, so the
    // pointer is renewed before the next paint.
    void setPage(const QPicture* value) {
        page = value;
        update();
    }

protected:
    // The white fill comes first, so a missing page shows as a blank sheet.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (!page)
            return;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // This maps the page's design size onto the widget, so the picture fills it under every
        // zoom; a widget half as wide as pageWidth draws the page at half scale.
        painter.scale(double(width()) / TfrmGraphicsPreview::pageWidth,
                      double(height()) / TfrmGraphicsPreview::pageHeight);
        painter.drawPicture(0, 0, *page);
    }

private:
    const QPicture* page = nullptr;
};

// Checkable buttons, made mutually exclusive by the button group, from which zoom() reads the
// mode.
QToolButton* zoomButton(QWidget* parent, const char* name, const QString& text, const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(hint);
    button->setCheckable(true);
    button->setAutoRaise(false);
    return button;
}

} // namespace

TfrmGraphicsPreview::TfrmGraphicsPreview(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmGraphicsPreview"));
    setWindowTitle(QStringLiteral("Print Preview"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setBackgroundRole(QPalette::Base);
    QPalette white = ScrollBox1->palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Window, Qt::white);
    ScrollBox1->setPalette(white);
    ScrollBox1->setAutoFillBackground(true);
    // The image keeps the size ApplyZoom gives it, and the area scrolls whenever the image is
    // larger than the viewport.
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1 = new PageImage(ScrollBox1);
    // The page starts at actual size, matching the initially checked 100 % button.
    Image1->resize(pageWidth, pageHeight);
    ScrollBox1->setWidget(Image1);
    layout->addWidget(ScrollBox1, 1);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* bottom = new QHBoxLayout(panel);
    bottom->setContentsMargins(3, 3, 3, 3);
    auto button = [panel](const char* name, const QString& caption) {
        auto* created = new QPushButton(caption, panel);
        created->setObjectName(QString::fromLatin1(name));
        // With autoDefault off, a focused button does not become the dialog's default button.
        created->setAutoDefault(false);
        return created;
    };
    bbPrint = button("bbPrint", QStringLiteral("&Print"));
    bbSave = button("bbSave", QStringLiteral("&Save"));
    btnPrevPage = button("btnPrevPage", QStringLiteral("Prev. Page"));
    btnNextPage = button("btnNextPage", QStringLiteral("Next Page"));
    lblPage = new QLabel(panel);
    lblPage->setObjectName(QStringLiteral("lblPage"));
    // The label is wide enough for three-digit pages plus 8 pixels, so the buttons after it do not
    // shift as the numbers change.
    lblPage->setMinimumWidth(lblPage->fontMetrics().horizontalAdvance(QStringLiteral("Page 888 of 888")) + 8);
    sbZoomPage = zoomButton(panel, "sbZoomPage", QStringLiteral("Page"), QStringLiteral("Zoom to Page"));
    sbZoomWidth = zoomButton(panel, "sbZoomWidth", QStringLiteral("Width"), QStringLiteral("Zoom to Width"));
    sbZoom100 = zoomButton(panel, "sbZoom100", QStringLiteral("100 %"), QStringLiteral("Actual Size"));
    auto* zooms = new QButtonGroup(this);
    zooms->setExclusive(true);
    for (QToolButton* zoomed : {sbZoomPage, sbZoomWidth, sbZoom100})
        zooms->addButton(zoomed);
    sbZoom100->setChecked(true);
    bbClose = button("bbClose", QStringLiteral("&Close"));
    for (QWidget* widget : std::initializer_list<QWidget*>{bbPrint, bbSave, btnPrevPage, btnNextPage, lblPage,
                                                           sbZoomPage, sbZoomWidth, sbZoom100})
        bottom->addWidget(widget);
    bottom->addStretch(1);
    bottom->addWidget(bbClose);
    layout->addWidget(panel);

    // The hidden menu: never shown, its items answer their keys anywhere in the window.
    Action1 = new QMenu(QStringLiteral("&Action"), this);
    Action1->setObjectName(QStringLiteral("Action1"));
    auto item = [this](const char* name, const QString& caption, const QKeySequence& key) {
        auto* action = Action1->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        // Adding each action to the dialog as well is what makes its key work, since the menu is
        // never shown.
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        return action;
    };
    MoveDown1 = item("MoveDown1", QStringLiteral("&Move Down"), QKeySequence(Qt::Key_Down));
    MoveUp1 = item("MoveUp1", QStringLiteral("Move &Up"), QKeySequence(Qt::Key_Up));
    PrevPage1 = item("PrevPage1", QStringLiteral("&PrevPage"), QKeySequence(Qt::Key_PageUp));
    NextPage1 = item("NextPage1", QStringLiteral("&Next Page"), QKeySequence(Qt::Key_PageDown));
    ZoomToPage1 = item("ZoomToPage1", QStringLiteral("Zoom to Page"), QKeySequence());

    connect(btnNextPage, &QPushButton::clicked, this, &TfrmGraphicsPreview::nextPage);
    connect(NextPage1, &QAction::triggered, this, &TfrmGraphicsPreview::nextPage);
    connect(btnPrevPage, &QPushButton::clicked, this, &TfrmGraphicsPreview::prevPage);
    connect(PrevPage1, &QAction::triggered, this, &TfrmGraphicsPreview::prevPage);
    connect(MoveDown1, &QAction::triggered, this, [this] { scrollBy(1); });
    connect(MoveUp1, &QAction::triggered, this, [this] { scrollBy(-1); });
    // setChecked emits no clicked signal, so ShowPage has to be called here directly.
    connect(ZoomToPage1, &QAction::triggered, this, [this] {
        sbZoomPage->setChecked(true);
        ShowPage();
    });
    for (QToolButton* zoomed : {sbZoomPage, sbZoomWidth, sbZoom100})
        connect(zoomed, &QToolButton::clicked, this, &TfrmGraphicsPreview::ShowPage);
    connect(bbPrint, &QPushButton::clicked, this, [this] {
        if (printSheet)
            printSheet();
    });
    connect(bbSave, &QPushButton::clicked, this, [this] {
        if (saveSheet)
            saveSheet();
    });
    // Closes the dialog with result 1.
    connect(bbClose, &QPushButton::clicked, this, [this] { done(1); });

    // Centred on the screen, then where it was last.
    resize(pageWidth / 2 + 120, pageHeight * 2 / 3);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        CentreFrame(this, screen->availableGeometry());
    // The saved placement is restored after centring, so it wins whenever one exists.
    RestoreFormPlacementSection(IniBasePath, this, placementSection);
}

TfrmGraphicsPreview::~TfrmGraphicsPreview() {
    SaveFormPlacementSection(IniBasePath, this, placementSection);
}

// Returns to the first page but leaves pageCount unchanged; pages beyond the list's size show
// blank.
void TfrmGraphicsPreview::OpenPages(const QList<QPicture>& value) {
    pages = value;
    currentPage = 1;
    ShowPage();
}

void TfrmGraphicsPreview::SetPageCount(int count) {
    // Counts below 1 become 1 and the current page is pulled back inside the range, e.g. count 0
    // moves page 3 to page 1.
    pageCount = std::max(1, count);
    currentPage = std::min(currentPage, pageCount);
    ShowPage();
}

void TfrmGraphicsPreview::ShowPage() {
    const int index = currentPage - 1;
    // An out-of-range index passes null, which PageImage draws as a white page.
    static_cast<PageImage*>(Image1)->setPage(index >= 0 && index < pages.size() ? &pages.at(index) : nullptr);
    ApplyZoom();
    lblPage->setText(QStringLiteral("Page ") + QString::number(currentPage) + QStringLiteral(" of ") +
                     QString::number(pageCount));
}

// When no button is checked, the mode falls back to Actual.
TfrmGraphicsPreview::Zoom TfrmGraphicsPreview::zoom() const {
    if (sbZoomPage->isChecked())
        return Zoom::Page;
    if (sbZoomWidth->isChecked())
        return Zoom::Width;
    return Zoom::Actual;
}

// Page fits the height less 10 pixels and Width fits the width less 12, keeping the page's aspect
// ratio in integer arithmetic; max keeps both sizes at least 1 in a tiny window.
QSize TfrmGraphicsPreview::ZoomedSize(Zoom zoom, QSize client) {
    switch (zoom) {
    case Zoom::Page: {
        const int height = std::max(1, client.height() - 10);
        return {pageWidth * height / pageHeight, height};
    }
    case Zoom::Width: {
        const int width = std::max(1, client.width() - 12);
        return {width, pageHeight * width / pageWidth};
    }
    case Zoom::Actual:
        break;
    }
    return {pageWidth, pageHeight};
}

void TfrmGraphicsPreview::ApplyZoom() {
    // The image goes back to the top-left before resizing, so a smaller page is not left offset.
    Image1->move(0, 0);
    Image1->resize(ZoomedSize(zoom(), ScrollBox1->viewport()->size()));
}

void TfrmGraphicsPreview::nextPage() {
    if (currentPage < pageCount)
        ++currentPage;
    ShowPage();
}

void TfrmGraphicsPreview::prevPage() {
    if (currentPage > 1)
        --currentPage;
    ShowPage();
}

void TfrmGraphicsPreview::scrollBy(int steps) {
    QScrollBar* bar = ScrollBox1->verticalScrollBar();
    // One step is the scroll bar's single step; a negative count scrolls up.
    bar->setValue(bar->value() + steps * bar->singleStep());
}

void TfrmGraphicsPreview::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Page and Width sizes depend on the viewport, so each resize re-applies the zoom.
    ShowPage();
}
