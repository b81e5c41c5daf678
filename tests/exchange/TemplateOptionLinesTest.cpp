#include "exchange/TemplateOptionLines.h"

#include "CaseTable.h"
#include "QStringPrinting.h"
#include "RandomText.h"

#include <QSet>
#include <gtest/gtest.h>
#include <map>

namespace {

using Kind = TemplateOptionLines::Kind;
using CodeMap = std::map<qint64, qint64>;

// Renumbers through one map per kind; codes a map lacks are left out and recorded as "S12" or "A40".
struct Renumbering {
    CodeMap skills;
    CodeMap advantages;
    QStringList leftOut;

    std::optional<QString> operator()(const QString& text) {
        return TemplateOptionLines::convertTemplateOptions(text, [this](Kind kind, qint64 code) {
            const CodeMap& map = kind == Kind::Advantage ? advantages : skills;
            const auto found = map.find(code);
            if (found != map.end())
                return std::optional<qint64>(found->second);
            leftOut << (kind == Kind::Advantage ? QStringLiteral("A%1") : QStringLiteral("S%1")).arg(code);
            return std::optional<qint64>();
        });
    }
};

// Every code a text names, as "S12" or "A40", in order.
QStringList codesOf(const QString& text) {
    QStringList codes;
    TemplateOptionLines::convertTemplateOptions(text, [&](Kind kind, qint64 code) {
        codes << (kind == Kind::Advantage ? QStringLiteral("A%1") : QStringLiteral("S%1")).arg(code);
        return std::optional<qint64>(code);
    });
    return codes;
}

// A pick line with `levels` nested lists, one inside the other, the innermost holding advantage 12.
QString nestedLine(int levels) {
    return QStringLiteral("A(1)=") + QStringLiteral("(1)=").repeated(levels) + QStringLiteral("12");
}

struct OptionLineCase {
    QString text;
    QString expected;
    QStringList leftOut;
};

TEST(TemplateOptionLinesTest, CodesAreRenumberedByKindAndCodesWithoutARowAreLeftOut) {
    const OptionLineCase cases[] = {
        {"A(2)=12|13{Pistol}|AG1", "A(2)=212|213{Pistol}|AG1", {}},
        {"S(1)=12 | 13 {Pistol} | 99", "S(1)=112|113{Pistol}", {"S99"}},
        {"D(COST=-25)=40|41|(1)=42\u00b743", "D(COST=-25)=240|241|(1)=242\u00b7243", {}},
        {"D(COST=-25)=40|(1)=98\u00b742\u00b799", "D(COST=-25)=240|(1)=242", {"A98", "A99"}},
        // A nested list or a line that loses every element goes as a whole; the other lines stay where they were.
        {"D(COST=-25)=40|(1)=98\u00b799", "D(COST=-25)=240", {"A98", "A99"}},
        {"A(1)=98|99\r\nS(1)=7\r\n", "S(1)=107\r\n", {"A98", "A99"}},
        {"S(1)=7\r\nA(1)=98\r\nPS=12", "S(1)=107\r\nPS=112", {"A98"}},
        // Group lines: PS/SS/BS/S are skills, a user group key holding A or D advantages.
        {"PS=12|13\r\nSG1=7\r\nAG1=12{x}|99\r\nDG2=98", "PS=112|113\r\nSG1=107\r\nAG1=212{x}", {"A99", "A98"}},
        // Nothing to renumber: a line without codes, without "=", an empty text, an empty line.
        {"PS=\r\nSS=", "PS=\r\nSS=", {}},
        {"no codes here", "no codes here", {}},
        {"", "", {}},
        {"A(1)=", "A(1)=", {}},
        {"A(1)=12\r\n\r\nS(1)=7", "A(1)=212\r\n\r\nS(1)=107", {}},
    };
    forEachCase(cases, [](const OptionLineCase& c) {
        Renumbering renumber{{{12, 112}, {13, 113}, {7, 107}},
                             {{12, 212}, {13, 213}, {40, 240}, {41, 241}, {42, 242}, {43, 243}}};
        EXPECT_EQ(renumber(c.text), std::optional<QString>(c.expected));
        EXPECT_EQ(renumber.leftOut, c.leftOut);
    });
}

TEST(TemplateOptionLinesTest, NestingIsReadToTheLimitAndRefusedBeyondIt) {
    Renumbering renumber{{}, {{12, 212}}};
    const QString deepest = nestedLine(TemplateOptionLines::kMaxNesting);
    EXPECT_EQ(renumber(deepest), std::optional<QString>(deepest.chopped(2) + "212"));
    EXPECT_EQ(renumber(nestedLine(TemplateOptionLines::kMaxNesting + 1)), std::nullopt);
    // The same inside a text of several lines, and a line a hostile package held: 20,000 levels in 80 KB.
    EXPECT_EQ(renumber("S(1)=1\r\n" + nestedLine(TemplateOptionLines::kMaxNesting + 1)), std::nullopt);
    EXPECT_EQ(renumber("A(1)=" + QStringLiteral("(=(=").repeated(20000)), std::nullopt);
    EXPECT_EQ(codesOf(nestedLine(TemplateOptionLines::kMaxNesting)), QStringList{"A12"});
}

TEST(TemplateOptionLinesTest, RandomLinesRenumberBackAndForthAndLoseEveryCodeLeftOut) {
    RandomText random({"A(1)=", "S(2)=", "D(COST=-5)=", "PS=", "AG1=", "(1)=", "(", ")",    "=",   "|",   "\u00b7",
                       "{",     "}",     "{Pistol}",    "12",  "7",    "-3",   " ", "\r\n", "AG1", "PSG2"},
                      6407);
    for (int round = 0; round < 3000; ++round) {
        QString text = random.next(40);
        // Sometimes a long run of nesting, on either side of the limit.
        if (round % 10 == 0)
            text += QStringLiteral("(1)=").repeated(random.number(0, 2 * TemplateOptionLines::kMaxNesting));
        SCOPED_TRACE(text.toStdString());
        const auto same = TemplateOptionLines::convertTemplateOptions(
            text, [](Kind, qint64 code) { return std::optional<qint64>(code); });
        const auto up = TemplateOptionLines::convertTemplateOptions(text, [](Kind kind, qint64 code) {
            return std::optional<qint64>(code + (kind == Kind::Skill ? 1000 : 2000));
        });
        ASSERT_EQ(same.has_value(), up.has_value());
        if (!same)
            continue;
        // Renumbering is undone by the inverse maps, and a second pass changes nothing.
        const auto down = TemplateOptionLines::convertTemplateOptions(*up, [](Kind kind, qint64 code) {
            return std::optional<qint64>(code - (kind == Kind::Skill ? 1000 : 2000));
        });
        EXPECT_EQ(down, same);
        EXPECT_EQ(TemplateOptionLines::convertTemplateOptions(
                      *same, [](Kind, qint64 code) { return std::optional<qint64>(code); }),
                  same);
        // With every code left out, none is left to find.
        const auto none =
            TemplateOptionLines::convertTemplateOptions(text, [](Kind, qint64) { return std::optional<qint64>(); });
        ASSERT_TRUE(none.has_value());
        EXPECT_EQ(codesOf(*none), QStringList());
        EXPECT_LE(none->size(), same->size());
    }
}

} // namespace
