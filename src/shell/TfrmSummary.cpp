#include "shell/TfrmSummary.h"

#include "model/PointSummary.h"
#include "shell/ColorScheme.h"
#include "shell/TextContrast.h"

#include <QLabel>

namespace {

// The design: six rows of a title shape and a value shape.
constexpr int rowHeight = 19;
constexpr int shapeHeight = 18;
constexpr int titleLeft = 1;
constexpr int titleWidth = 78;
constexpr int valueLeft = 80;
constexpr int valueWidth = 33;

} // namespace

TfrmSummary::TfrmSummary() : SideWindow(QStringLiteral("frmSummary"), QStringLiteral("Summary"), QSize(114, 118)) {
    fitFont({{QStringLiteral("Disadvantages"), titleWidth - 3}, {QStringLiteral("-999"), valueWidth - 3}});
    const struct {
        const char* title;
        const char* valueName;
        QLabel* TfrmSummary::*label;
    } rows[] = {
        {"Attributes", "lblAttributes", &TfrmSummary::lblAttributes},
        {"Advantages", "lblAdvantages", &TfrmSummary::lblAdvantages},
        {"Disadvantages", "lblDisadvantages", &TfrmSummary::lblDisadvantages},
        {"Quirks", "lblQuirks", &TfrmSummary::lblQuirks},
        {"Skills", "lblSkills", &TfrmSummary::lblSkills},
        {"Total:", "lblTotal", &TfrmSummary::lblTotal},
    };
    int top = 1;
    for (const auto& row : rows) {
        // The total row takes the rest of the window.
        const int height = row.label == &TfrmSummary::lblTotal ? this->height() - top - 1 : shapeHeight;
        addShapedLabel(QRect(titleLeft, top, titleWidth, height), QString::fromLatin1(row.title), TitleTag,
                       Qt::AlignLeft);
        this->*row.label = addShapedLabel(QRect(valueLeft, top, valueWidth, height), QStringLiteral("0"), ValueTag,
                                          Qt::AlignRight, QString::fromLatin1(row.valueName));
        top += rowHeight;
    }
    // The scheme colours the shapes and labels; the section colours are set by each ShowSummary after it.
    ColorScheme::current().ApplyColorScheme(*this);
}

void TfrmSummary::ShowSummary(const PointSummary& summary) {
    const std::pair<QLabel*, const QString*> sections[] = {
        {lblAttributes, &summary.Attributes},       {lblSkills, &summary.Skills}, {lblAdvantages, &summary.Advantages},
        {lblDisadvantages, &summary.Disadvantages}, {lblQuirks, &summary.Quirks},
    };
    for (const auto& [label, text] : sections) {
        label->setText(*text);
        ColorPointLabel(label);
    }
    lblTotal->setText(summary.Total);
}

void TfrmSummary::ColorPointLabel(QLabel* label) {
    // The section's colour, made to read on the shape the label lies on, whatever colour the scheme gives it.
    const QColor background = label->parentWidget() ? label->parentWidget()->palette().color(QPalette::Window)
                                                    : label->palette().color(QPalette::Window);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText,
                     TextContrast::readableOn(
                         ColorScheme::toQColor(qint32(PointSummary::SectionColor(label->text()))), background));
    label->setPalette(colours);
}
