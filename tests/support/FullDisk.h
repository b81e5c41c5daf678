#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A small file system of its own (64 KiB in memory) that a test fills to the last byte, to see what a save does on a
// full disk. Mounting needs root: elsewhere available() is false and the test skips itself with
// SKIP_WITHOUT_FULL_DISK. The file system is unmounted when the object goes.
class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool available() const { return mounted; }
    // The folder on the small file system, with a trailing "/".
    QString path() const;
    QString file(const QString& name) const;
    void write(const QString& name, const QByteArray& bytes) const;
    QByteArray read(const QString& name) const;
    // Takes every free byte, so the next write anywhere on it fails.
    void fill() const;

private:
    QTemporaryDir dir;
    bool mounted = false;
};

#define SKIP_WITHOUT_FULL_DISK(disk)                                                                                   \
    if (!(disk).available())                                                                                           \
    GTEST_SKIP() << "mounting a small file system needs root"
