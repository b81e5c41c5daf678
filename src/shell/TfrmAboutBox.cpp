#include "shell/TfrmAboutBox.h"

#include "datastore/VersionText.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadialGradient>
#include <QScreen>

namespace {

// The client area of the form; the window is 4 pixels larger and the background sits 2 pixels in from its edge.
constexpr int clientWidth = 458;
constexpr int clientHeight = 457;
constexpr int margin = 2;

} // namespace

TfrmAboutBox::TfrmAboutBox(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmAboutBox"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(clientWidth + 2 * margin, clientHeight + 2 * margin);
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

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setGeometry(131, 310, 200, 16);
    ProgressBar1->hide();

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    OKButton->setGeometry(193, 350, 75, 25);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmAboutBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF background(margin, margin, clientWidth, clientHeight);
    QRadialGradient gradient(background.center(), clientWidth / 2.0);
    gradient.setColorAt(0.0, QColor(0x30, 0x50, 0xA0));
    gradient.setColorAt(1.0, QColor(0x00, 0x00, 0x80));
    painter.fillRect(rect(), QColor(0x00, 0x00, 0x80));
    painter.fillRect(background, gradient);
}
