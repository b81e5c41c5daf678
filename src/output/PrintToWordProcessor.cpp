/*
 * Fills a base document with a character's values and saves it where the user chooses, then opens
 * it. The steps run in order: check the base document, ask for the target, refuse a target that is
 * the base itself, and build the values and fill the document under a busy cursor with errors
 * shown. Then it warns about missing possessions, and opens the result or says where it was saved.
 */
#include "output/PrintToWordProcessor.h"

#include "datastore/platform/PlainSaveChoice.h"
#include "datastore/platform/Services.h"
#include "datastore/text/UDFs.h"
#include "model/TPC.h"
#include "output/PrintOptions.h"
#include "output/WordProcessorDocument.h"
#include "output/WordProcessorValues.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

void PrintToWordProcessor(TPC& pc, const PrintOptions& options) {
    const bool odt = options.wordPerfect8;
    const QString base = odt ? options.baseWPDocumentFN : options.baseDocumentFN;
    // An empty message means the base document can be used. Otherwise the message is shown and
    // nothing else happens.
    const QString missing = WordProcessorDocument::missingBaseDocument(base, odt);
    if (!missing.isEmpty()) {
        Services::error(missing);
        return;
    }
    const QString suffix = odt ? QStringLiteral("odt") : QStringLiteral("docx");
    Choosers::FileRequest request;
    request.title = QStringLiteral("Save Document As");
    // The dialog starts in the documents folder, or in the home folder when that does not exist.
    request.folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QFileInfo(request.folder).isDir())
        request.folder = QDir::homePath(); // a desktop without a documents folder
    request.fileName = NameToFileName(pc.Name) + QLatin1Char('.') + suffix;
    request.filters = {odt ? QStringLiteral("OpenDocument text (*.odt)") : QStringLiteral("Word document (*.docx)")};
    request.defaultSuffix = suffix;
    const Choosers::FileChoice target = PlainSaveChoice::choose(request);
    // Cancelling writes nothing.
    if (target.cancelled())
        return;
    const QFileInfo targetInfo(target.path);
    // canonicalFilePath is empty for a file that does not exist, so the exists test keeps a new
    // target from matching by accident. Comparing canonical paths also catches the base reached
    // through another spelling or a link.
    if (targetInfo.exists() && targetInfo.canonicalFilePath() == QFileInfo(base).canonicalFilePath()) {
        Services::error(QStringLiteral("The filled document cannot replace its base document \"%1\".\nChoose another "
                                       "name for it.")
                            .arg(QDir::toNativeSeparators(base)));
        return;
    }
    WordProcessorValues values;
    // runShowingErrors returning false means the error was already shown, so the
    // missing-possessions warning and the opening are skipped.
    if (!Services::runShowingErrors([&] {
            BusyCursor busy;
            values = WordProcessorValues::of(pc, odt, options.combineCategories);
            // The filler lambda captures values by reference, and fill calls it for the
            // placeholder text.
            WordProcessorDocument::fill(base, target.path, odt,
                                        [&values](PlaceholderText& text) { values.fill(text); });
        }))
        return;
    if (!values.missingPossessions.isEmpty()) {
        QStringList codes;
        // The codes are listed comma-separated, for example "codes 12, 40".
        for (int code : values.missingPossessions)
            codes << QString::number(code);
        Services::warning(QStringLiteral("These possessions are missing from the catalog and were left out of the "
                                         "document (codes %1).")
                              .arg(codes.join(QStringLiteral(", "))));
    }
    // When no program opens the document, the user is told its saved path instead.
    if (!Services::instance().openDocument(target.path))
        Services::information(QStringLiteral("The document was saved as \"%1\".\nNo program could be found to open "
                                             "it.")
                                  .arg(QDir::toNativeSeparators(target.path)));
}
