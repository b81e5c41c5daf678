#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <stdexcept>

class PlaceholderText;

// A DOCX or ODT base document filled into a new document: the main part ("word/document.xml" or "content.xml") read
// into paragraphs, filled, and written back; every other entry copied unchanged, in its order, ODT's "mimetype" first
// and stored. The new document is written beside its target and renamed into place, so a failure leaves an existing
// file as it was.
class WordProcessorDocument {
public:
    class Error : public std::runtime_error {
    public:
        explicit Error(const QString& message) : std::runtime_error(message.toStdString()), text(message) {}
        QString message() const { return text; }

    private:
        QString text;
    };

    // The message for a base document that is no file; empty when it is one.
    static QString missingBaseDocument(const QString& basePath, bool odt);

    // odt: the base document is OpenDocument text, else a Word document. entryTime: the time given to every entry
    // (invalid for the time of writing). Raises Error with a message for the user naming the document that failed.
    static void fill(const QString& basePath, const QString& targetPath, bool odt,
                     const std::function<void(PlaceholderText&)>& fillText, const QDateTime& entryTime = {});
};
