/*
 * Lays out the additional-information side window at fixed positions: speed and move captions over
 * their values, an encumbrance caption, and five encumbrance rows whose tops come from
 * SelectedTop. A framed box one row high sits above the rows; ShowValues moves it to the
 * character's encumbrance level while filling each value label from the TPC. Labels are made
 * through the SideWindow helpers, and the colour scheme is applied only once all of them, the
 * frame included, exist.
 */
#include "shell/TfrmAdditionalInfo.h"

#include "datastore/text/UDFs.h"
#include "model/TPC.h"
#include "shell/ColorScheme.h"

#include <QFrame>
#include <QLabel>

namespace {

// The design: speed and move side by side over their values, the caption, then five encumbrance rows of 18 pixels
// from top 59.
constexpr int firstRowTop = 59;
constexpr int encumbranceRowHeight = 18;
constexpr int encumbranceRows = 5;
constexpr int selectedTag = 100;
constexpr int selectedPen = 2;

} // namespace

int TfrmAdditionalInfo::SelectedTop(int encumbranceLevel) {
    // Levels outside 0 to 4 are clamped, so -1 marks row 0 and 7 marks row 4; level 2 gives 59 + 2
    // * 18 = 95.
    const int row = qBound(0, encumbranceLevel, encumbranceRows - 1);
    return firstRowTop + row * encumbranceRowHeight;
}

TfrmAdditionalInfo::TfrmAdditionalInfo()
    : SideWindow(QStringLiteral("frmAdditionalInfo"), QStringLiteral("Additional Info"), QSize(114, 154)) {
    fitFont({{QStringLiteral("Basic Speed"), 66}, {QStringLiteral("Encumbrance:"), 108}});

    addShapedLabel(QRect(1, 1, 70, 18), QStringLiteral("Basic Speed"), TitleTag, Qt::AlignHCenter);
    addShapedLabel(QRect(72, 1, 41, 18), QStringLiteral("Move"), TitleTag, Qt::AlignHCenter);
    dbeBasicSpeed = addShapedLabel(QRect(1, 20, 70, 18), QStringLiteral("0"), ValueTag, Qt::AlignRight,
                                   QStringLiteral("dbeBasicSpeed"));
    dbeMove =
        addShapedLabel(QRect(72, 20, 41, 18), QStringLiteral("0"), ValueTag, Qt::AlignRight, QStringLiteral("dbeMove"));
    addShapedLabel(QRect(1, 39, 112, 18), QStringLiteral("Encumbrance:"), TitleTag, Qt::AlignLeft);

    const struct {
        const char* title;
        const char* valueName;
        // A pointer to member, so the loop can store each value label it creates into that row's
        // own field.
        QLabel* TfrmAdditionalInfo::*label;
    } rows[encumbranceRows] = {
        {"None:", "dbeEncNone", &TfrmAdditionalInfo::dbeEncNone},
        {"Light:", "dbeEncLight", &TfrmAdditionalInfo::dbeEncLight},
        {"Med:", "dbeEncMed", &TfrmAdditionalInfo::dbeEncMed},
        {"Hvy:", "dbeEncHvy", &TfrmAdditionalInfo::dbeEncHvy},
        {"X Hvy:", "dbeEncXHvy", &TfrmAdditionalInfo::dbeEncXHvy},
    };
    for (int i = 0; i < encumbranceRows; ++i) {
        // Each row's labels are inset by the frame's pen at top and bottom: row 0 sits at 61 with
        // height 14, so the frame drawn over the row does not cover the text.
        const int top = SelectedTop(i) + selectedPen;
        const int height = encumbranceRowHeight - 2 * selectedPen;
        addShapedLabel(QRect(4, top, 52, height), QString::fromLatin1(rows[i].title), TitleTag, Qt::AlignLeft);
        this->*rows[i].label = addShapedLabel(QRect(58, top, 52, height), QStringLiteral("0"), ValueTag, Qt::AlignRight,
                                              QString::fromLatin1(rows[i].valueName));
    }

    // A transparent frame with a two-pixel pen, above the rows.
    shpSelected = new QFrame(this);
    shpSelected->setObjectName(QStringLiteral("shpSelected"));
    // Tagged so that ApplyColorScheme can tell the frame apart from the title and value labels.
    shpSelected->setProperty(SchemeTagProperty, selectedTag);
    shpSelected->setFrameShape(QFrame::Box);
    shpSelected->setFrameShadow(QFrame::Plain);
    shpSelected->setLineWidth(selectedPen);
    // Clicks pass through the frame to the row beneath it.
    shpSelected->setAttribute(Qt::WA_TransparentForMouseEvents);
    shpSelected->setGeometry(1, SelectedTop(0), 112, encumbranceRowHeight);
    // Raised so it is drawn over the row labels created before it.
    shpSelected->raise();
    ColorScheme::current().ApplyColorScheme(*this);
}

void TfrmAdditionalInfo::ShowValues(TPC& pc) {
    // Only the frame's top changes; its left edge stays at 1.
    shpSelected->move(shpSelected->x(), SelectedTop(pc.EncumbranceLevel()));
    dbeBasicSpeed->setText(FloatToText(pc.Speed()));
    dbeMove->setText(QString::number(pc.Move()));
    // One threshold per row, in the same order as the labels from None to X Hvy.
    const std::array<qint16, 5> limits = pc.EncumbranceThresholds();
    QLabel* const values[] = {dbeEncNone, dbeEncLight, dbeEncMed, dbeEncHvy, dbeEncXHvy};
    for (int i = 0; i < encumbranceRows; ++i)
        values[i]->setText(QString::number(limits[size_t(i)]));
}
