#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Takes the place of the desktop for one URL scheme while it lives: every URL the program asks the desktop to open
// with that scheme is recorded instead.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    explicit UrlRecorder(const QString& scheme);
    ~UrlRecorder() override;

    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl& url);

private:
    QString scheme;
};
