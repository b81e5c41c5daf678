#pragma once

#include <QString>

// The plain text of a story or notes page as stored (HTML, or plain text): exactly what a text document loaded with
// the stored text gives as plain text, blocks and line breaks as "\n". The paragraphs the pages themselves save are
// read directly, without building a document; any other text is loaded into a document as before.
QString PagePlainText(const QString& stored);
