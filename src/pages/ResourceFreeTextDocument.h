#pragma once

#include <QTextDocument>

class QByteArray;

// A text document that loads no resource: images, style sheets or links named in its HTML are never opened, whether
// they point at a file or a URL. The story and notes are shown in one, so no stored or loaded text makes the program
// read anything.
class ResourceFreeTextDocument : public QTextDocument {
    Q_OBJECT

public:
    using QTextDocument::QTextDocument;

    // Replaces the content by a stored text: RTF when it starts with "{\rtf" (as rows written by older versions hold
    // it), HTML (a whole page or a fragment), otherwise plain text. HTML nested beyond HtmlNesting's limits gives its
    // plain text, and false, so the window showing it can say why.
    bool setStoredText(const QString& text);
    // Replaces the content by a file's bytes: RTF when they start with "{\rtf", HTML when they look like it, otherwise
    // plain text (UTF-8, or Windows-1252 when the bytes are not valid UTF-8). False as above.
    bool setFileContent(const QByteArray& bytes);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};
