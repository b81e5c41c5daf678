#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh program folder for one test, holding the five attribute cost files (level 10 costs 0, every level 10
// points more, a slope of 10): AppPaths::programFolder() points at it for the test's lifetime.
class TempProgramFolder {
public:
    TempProgramFolder();
    ~TempProgramFolder();
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;

    // The folder, with a trailing "/".
    QString path() const;
    void remove(const QString& fileName) const;
    // Writes a file of the folder (name relative to it, its folders made as needed).
    void write(const QString& fileName, const QByteArray& bytes) const;

private:
    QTemporaryDir dir;
};
