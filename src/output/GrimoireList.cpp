#include "output/GrimoireList.h"

#include "datastore/TDM1.h"
#include "datastore/catalog/TSkill.h"
#include "datastore/text/UDFs.h"
#include "model/TPC.h"
#include "model/TPCSkills.h"
#include "output/HtmlPage.h"
#include "output/ListDocument.h"
#include "output/PrintOptions.h"
#include "output/SpellLists.h"
#include "output/TextOrder.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <initializer_list>
#include <unordered_map>

const QList<double> GrimoireList::tabStopPoints = {0, 140, 175, 240, 290, 380};

namespace {

const QString collegeEnd = QStringLiteral("][");

// The college of an entry ordered by college, and the rest.
std::pair<QStringView, QStringView> splitCollege(QStringView entry) {
    const qsizetype at = FindShortText(entry, collegeEnd);
    return {entry.left(at), entry.mid(at + collegeEnd.size())};
}

// Appends the pieces one after the other, the text grown once for all of them.
void appendPieces(QString& text, std::initializer_list<QStringView> pieces) {
    qsizetype size = 0;
    for (const QStringView piece : pieces)
        size += piece.size();
    const qsizetype at = text.size();
    text.resize(at + size);
    QChar* out = text.data() + at;
    for (const QStringView piece : pieces)
        out = std::copy(piece.begin(), piece.end(), out);
}

// Calls `field` with every tab-separated field of the text in order, empty ones included.
template <typename Field> void forEachField(QStringView text, Field field) {
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\t') {
            field(text.sliced(start, i - start));
            start = i + 1;
        }
    }
    field(text.sliced(start));
}

// Writes the number in decimal at `out`; the end of what it wrote.
char16_t* writeNumber(int value, char16_t* out) {
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::copy(static_cast<const char*>(digits), end, out);
}

// A plain FNV-1a hash of a text's code units, for the few short cell texts of a page: far cheaper than the
// processor-assisted string hash of QHash on machines where that instruction is slow or emulated.
struct CellTextHash {
    size_t operator()(QStringView text) const noexcept {
        quint64 hash = 14695981039346656037ull;
        for (const QChar c : text) {
            hash ^= c.unicode();
            hash *= 1099511628211ull;
        }
        return size_t(hash);
    }
};

// The entries of the grimoire, all in one text, and views of them in their sorted order.
struct SortedEntries {
    QString text;
    QList<QStringView> entries;
};

SortedEntries sortedEntries(TPC& pc, bool byCollege) {
    const TDM1& dm = pc.DataModule();
    // Whether a category holds spells, and its college, worked out once per category.
    struct Category {
        bool spells;
        QString college;
    };
    QHash<int, Category> categories;
    // The catalog skills as the character's entries hold them, for as long as this runs.
    QList<std::pair<int, const TSkill*>> spells;
    QList<int> codes;
    for (int i = 0; i < pc.Skills.Count(); ++i) {
        const TSkill* skill = pc.Skills.CatalogSkillEntry(i);
        if (!skill)
            continue;
        auto category = categories.constFind(skill->CategoryCode);
        if (category == categories.cend())
            category = categories.insert(skill->CategoryCode,
                                         {IsGrimoireSpell(dm, *skill), SpellCollege(dm.CategoryName(*skill))});
        if (!category->spells)
            continue;
        codes << skill->Code;
        spells.append({i, skill});
    }
    const QList<SpellPage> pages = SpellPages(dm, codes);
    // Costs repeat; each is written as text once (keyed by its bits, so that -0 and 0 stay apart).
    QHash<quint32, QString> costs;
    SortedEntries sorted;
    // Where each entry begins in the text; views are taken once the text is whole.
    std::vector<qsizetype> starts;
    starts.reserve(size_t(spells.size()) + 1);
    sorted.text.reserve(spells.size() * 64);
    for (qsizetype spell = 0; spell < spells.size(); ++spell) {
        const auto& [i, skill] = spells.at(spell);
        const TAbility& entry = *pc.Skills.Items(i);
        const QStringView college =
            byCollege ? QStringView(categories.constFind(skill->CategoryCode)->college) : QStringView();
        const QString name = pc.Skills.DisplayName(i);
        // The level whole, at least two characters wide.
        char16_t levelBuffer[16];
        const QStringView level(levelBuffer, writeNumber(entry.Level, levelBuffer));
        const SpellPage& page = pages.at(spell);
        char16_t pageBuffer[16] = {page.letter.unicode()};
        const QStringView pageText =
            page.letter.isNull() ? QStringView(u" ") : QStringView(pageBuffer, writeNumber(page.page, pageBuffer + 1));
        const quint32 costBits = std::bit_cast<quint32>(entry.Cost);
        auto cost = costs.constFind(costBits);
        if (cost == costs.cend())
            cost = costs.insert(costBits, FloatToText(entry.Cost));
        starts.push_back(sorted.text.size());
        appendPieces(sorted.text,
                     {college, byCollege ? QStringView(collegeEnd) : QStringView(), QStringView(name).left(25), u"\t",
                      level.size() < 2 ? u" " : u"", level, u"(", *cost, u")\t", SpellField(u"T:", skill->Modifiers),
                      u"\t", SpellField(u"D:", skill->Modifiers), u"\t", SpellField(u"E:", skill->Modifiers), u"\t",
                      pageText});
    }
    starts.push_back(sorted.text.size());
    QList<QStringView> entries;
    entries.reserve(spells.size());
    for (size_t i = 0; i + 1 < starts.size(); ++i)
        entries.append(QStringView(sorted.text).sliced(starts[i], starts[i + 1] - starts[i]));
    sorted.entries.reserve(entries.size());
    for (const qsizetype i : OrderIgnoringCase(entries))
        sorted.entries.append(entries.at(i));
    return sorted;
}

} // namespace

QStringList GrimoireList::Entries(TPC& pc, bool byCollege) {
    QStringList entries;
    for (const QStringView entry : sortedEntries(pc, byCollege).entries)
        entries << entry.toString();
    return entries;
}

void GrimoireList::Build(QTextDocument& document, TPC& pc, const PrintOptions& options) {
    const bool byCollege = options.grimoireOrderBy == 1;
    ListDocument list(document, tabStopPoints, QStringLiteral("Grimoire of ") + pc.Name,
                      options.fonts[PrintOptions::GrimoireTitleFont], options.fonts[PrintOptions::GrimoireContentFont]);
    list.addBold(QStringLiteral("          \tskill\t            \t        \tcost to cast/   \tpage"));
    list.add(QStringLiteral("Spell name\tlevel\ttime to cast\tduration\tcost to maintain\tno."), true, false, true);
    QString college;
    bool first = true;
    const SortedEntries sorted = sortedEntries(pc, byCollege);
    for (const QStringView entry : sorted.entries) {
        if (!byCollege) {
            list.add(entry.toString());
            continue;
        }
        const auto [entryCollege, rest] = splitCollege(entry);
        if (first || entryCollege != college) {
            college = entryCollege.toString();
            list.add(college + QStringLiteral(" college"), true, true, false);
        }
        first = false;
        list.add(QStringLiteral("    ") + rest.trimmed());
    }
    list.Finish();
}

QStringList GrimoireList::HtmlLines(TPC& pc, const PrintOptions& options, bool simple) {
    const bool byCollege = options.grimoireOrderBy == 1;
    QStringList lines =
        HtmlListStart(QStringLiteral("Grimoire of ") + pc.Name, options.fonts[PrintOptions::GrimoireTitleFont],
                      options.fonts[PrintOptions::GrimoireContentFont], simple,
                      {QStringLiteral("<b><u>Spell name</u></b>"), QStringLiteral("<b>skill<br><u>level</u></b>"),
                       QStringLiteral("<b><u>time to cast</u></b>"), QStringLiteral("<b><u>duration</u></b>"),
                       QStringLiteral("<b>cost to cast/<br><u>cost to maintain</u></b>"),
                       QStringLiteral("<b>page<br><u>no.</u></b>")});
    const QStringView cellStart = byCollege ? QStringView(u"    <td>&nbsp;&nbsp;") : QStringView(u"    <td>");
    const QString collegeRow = simple ? QStringLiteral("<tr>") : QStringLiteral("<tr bgcolor=\"Silver\">");
    const QString rowStart = QStringLiteral("<tr>");
    const QString rowEnd = QStringLiteral("</tr>");
    const QString emptyCell = QStringLiteral("    <td></td>");
    const SortedEntries sorted = sortedEntries(pc, byCollege);
    const QList<QStringView>& entries = sorted.entries;
    // Eight lines for each entry's row, and at most as many again for the college rows.
    lines.reserve(lines.size() + entries.size() * (byCollege ? 16 : 8) + 16);
    std::unordered_map<QStringView, QString, CellTextHash> sharedCells;
    QString college;
    bool first = true;
    for (const QStringView entry : entries) {
        QStringView fields = entry;
        if (byCollege) {
            const auto [entryCollege, rest] = splitCollege(entry);
            if (first || entryCollege != college) {
                college = entryCollege.toString();
                lines << collegeRow << HtmlEscapedLine(u"    <td><b>", college, u" college</b></td>");
                for (int i = 0; i < 5; ++i)
                    lines << emptyCell;
                lines << rowEnd;
            }
            first = false;
            fields = rest;
        }
        lines << rowStart;
        int column = 0;
        forEachField(fields, [&](QStringView field) {
            field = field.trimmed();
            // Level, time, duration and energy (columns 1 to 4) repeat from spell to spell: equal cells share one
            // text. Names and pages seldom do.
            const bool repeats = column >= 1 && column <= 4;
            ++column;
            if (!repeats) {
                lines << HtmlEscapedLine(cellStart, field, u"</td>");
                return;
            }
            auto cell = sharedCells.find(field);
            if (cell == sharedCells.end())
                cell = sharedCells.emplace(field, HtmlEscapedLine(cellStart, field, u"</td>")).first;
            lines << cell->second;
        });
        lines << rowEnd;
    }
    lines << HtmlListEnd(simple);
    return lines;
}
