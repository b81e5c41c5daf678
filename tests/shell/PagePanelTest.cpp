#include "shell/PagePanel.h"

#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A page with a label and a fixed-size box, laid out as the character pages are.
QWidget* newPage(const QString& text, QSize box, QSizePolicy::Policy horizontal = QSizePolicy::Preferred) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(text));
    auto* filler = new QWidget;
    filler->setMinimumSize(box);
    layout->addWidget(filler);
    page->setSizePolicy(horizontal, QSizePolicy::Preferred);
    return page;
}

struct Hints {
    QSize hint;
    QSize minimum;
    bool operator==(const Hints&) const = default;
};

Hints hintsOf(const QWidget& w) {
    return {w.sizeHint(), w.minimumSizeHint()};
}

void PrintTo(const Hints& h, std::ostream* os) {
    *os << h.hint.width() << "x" << h.hint.height() << " min " << h.minimum.width() << "x" << h.minimum.height();
}

} // namespace

// With one page, measuring only the shown page gives what a stacked widget gives: its margins, its policies.
TEST(PagePanel, TheShownPageAloneIsMeasuredAsAStackedWidgetMeasuresIt) {
    const struct Case {
        const char* what;
        QMargins margins;
        QSizePolicy::Policy horizontal;
    } cases[] = {
        {"plain", {}, QSizePolicy::Preferred},
        {"margins", {3, 5, 7, 11}, QSizePolicy::Preferred},
        {"width ignored", {2, 2, 2, 2}, QSizePolicy::Ignored},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PagePanel panel;
        panel.setContentsMargins(c.margins);
        panel.addWidget(newPage("Basic Info", {180, 120}, c.horizontal));
        QStackedWidget plain;
        plain.setContentsMargins(c.margins);
        plain.addWidget(newPage("Basic Info", {180, 120}, c.horizontal));

        const Hints shownOnly = hintsOf(panel);
        EXPECT_EQ(shownOnly, hintsOf(plain));
        panel.measureAllPages();
        EXPECT_EQ(hintsOf(panel), shownOnly);
    }
}

// Pages not shown count only from measureAllPages on, and then as in any stacked widget; the layout holding the panel
// learns the new sizes.
TEST(PagePanel, PagesNotShownCountOnceAllAreMeasured) {
    QWidget holder;
    auto* layout = new QVBoxLayout(&holder);
    auto* panel = new PagePanel;
    layout->addWidget(panel);
    QStackedWidget plain;
    for (QStackedWidget* stack : {static_cast<QStackedWidget*>(panel), &plain}) {
        stack->addWidget(newPage("Basic Info", {180, 120}));
        stack->addWidget(newPage("Skills", {640, 90}));
        stack->addWidget(newPage("Notes", {100, 480}));
        stack->setCurrentIndex(0);
    }
    layout->activate();
    const QSize minimumBefore = holder.minimumSizeHint();
    EXPECT_LT(panel->minimumSizeHint().width(), 640);
    EXPECT_LT(panel->minimumSizeHint().height(), 480);
    EXPECT_FALSE(panel->measuresAllPages());

    panel->measureAllPages();
    EXPECT_TRUE(panel->measuresAllPages());
    EXPECT_EQ(hintsOf(*panel), hintsOf(plain));
    EXPECT_GE(panel->minimumSizeHint().width(), 640);
    EXPECT_GE(panel->minimumSizeHint().height(), 480);
    layout->activate();
    EXPECT_GT(holder.minimumSizeHint().width(), minimumBefore.width());
    EXPECT_GT(holder.minimumSizeHint().height(), minimumBefore.height());
}
