/*
 * Lets the user write a subject and a message and hands them to the desktop's mail program as a
 * mailto link. SendClick builds the link with MailUrl from the two fields and closes the form only
 * after QDesktopServices accepted it. Otherwise an error is shown and the text is kept. The event
 * filter installed on the message box selects its text on focus, so the placeholder can be typed
 * over.
 */
#include "shell/TfrmMailSupport.h"

#include "datastore/platform/Services.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

const QString TfrmMailSupport::SupportAddress = QStringLiteral("support@qiro.example");
const QString TfrmMailSupport::SubjectPrefix = QStringLiteral("QIRO SUPPORT - ");

TfrmMailSupport::TfrmMailSupport(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMailSupport"));
    setWindowTitle(QStringLiteral("E-mail support"));
    // The form is freed on close, and it starts above other windows to match the Stay on Top box,
    // which is checked below.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);

    auto* subjectLabel = new QLabel(QStringLiteral("Subject: QIRO SUPPORT -"), this);
    subjectLabel->setObjectName(QStringLiteral("lblSubject"));
    edSubject = new QLineEdit(QStringLiteral("<subject>"), this);
    edSubject->setObjectName(QStringLiteral("edSubject"));
    memoContent = new QPlainTextEdit(QStringLiteral("<questions/comments>"), this);
    memoContent->setObjectName(QStringLiteral("memoContent"));
    memoContent->setMinimumSize(420, 200);
    memoContent->installEventFilter(this);

    btnSend = new QPushButton(QStringLiteral(" &Send"), this);
    btnSend->setObjectName(QStringLiteral("btnSend"));
    btnSend->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    cbStayOnTop = new QCheckBox(QStringLiteral("Stay on Top"), this);
    cbStayOnTop->setObjectName(QStringLiteral("cbStayOnTop"));
    cbStayOnTop->setChecked(true);
    connect(btnSend, &QPushButton::clicked, this, &TfrmMailSupport::SendClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::close);
    connect(cbStayOnTop, &QCheckBox::toggled, this, &TfrmMailSupport::StayOnTopClick);

    auto* subject = new QHBoxLayout;
    subject->addWidget(subjectLabel);
    subject->addWidget(edSubject, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cbStayOnTop);
    buttons->addStretch(1);
    buttons->addWidget(btnSend);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(subject);
    layout->addWidget(memoContent, 1);
    layout->addLayout(buttons);

    adjustSize();
    // Centred on its parent's screen once adjustSize has fixed its size; without a parent, on the
    // primary screen.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QUrl TfrmMailSupport::MailUrl(const QString& subject, const QString& body) {
    QString oneLine = subject;
    // CR LF pairs are replaced first so each becomes one blank, not two: "a\r\nb" gives "a b".
    oneLine.replace(QLatin1String("\r\n"), QLatin1String(" "));
    oneLine.replace(u'\r', u' ');
    oneLine.replace(u'\n', u' ');
    QString lines = body;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(u'\r', u'\n');
    // Lone CR and LF were first turned into LF, so every break ends up as a single CR LF:
    // "a\rb\nc" becomes "a\r\nb\r\nc".
    lines.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    // Only '@' is left unencoded in the address; in the subject and body, characters such as '&',
    // '=' and '?' are percent-encoded.
    const QByteArray encoded = "mailto:" + QUrl::toPercentEncoding(SupportAddress, "@") +
                               "?subject=" + QUrl::toPercentEncoding(SubjectPrefix + oneLine) +
                               "&body=" + QUrl::toPercentEncoding(lines);
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

void TfrmMailSupport::SendClick() {
    if (!QDesktopServices::openUrl(MailUrl(edSubject->text(), memoContent->toPlainText()))) {
        Services::error(
            QStringLiteral("QIRO could not open your e-mail program.  Set up an e-mail program and try again."));
        return;
    }
    close();
}

// A new flag takes a new native window, which hides the form: it is shown again at once.
void TfrmMailSupport::StayOnTopClick(bool onTop) {
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    show();
}

bool TfrmMailSupport::eventFilter(QObject* watched, QEvent* event) {
    // Selecting on FocusIn lets the placeholder text be replaced by typing; the event is still
    // passed on.
    if (watched == memoContent && event->type() == QEvent::FocusIn)
        memoContent->selectAll();
    return QDialog::eventFilter(watched, event);
}
