#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The log file of an import window, written as the import goes: lines are gathered and appended in blocks, each
// write checked, so that a file of hundreds of thousands of lines costs one pass over its bytes (never a rewrite, never
// a wait for the disk) and a program that dies mid-import leaves every block written so far. The file is started
// afresh by the first line; each line ends with CR LF, a line break inside a text included.
//
// A write that fails (a full disk) ends the file where it is; the reason stays for the window to tell.
class ImportLogFile {
public:
    static constexpr qsizetype kBlockBytes = 256 * 1024;

    explicit ImportLogFile(QString path);
    ~ImportLogFile();
    ImportLogFile(const ImportLogFile&) = delete;
    ImportLogFile& operator=(const ImportLogFile&) = delete;

    void append(const QString& text);
    // Writes what is gathered; false when the file does not hold every line appended.
    bool flush();

    bool started() const { return begun; }
    QString failure() const { return failed; }
    QString path() const { return file.fileName(); }

private:
    bool write(const QByteArray& bytes);
    void fail();

    QFile file;
    QByteArray pending;
    bool begun = false;
    QString failed;
};
