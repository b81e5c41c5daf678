#pragma once

#include <QDateTime>
#include <QString>

// Builds a shipped sample base document (a DOCX or ODT archive) from the folder holding its files as text. Every file
// of the folder becomes an entry under its relative path, in name order, with the given time, so the same text always
// gives the same archive; a "mimetype" file comes first and is stored uncompressed, as OpenDocument readers expect.
// Raises ZipArchive::Error when the archive cannot be written, std::runtime_error when the folder holds no file.
class SampleDocumentBuild {
public:
    static void build(const QString& folder, const QString& archivePath, const QDateTime& entryTime);
};
