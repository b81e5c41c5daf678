/*
 * Lets the user tick the hit locations a cover applies to, laid over a drawing of a body, and
 * converts between the ticks and a comma-separated covers text. kBoxes ties each check box member
 * to its caption, tooltip, the text it writes, the range of location numbers it stands for and its
 * place on the drawing. The constructor, boxes, SetCovers and GetCovers all walk that one table.
 * SetCovers ticks each box that an item of the text covers; GetCovers writes the ticked boxes'
 * items in table order.
 */
#include "catalogs/TfrmBodyParts.h"

#include "datastore/text/Clipper.h"
#include "datastore/text/ConversionError.h"
#include "datastore/text/NumberReading.h"
#include "shell/ColorScheme.h"
#include "shell/TfrmHelp.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSvgWidget>
#include <QVBoxLayout>
#include <array>

namespace {

// A plain figure seen from the front (its left arm and leg on the viewer's right), drawn for this dialog.
const char kBodyPicture[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="440" viewBox="0 0 300 440">
  <rect width="300" height="440" fill="#f4f1ea"/>
  <g fill="#d9c3a5" stroke="#6b5640" stroke-width="2" stroke-linejoin="round">
    <ellipse cx="150" cy="48" rx="27" ry="32"/>
    <rect x="139" y="76" width="22" height="16"/>
    <path d="M104 92 H196 Q206 94 206 106 L196 236 H104 L94 106 Q94 94 104 92 Z"/>
    <path d="M94 100 Q80 104 78 118 L64 226 H84 L98 124 Z"/>
    <path d="M206 100 Q220 104 222 118 L236 226 H216 L202 124 Z"/>
    <ellipse cx="73" cy="244" rx="13" ry="18"/>
    <ellipse cx="227" cy="244" rx="13" ry="18"/>
    <path d="M106 236 H148 L144 384 H116 Z"/>
    <path d="M152 236 H194 L184 384 H156 Z"/>
    <path d="M114 384 H146 L150 410 H96 Q98 392 114 384 Z"/>
    <path d="M154 384 H186 Q202 392 204 410 H150 Z"/>
  </g>
  <g fill="none" stroke="#6b5640" stroke-width="1.5">
    <path d="M140 40 h6 M154 40 h6"/>
    <path d="M142 62 Q150 68 158 62"/>
    <path d="M112 170 H188"/>
    <path d="M108 212 H192"/>
  </g>
  <path d="M150 120 c-14 -12 -30 4 -14 18 l14 12 l14 -12 c16 -14 0 -30 -14 -18 z" fill="#c98b7a" stroke="#6b5640"
        stroke-width="1.5"/>
</svg>
)";

// One check box: a member pointer naming the TfrmBodyParts field that receives the box, its
// caption and tooltip, the item it writes to the covers text, the inclusive location range it
// stands for, and its position in pixels on the drawing.
struct BoxPlace {
    QCheckBox* TfrmBodyParts::*box;
    const char* name;
    const char* caption;
    const char* hint;
    const char* item;
    int from;
    int to;
    int x;
    int y;
};

// This order is the order of boxes() and of the items GetCovers writes.
constexpr std::array<BoxPlace, 12> kBoxes{{
    {&TfrmBodyParts::chk3_4, "chk3_4", "3 - 4", "Head", "3-4", 3, 4, 186, 14},
    {&TfrmBodyParts::chk5, "chk5", "5", "Face", "5", 5, 5, 134, 44},
    {&TfrmBodyParts::chk6, "chk6", "6", "Left Arm", "6", 6, 6, 232, 150},
    {&TfrmBodyParts::chk7, "chk7", "7", "Hands", "7", 7, 7, 244, 236},
    {&TfrmBodyParts::chk8, "chk8", "8", "Right Arm", "8", 8, 8, 22, 150},
    {&TfrmBodyParts::chk9, "chk9", "9", "Chest", "9", 9, 9, 114, 100},
    {&TfrmBodyParts::chk10, "chk10", "10", "Abdomen", "10", 10, 10, 128, 178},
    {&TfrmBodyParts::chk11, "chk11", "11", "Groin", "11", 11, 11, 128, 214},
    {&TfrmBodyParts::chk12, "chk12", "12", "Right Leg", "12", 12, 12, 56, 300},
    {&TfrmBodyParts::chk13_14, "chk13_14", "13-14", "Left Leg", "13-14", 13, 14, 200, 300},
    {&TfrmBodyParts::chk15_16, "chk15_16", "15-16", "Feet", "15-16", 15, 16, 200, 400},
    {&TfrmBodyParts::chk17_18, "chk17_18", "17-18", "Vitals", "17-18", 17, 18, 170, 126},
}};

} // namespace

TfrmBodyParts::TfrmBodyParts(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmBodyParts"));
    setWindowTitle(QStringLiteral("Body Parts"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* layout = new QVBoxLayout(this);
    imgBody = new QSvgWidget(this);
    imgBody->setObjectName(QStringLiteral("imgBody"));
    imgBody->load(QByteArray(kBodyPicture));
    imgBody->setFixedSize(300, 440);
    layout->addWidget(imgBody, 0, Qt::AlignHCenter);

    for (const BoxPlace& place : kBoxes) {
        // Parented to the drawing, so x and y are measured from its top-left corner.
        auto* box = new QCheckBox(QString::fromUtf8(place.caption), imgBody);
        box->setObjectName(QString::fromLatin1(place.name));
        box->setToolTip(QString::fromUtf8(place.hint));
        // A light backing keeps the caption readable over the drawing.
        box->setAutoFillBackground(true);
        QPalette palette = box->palette();
        palette.setColor(QPalette::Window, QColor(255, 255, 255, 210));
        palette.setColor(QPalette::WindowText, Qt::black);
        box->setPalette(palette);
        box->adjustSize();
        box->move(place.x, place.y);
        // The member pointer stores the new box in its named field, for example chk5 for the Face
        // entry.
        this->*place.box = box;
    }

    auto* buttons = new QHBoxLayout;
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnHelp = new QPushButton(QStringLiteral("&Help"), this);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnHelp);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnHelp, &QPushButton::clicked, this, [this] { TfrmHelp::ShowWindowHelp(*this); });
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ColorScheme::current().ApplyColorScheme(*this);
}

QList<QCheckBox*> TfrmBodyParts::boxes() const {
    QList<QCheckBox*> list;
    for (const BoxPlace& place : kBoxes)
        list << this->*place.box;
    return list;
}

CoverItem TfrmBodyParts::ExpandCoverRange(const QString& piece) {
    const QList<CoverItem> items = CoversText::Items(piece);
    // A piece with no items gives a default-constructed item.
    if (items.isEmpty())
        return {};
    const CoverItem& item = items.front();
    // Only an invalid range throws; any other item, valid or not, is returned as it is.
    if (item.isRange && !item.valid) {
        // The conversion error names the end that is not a whole number.
        const qsizetype dash = item.text.indexOf(u'-');
        const QString first = Trim(item.text.left(dash));
        int number = 0;
        // For "x-4" the first end does not read, so the error names "x"; for "3-y" it names "y".
        const bool firstRead = !first.isEmpty() && ReadInteger(first, number);
        throw ConversionError::invalidInteger(firstRead ? Trim(item.text.mid(dash + 1)) : first);
    }
    return item;
}

void TfrmBodyParts::AppendCoverItem(QString& covers, const QString& item) {
    // The separator goes only between items: "5" then "7" gives "5, 7".
    if (!covers.isEmpty())
        covers += QStringLiteral(", ");
    covers += item;
}

void TfrmBodyParts::SetCovers(const QString& covers) {
    QList<CoverItem> items;
    // Every piece is parsed before any box changes, so one bad range throws and leaves all ticks
    // as they were.
    for (const QString& piece : covers.split(u','))
        items << ExpandCoverRange(piece);
    for (const BoxPlace& place : kBoxes) {
        bool ticked = false;
        // covers is asked with the box's whole range, such as 13 to 14 for the Left Leg box.
        for (const CoverItem& item : items)
            ticked = ticked || item.covers(place.from, place.to);
        (this->*place.box)->setChecked(ticked);
    }
}

QString TfrmBodyParts::GetCovers() const {
    // An empty string when nothing is ticked; ranges are written as the table's item text, such as
    // "13-14".
    QString covers;
    for (const BoxPlace& place : kBoxes)
        if ((this->*place.box)->isChecked())
            AppendCoverItem(covers, QString::fromLatin1(place.item));
    return covers;
}
