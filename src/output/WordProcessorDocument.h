#pragma once

#include "datastore/text/UserError.h"

#include <QDateTime>
#include <QString>

#include <functional>

class PlaceholderText;

// A DOCX or ODT base document filled into a new document: the main part ("word/document.xml" or "content.xml") read
// into paragraphs, filled, and written back; every other entry copied unchanged, in its order, ODT's "mimetype" first
// and stored. The new document is written beside its target and renamed into place, so a failure leaves an existing
// file as it was.
class WordProcessorDocument {
public:
    class Error : public UserError {
    public:
        using UserError::UserError;
    };

    // What a base document may hold: more entries, or an entry or entries together larger than this, and it is
    // refused before it is read whole. Far above any real document's, which holds a few dozen entries of some MB.
    struct Limits {
        int entries = 10000;
        qint64 entryBytes = qint64(256) << 20;
        qint64 totalBytes = qint64(512) << 20;
    };

    // The message for a base document that is no file; empty when it is one.
    static QString missingBaseDocument(const QString& basePath, bool odt);

    // odt: the base document is OpenDocument text, else a Word document. entryTime: the time given to every entry
    // (invalid for the time of writing). Raises Error with a message for the user naming the document that failed,
    // also when memory runs out.
    static void fill(const QString& basePath, const QString& targetPath, bool odt,
                     const std::function<void(PlaceholderText&)>& fillText, const QDateTime& entryTime = {});
    // The same within other limits.
    static void fill(const QString& basePath, const QString& targetPath, bool odt,
                     const std::function<void(PlaceholderText&)>& fillText, const QDateTime& entryTime,
                     const Limits& limits);

private:
    static void fillDocument(const QString& basePath, const QString& targetPath, bool odt,
                             const std::function<void(PlaceholderText&)>& fillText, const QDateTime& entryTime,
                             const Limits& limits);
};
