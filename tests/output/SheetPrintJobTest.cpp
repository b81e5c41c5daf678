/*
 * Checks SheetPrintJob::run on a recording target and the Standard tab's Print when no printer
 * exists. run begins the target, calls the side's writer once a page with the shared counters,
 * starts a new page between pages and ends the target, also on a failed start or an exception.
 * PagedWriter stands in for the sheet: its counter tells run when the side is done. PdfPrintTest
 * then goes through the dialog: Print asks for a PDF file and writes the side into it, or reports
 * why not.
 */
#include "PrintDialogFixture.h"
#include "RecordingPageTarget.h"

#include "FileBytes.h"
#include "PdfPages.h"
#include "PinnedLocale.h"
#include "output/PrintOptions.h"
#include "output/SheetPrintJob.h"
#include "output/SheetPrinting.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <stdexcept>

namespace {

// A writer whose lists need `pages` pages: its first counter walks 0, 10, 20, ... and ends at -1. It logs the
// counters it receives and the device and design sizes.
struct PagedWriter {
    int pages;
    QStringList* log;
    void operator()(QPainter& painter, QSize device, QSize design, const PrintOptions&, SheetCounters& counters) const {
        *log << QStringLiteral("%1 %2x%3 %4x%5")
                    .arg(counters.first)
                    .arg(device.width())
                    .arg(device.height())
                    .arg(design.width())
                    .arg(design.height());
        painter.drawText(QPoint(10, 20), QStringLiteral("page"));
        // -1 on entry means the first page; pages = 3 walks -1 to 10, 10 to 20, then 20 (page 3)
        // to -1, which ends the side.
        const int page = counters.first < 0 ? 1 : counters.first / 10 + 1;
        counters.first = page < pages ? page * 10 : -1;
    }
};

} // namespace

// Three pages take newPage twice, between pages only; device and design sizes reach each call
// unchanged.
TEST(SheetPrintJobTest, AThreePageSideIsOneJobOfThreePages) {
    RecordingPageTarget target;
    QStringList calls;
    const SheetPrintJob::Result result =
        SheetPrintJob::run(target, PagedWriter{3, &calls}, QSize(203, 260), PrintOptions());
    EXPECT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(result.pages, 3);
    EXPECT_EQ(target.log, QStringList({"begin", "newPage", "newPage", "end"}));
    EXPECT_EQ(calls, QStringList({"-1 860x1050 203x260", "10 860x1050 203x260", "20 860x1050 203x260"}));
    EXPECT_EQ(target.device.texts(), QStringList({"page", "page", "page"}));
}

// The first call sets second to 4, which counts as moving on; the second call leaves it at 4, so
// the run stops after page 2 rather than loop.
TEST(SheetPrintJobTest, AWriterThatDoesNotMoveOnStopsTheRunWithAnError) {
    RecordingPageTarget target;
    int calls = 0;
    auto stuck = [&calls](QPainter&, QSize, QSize, const PrintOptions&, SheetCounters& counters) {
        ++calls;
        counters.second = 4; // the same index every time
    };
    const SheetPrintJob::Result result = SheetPrintJob::run(target, stuck, QSize(203, 260), PrintOptions());
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(result.error,
              "Printing stopped after page 2: the sheet did not move on to the next entries of its lists.");
    // The target is ended even when the run stops with an error.
    EXPECT_EQ(target.log.last(), "end");
}

// A refused start returns the target's own errorText and calls no writer; an exception names the
// page and its message, and the target is still ended.
TEST(SheetPrintJobTest, AJobThatCannotBeginOrAWriterThatThrowsIsReportedAndEnded) {
    RecordingPageTarget refused;
    refused.failBegin = true;
    int calls = 0;
    auto counting = [&calls](QPainter&, QSize, QSize, const PrintOptions&, SheetCounters&) { ++calls; };
    SheetPrintJob::Result result = SheetPrintJob::run(refused, counting, QSize(203, 260), PrintOptions());
    EXPECT_EQ(result.error, "Could not start the recording.");
    EXPECT_EQ(calls, 0);

    RecordingPageTarget target;
    auto throwing = [](QPainter&, QSize, QSize, const PrintOptions&, SheetCounters&) {
        throw std::runtime_error("no catalog");
    };
    result = SheetPrintJob::run(target, throwing, QSize(203, 260), PrintOptions());
    EXPECT_EQ(result.error, "Printing stopped on page 1: no catalog");
    EXPECT_EQ(target.log, QStringList({"begin", "end"}));
}

// Print on the Standard tab of a machine without printers writes the side into a PDF file the user names.
class PdfPrintTest : public PrintDialogFixture {
protected:
    OutputWriters threePageWriters() {
        OutputWriters writers;
        // Front side three pages and back side one, both logged into `calls`.
        writers.frontPage = PagedWriter{3, &calls};
        writers.backPage = PagedWriter{1, &calls};
        return writers;
    }
    QStringList calls;
};

TEST_F(PdfPrintTest, WithoutAPrinterPrintWritesTheSideIntoOnePdfFile) {
    auto dialog = open(threePageWriters(), "Sir Rupert, the 2nd");
    const QString path = home.file("sheet.pdf");
    choosers.answerFileNext(path);
    QTest::mouseClick(dialog->bbPrint, Qt::LeftButton);

    ASSERT_EQ(choosers.calls.size(), 1);
    const Choosers::FileRequest request = choosers.calls.at(0).request;
    EXPECT_EQ(request.filters, QStringList{"PDF Files (*.pdf)"});
    // The proposed name comes from the character name with the comma and the digit each turned
    // into a space.
    EXPECT_EQ(request.fileName, "Sir Rupert  the  nd.pdf");
    EXPECT_EQ(services.messages(), QStringList());
    const QByteArray pdf = fileBytes(path);
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_EQ(pdfPageCount(pdf), 3);
    ASSERT_EQ(calls.size(), 3);
    // The first page gets the -1 counter, as in the job tests.
    EXPECT_TRUE(calls.at(0).startsWith("-1 ")) << calls.at(0).toStdString();

    // The back side: one page.
    dialog->rrbPage2->setChecked(true);
    choosers.answerFileNext(home.file("back.pdf"));
    QTest::mouseClick(dialog->bbPrint, Qt::LeftButton);
    EXPECT_EQ(pdfPageCount(fileBytes(home.file("back.pdf"))), 1);
}

TEST_F(PdfPrintTest, ACancelledFileChoiceWritesNothingAndAnUnwritablePathSaysSo) {
    auto dialog = open(threePageWriters());
    // With no answer queued, the chooser returns nothing, so the side is never drawn.
    QTest::mouseClick(dialog->bbPrint, Qt::LeftButton); // no answer: cancelled
    EXPECT_EQ(choosers.count("saveFile"), 1);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(services.messages(), QStringList());
    EXPECT_TRUE(QDir(home.path()).entryList({"*.pdf"}).isEmpty());

    const QString unwritable = home.file("missing folder/sheet.pdf");
    choosers.answerFileNext(unwritable);
    QTest::mouseClick(dialog->bbPrint, Qt::LeftButton);
    // The file is opened before any page is drawn, so an unwritable path calls no writer.
    EXPECT_TRUE(calls.isEmpty());
    ASSERT_EQ(services.messages().size(), 1);
    EXPECT_EQ(services.messages().at(0), "Could not write the PDF file \"" + QDir::toNativeSeparators(unwritable) +
                                             "\".  Check that its folder exists and that you may write there.");
}

TEST_F(PdfPrintTest, ANameWithAWildcardIsRefusedAndTheDialogAsksAgain) {
    auto dialog = open(threePageWriters());
    const QString wildcard = home.file("*.pdf");
    choosers.answerFileNext(wildcard);
    // The first answer is refused with a message; the second chooser call starts in the same
    // folder and its answer is used.
    choosers.answerFileNext(home.file("sheet.pdf"));
    QTest::mouseClick(dialog->bbPrint, Qt::LeftButton);
    ASSERT_EQ(choosers.count("saveFile"), 2);
    EXPECT_EQ(QDir(choosers.calls.at(1).request.folder), QDir(home.path()));
    ASSERT_EQ(services.messages().size(), 1);
    EXPECT_TRUE(services.messages().first().startsWith("\"*.pdf\" cannot be a file name"))
        << services.messages().first().toStdString();
    EXPECT_FALSE(QFile::exists(wildcard));
    EXPECT_EQ(pdfPageCount(fileBytes(home.file("sheet.pdf"))), 3);
}

TEST_F(PdfPrintTest, ThePdfPaperFollowsTheLocalesMeasurementSystem) {
    {
        PinnedLocale us("en_US");
        EXPECT_EQ(SheetPrinting::pdfPageSize(), QPageSize::Letter);
    }
    PinnedLocale german("de_DE");
    EXPECT_EQ(SheetPrinting::pdfPageSize(), QPageSize::A4);
    // A blank name falls back to "Character.pdf".
    EXPECT_EQ(SheetPrinting::pdfFileName("  "), "Character.pdf");
}
