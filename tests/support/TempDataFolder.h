#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh, empty data folder for one test: QIRO_HOME points at it for the test's lifetime.
class TempDataFolder {
public:
    TempDataFolder();
    ~TempDataFolder();

    // The folder, with a trailing "/".
    QString path() const;
    // path() + name.
    QString file(const QString& name) const;
    // Writes text to a file in the folder (bytes as given: CR LF where the test wants them).
    void write(const QString& name, const QByteArray& bytes) const;
    QByteArray read(const QString& name) const;

private:
    QTemporaryDir dir;
    QByteArray previousHome;
    bool hadHome = false;
};
