/*
 * Builds the about box by hand at fixed pixel positions inside a window clipped to an ellipse,
 * paints its blue radial background, and draws the credits plaque as a pixmap at the label's
 * device pixel ratio. The credits label is watched through an event filter rather than being a
 * button, and a left release on it opens the credits only while OK is visible, so the same widget
 * can serve as the splash. OK accepts the dialog, and closing the box does not end the program.
 */
#include "shell/TfrmAboutBox.h"

#include "datastore/platform/Services.h"
#include "datastore/platform/VersionText.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadialGradient>
#include <QScreen>
#include <algorithm>

namespace {

// The client area of the form; the window is 4 pixels larger and the background sits 2 pixels in from its edge.
constexpr int clientWidth = 458;
constexpr int clientHeight = 457;
constexpr int margin = 2;

// The plaque the credits image shows: "Credits" on a lighter panel with a thin border.
QPixmap creditsPlaque(const QSize& size, qreal ratio, const QFont& font) {
    // The pixmap is sized in device pixels and then told its ratio, so it stays sharp on a dense
    // screen; 100 by 32 at ratio 2 is 200 by 64 pixels.
    QPixmap plaque(size * ratio);
    plaque.setDevicePixelRatio(ratio);
    plaque.fill(Qt::transparent);
    QPainter painter(&plaque);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xC0, 0xC8, 0xE8), 1));
    painter.setBrush(QColor(0x40, 0x60, 0xB0));
    // The half-pixel offset and one pixel less in each size keep the 1-pixel border inside the
    // pixmap and on whole pixels.
    painter.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 6, 6);
    painter.setPen(Qt::white);
    painter.setFont(font);
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, QStringLiteral("Credits"));
    return plaque;
}

} // namespace

QString TfrmAboutBox::CreditsText() {
    // The Qt version comes from the running library at call time, not from the headers the program
    // was built against.
    return QStringLiteral("QIRO is built with these libraries:\r\n\r\n"
                          "Qt %1 (The Qt Company Ltd. and other contributors), under the GNU Lesser General Public "
                          "License, version 3\r\n"
                          "SQLite, in the public domain\r\n"
                          "libzip (Dieter Baron and Thomas Klausner), under the 3-clause BSD License\r\n"
                          "zlib (Jean-loup Gailly and Mark Adler), under the zlib License")
        .arg(QString::fromLatin1(qVersion()));
}

void TfrmAboutBox::imgCreditsClick() {
    Services::information(CreditsText());
}

bool TfrmAboutBox::eventFilter(QObject* watched, QEvent* event) {
    // While the box is the splash (OK hidden) the image takes no clicks.
    if (watched == imgCredits && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !OKButton->isHidden()) {
        imgCreditsClick();
        // Returning true consumes the release, so the label does nothing more with it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

TfrmAboutBox::TfrmAboutBox(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmAboutBox"));
    // Closing the box, even as the last visible window, does not end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    // 462 by 461: the client area plus the 2-pixel margin on each side.
    setFixedSize(clientWidth + 2 * margin, clientHeight + 2 * margin);
    // The mask follows the fixed size so the ellipse fits the final rectangle; outside it the
    // window is neither drawn nor clickable.
    setMask(QRegion(rect(), QRegion::Ellipse));

    auto* title = new QLabel(QStringLiteral("VEXAL\u00AE Character\nQIRO"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setAlignment(Qt::AlignCenter);
    QFont titleFont = title->font();
    titleFont.setPointSize(22);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setStyleSheet(QStringLiteral("color: white"));
    title->setGeometry(60, 120, 342, 100);

    lblVersion = new QLabel(QStringLiteral("Version ") + GetFileVersionText(), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setAlignment(Qt::AlignCenter);
    lblVersion->setStyleSheet(QStringLiteral("color: white"));
    lblVersion->setGeometry(131, 230, 200, 20);

    // The credits image: a small plaque under the version, clicked for the credits.
    imgCredits = new QLabel(this);
    imgCredits->setObjectName(QStringLiteral("imgCredits"));
    imgCredits->setGeometry(181, 262, 100, 32);
    // The plaque takes the label's size and ratio, so the geometry must be set first; the text
    // uses the dialog's font.
    imgCredits->setPixmap(creditsPlaque(imgCredits->size(), imgCredits->devicePixelRatioF(), font()));
    imgCredits->setCursor(Qt::PointingHandCursor);
    imgCredits->setToolTip(QStringLiteral("Credits"));
    imgCredits->installEventFilter(this);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setGeometry(131, 310, 200, 16);
    ProgressBar1->hide();

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    // The design's place, widened about its centre where the style wants a wider button.
    const int okWidth = std::max(75, OKButton->sizeHint().width());
    // With a size hint of 85 the button starts at 193 + (75 - 85) / 2 = 188, keeping its centre at
    // 230.5 as in the design.
    OKButton->setGeometry(193 + (75 - okWidth) / 2, 350, okWidth, std::max(25, OKButton->sizeHint().height()));
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    // Centred on the primary screen's available area; without a screen the box stays where it was
    // placed.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmAboutBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF background(margin, margin, clientWidth, clientHeight);
    QRadialGradient gradient(background.center(), clientWidth / 2.0);
    gradient.setColorAt(0.0, QColor(0x30, 0x50, 0xA0));
    gradient.setColorAt(1.0, QColor(0x00, 0x00, 0x80));
    // The whole rectangle gets the gradient's outer colour first, so the 2-pixel margin matches
    // the gradient's edge; a radius of half the client width reaches that colour at the left and
    // right sides.
    painter.fillRect(rect(), QColor(0x00, 0x00, 0x80));
    painter.fillRect(background, gradient);
}
