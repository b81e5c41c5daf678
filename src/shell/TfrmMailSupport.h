#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QUrl;

// The support mail form: a subject and a message for QIRO's support mailbox. " &Send" hands the filled message to the
// user's e-mail program (a mailto: link the desktop opens), where the user sends it; the form closes only when the
// desktop took the link. The form stays on top of other windows while "Stay on Top" is checked, and frees itself when
// closed.
class TfrmMailSupport : public QDialog {
    Q_OBJECT
public:
    static const QString SupportAddress;
    static const QString SubjectPrefix;

    explicit TfrmMailSupport(QWidget* parent = nullptr);

    // The mailto: link of a message: the subject after the prefix (line breaks as blanks) and the body's lines joined
    // by CR LF, each value percent-encoded whole, so that no character of the user's text ends a value or adds a
    // header.
    static QUrl MailUrl(const QString& subject, const QString& body);

    void SendClick();

    QLineEdit* edSubject = nullptr;
    QPlainTextEdit* memoContent = nullptr;
    QPushButton* btnSend = nullptr;
    QPushButton* btnCancel = nullptr;
    QCheckBox* cbStayOnTop = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StayOnTopClick(bool onTop);
};
