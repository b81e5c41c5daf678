/*
 * Reads wizard scripts into a TWizards model and compares a one-line dump of that model with the
 * expected text. A table of cases covers each statement kind, its scope, comments, blank lines and
 * line ends. A file test covers UTF-8 with a byte order mark, the Windows-1252 fallback and a
 * missing file. A random test feeds generated scripts, and copies of them with one damaged byte,
 * through the reader and checks only structural rules that every result must keep.
 */
#include "creation/WizardScriptReader.h"
#include "CaseTable.h"
#include "RandomText.h"
#include "TempDataFolder.h"
#include "creation/TWizards.h"
#include "datastore/platform/TextFileLines.h"
#include "datastore/text/Clipper.h"

#include <gtest/gtest.h>

namespace {

// The model as one line of text: each wizard "W(title; name; extra)", each page "P(caption)", each group
// "G(caption)", each option "O(cost; label; result)".
QString dump(const TWizards& wizards) {
    // Walks wizards, then their pages, groups and options, so the dump lists every level in model
    // order, each element followed by everything it holds.
    QStringList parts;
    for (int w = 0; w < wizards.Count(); ++w) {
        const TWizard& wizard = *wizards.Items(w);
        // Title and Name fill %1 and %2 in one multi-argument arg call; the remaining %3 is then
        // filled by the integer ExtraCost in a second call.
        parts << QStringLiteral("W(%1; %2; %3)").arg(wizard.Title, wizard.Name).arg(wizard.ExtraCost);
        for (int p = 0; p < wizard.Count(); ++p) {
            const TWizPage& page = *wizard.Pages(p);
            parts << QStringLiteral("P(%1)").arg(page.Caption);
            for (int g = 0; g < page.Count(); ++g) {
                const TWizRadioGroup& group = *page.Groups(g);
                parts << QStringLiteral("G(%1)").arg(group.Caption);
                for (int i = 0; i < group.Count(); ++i) {
                    const TWizRadioGroupItem& item = *group.Items(i);
                    parts << QStringLiteral("O(%1; %2; %3)").arg(item.CostText, item.Label, item.ResultText);
                }
            }
        }
    }
    // Pieces are joined with single spaces, so an empty model dumps as an empty string.
    return parts.join(u' ');
}

// The script goes through TextFileLines::split first, so the table cases also test how CR, LF and
// CR LF line ends are split.
QString read(const QString& script) {
    TWizards wizards;
    WizardScriptReader::read(TextFileLines::split(script), wizards);
    return dump(wizards);
}

// Worked cases: a second NAME replaces the first, and "EXTRA COST: 3" followed by an out-of-range
// number gives 0, the same result as the non-number "x". An option line missing its result gets
// "{nothing}", and pieces after the third are dropped, so "1| a |b |c | d" keeps only 1, a and b.
TEST(WizardScriptReader, ReadsEveryStatementInItsScope) {
    const TextCase<QString> cases[] = {
        {"[WIZARD: Advantage: Example]", "W(Advantage: Example; ; 0)"},
        {"  [wizard:Ally  ]  ", "W(Ally; ; 0)"},
        {"[Wizard: No bracket", "W(No bracket; ; 0)"},
        {"[WIZARD: A]\nNAME = Example", "W(A; Example; 0)"},
        {"[WIZARD: A]\nNAME:Foo", "W(A; Foo; 0)"},
        {"[WIZARD: A]\nname=  Ally  ", "W(A; Ally; 0)"},
        {"[WIZARD: A]\nNAME = First\nNAME = Second", "W(A; Second; 0)"},
        {"[WIZARD: A]\nEXTRA COST: 3", "W(A; ; 3)"},
        {"[WIZARD: A]\nextra cost: -12", "W(A; ; -12)"},
        {"[WIZARD: A]\nEXTRA COST: x", "W(A; ; 0)"},
        {"[WIZARD: A]\nEXTRA COST: 3\nEXTRA COST: 99999999999", "W(A; ; 0)"},
        {"[WIZARD: A]\nNEWPAGE: One\nSELECT ONE: Size\n+5 | Sturdy | {same}\n-10 | Frail",
         "W(A; ; 0) P(One) G(Size) O(+5; Sturdy; {same}) O(-10; Frail; {nothing})"},
        {"[WIZARD: A]\nNEWPAGE: One\nSELECT ONE: G\n5 |", "W(A; ; 0) P(One) G(G) O(5; ; {nothing})"},
        {"[WIZARD: A]\nNEWPAGE: One\nSELECT ONE: G\n 1| a |b |c | d", "W(A; ; 0) P(One) G(G) O(1; a; b)"},
        // A keyword line holding "|" is only its statement.
        {"[WIZARD: A]\nNEWPAGE: One\nSELECT ONE: Size | Weight\n1 | x", "W(A; ; 0) P(One) G(Size | Weight) O(1; x; {nothing})"},
        // Comments and blank lines, in any place.
        {"; [WIZARD: Not]\n\n[WIZARD: A]\n   ; NAME = Not\nNEWPAGE: One\n;SELECT ONE: Not\n\t\n", "W(A; ; 0) P(One)"},
        // Statements out of scope are ignored.
        {"NAME = Nobody\nEXTRA COST: 5\nNEWPAGE: Lost\n1 | x\n[WIZARD: A]\nSELECT ONE: Lost\n1 | y\nNEWPAGE: P\n2 | z",
         "W(A; ; 0) P(P)"},
        // A new wizard starts with no page and no group; a new page with no group.
        {"[WIZARD: A]\nNEWPAGE: P\nSELECT ONE: G\n[WIZARD: B]\n1 | lost\nNEWPAGE: Q\n2 | lost",
         "W(A; ; 0) P(P) G(G) W(B; ; 0) P(Q)"},
        // Lines that are no statement.
        {"[WIZARD: A]\nhello there\n[NOT A WIZARD]", "W(A; ; 0)"},
        // Any line end.
        {"[WIZARD: A]\r\nNAME = x\rNEWPAGE: P\n", "W(A; x; 0) P(P)"},
    };
    // Each case uses EXPECT_EQ, so one failing case does not stop the others from being checked.
    forEachCase(cases, [](const TextCase<QString>& c) { EXPECT_EQ(read(c.text), c.expected); });
}

TEST(WizardScriptReader, ReadsUtf8AndElseWindows1252Files) {
    TempDataFolder folder;
    // This file starts with the UTF-8 byte order mark and uses CR LF line ends; the accented
    // letters are two-byte UTF-8 sequences.
    folder.write("utf8.Wizards", "\xEF\xBB\xBF[WIZARD: Caf\xC3\xA9]\r\nNAME = Na\xC3\xAFve\r\n");
    // These bytes do not form valid UTF-8, so the whole file must be decoded as Windows-1252,
    // where 0x80 is the euro sign shown in the expected text.
    folder.write("ansi.Wizards", "[WIZARD: Caf\xE9 \x80]\nNAME = Na\xEFve\n");
    for (const auto& [file, expected] :
         {std::pair{"utf8.Wizards", QStringLiteral("W(Café; Naïve; 0)")},
          std::pair{"ansi.Wizards", QStringLiteral("W(Café €; Naïve; 0)")}}) {
        TWizards wizards;
        QString error;
        // ASSERT stops the test at the first file that fails to read, and the streamed name shows
        // which file it was.
        ASSERT_TRUE(WizardScriptReader::readFile(folder.file(file), wizards, error)) << file;
        EXPECT_EQ(dump(wizards), expected);
    }
    TWizards wizards;
    QString error;
    // A missing file makes readFile return false, fill the error text and leave the model empty.
    EXPECT_FALSE(WizardScriptReader::readFile(folder.file("missing.Wizards"), wizards, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(wizards.Count(), 0);
}

// Every wizard comes from a header line, and every option piece is trimmed and holds no "|".
void expectSoundModel(const QString& script, const TWizards& wizards) {
    // Header lines are counted from the same split lines, trimmed and matched on "[WIZARD:"
    // without case, so a header lacking its "]" still counts. Each such line must give exactly one
    // wizard, and no other line may give one.
    int headers = 0;
    for (const QString& line : TextFileLines::split(script))
        headers += Trim(line).startsWith(QStringLiteral("[WIZARD:"), Qt::CaseInsensitive) ? 1 : 0;
    ASSERT_EQ(wizards.Count(), headers) << script.toStdString();
    // Asking for the item one past the end must return nullptr rather than a stale or invalid
    // pointer.
    ASSERT_EQ(wizards.Items(wizards.Count()), nullptr);
    // A piece is sound when it holds no "|" and Trim would leave it unchanged.
    const auto sound = [](const QString& piece) {
        return !piece.contains(u'|') && Trim(piece) == piece;
    };
    for (int w = 0; w < wizards.Count(); ++w) {
        const TWizard& wizard = *wizards.Items(w);
        for (int p = 0; p < wizard.Count(); ++p)
            for (int g = 0; g < wizard.Pages(p)->Count(); ++g) {
                const TWizRadioGroup& group = *wizard.Pages(p)->Groups(g);
                for (int i = 0; i < group.Count(); ++i) {
                    const TWizRadioGroupItem& item = *group.Items(i);
                    // ASSERT inside this void helper returns only from the helper; the streamed
                    // script shows which input broke the rule.
                    ASSERT_TRUE(sound(item.CostText) && sound(item.Label) && sound(item.ResultText))
                        << script.toStdString();
                }
            }
    }
}

TEST(WizardScriptReader, RandomScriptsGiveASoundModelOrNothing) {
    // The fixed seed gives the same sequence of scripts on every run, so any failure can be
    // repeated.
    RandomText random({"[WIZARD:", "NAME", " = ", "EXTRA COST:", "NEWPAGE:", "SELECT ONE:", "|", "{same}", "%", "-",
                       "+", "12", "\n", "\r\n", "\r", ";", "]", " ", "\t", "x"},
                      20261213);
    for (int run = 0; run < 3000; ++run) {
        const QString script = random.next(60);
        TWizards wizards;
        WizardScriptReader::read(TextFileLines::split(script), wizards);
        expectSoundModel(script, wizards);
        // Bytes that are not UTF-8 read as Windows-1252.
        QByteArray bytes = script.toUtf8();
        // An empty script has no byte that could be replaced.
        if (!bytes.isEmpty())
            bytes[random.number(0, int(bytes.size()) - 1)] = char(random.number(0x80, 0xFF));
        const QString decoded = TextFileLines::decode(bytes);
        TWizards fromBytes;
        WizardScriptReader::read(TextFileLines::split(decoded), fromBytes);
        // The model is checked against the decoded text rather than the original script, because
        // the damaged byte can change which lines count as headers.
        expectSoundModel(decoded, fromBytes);
    }
}

} // namespace
