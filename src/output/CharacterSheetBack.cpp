// The back side of the sheet: weapons, reaction texts, story, notes and possessions.

#include "output/CharacterSheet.h"

#include "datastore/catalog/PossessionRecord.h"
#include "datastore/text/Clipper.h"
#include "datastore/text/NumberFormat.h"
#include "datastore/text/UDFs.h"
#include "model/TPC.h"
#include "output/CharacterSheetPage.h"
#include "output/PrintOptions.h"
#include "output/TPrintUtility.h"

#include <QPainter>

namespace {

constexpr int handWeaponLines = 6;
constexpr int rangedWeaponLines = 8;
constexpr int possessionsPerPage = 20;
const QString carriedMark = QString(2, QChar(0x2022));
const int wrapped = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs;

bool isHandWeapon(const PossessionRecord& record) {
    return !Trim(record.Reach).isEmpty();
}

bool isRangedWeapon(const PossessionRecord& record) {
    const QString snapShot = Trim(record.SnapShot);
    return !snapShot.isEmpty() && snapShot != QStringLiteral("0");
}

QStringList pieces(const QString& text) {
    QStringList list;
    return SplitTextTrim(text, QStringLiteral("|"), list);
}

// A swing attack of a thrown weapon is not printed among its ranged modes.
bool printableRangedMode(const QString& mode) {
    return !Trim(TPrintUtility::AfterSlash(mode)).toUpper().startsWith(QStringLiteral("SW"));
}

// What a possession costs and weighs in all: its quantity of its own or the catalog's price and weight.
double costOf(const TPossession& possession, const PossessionRecord& item) {
    return possession.Quantity * (possession.UsesCustomCost ? possession.CustomCostPerItem : item.Cost);
}

double weightOf(const TPossession& possession, const PossessionRecord& item) {
    return possession.Quantity * (possession.UsesCustomWeight ? possession.CustomWeightPerItem : item.Weight);
}

QString money(double value) {
    return FormatText(QStringLiteral("%10.2n"), {value});
}

} // namespace

// One page of the back side drawn box by box, in the order of the form, over a toolkit set up for it. Each
// possession's catalog record is read once a run through the sheet.
class CharacterSheet::BackPage : PageBoxes {
public:
    BackPage(CharacterSheet& sheet, QPainter& canvas, TPrintUtility& utility, const PrintOptions& options,
             const SheetValues& values)
        : PageBoxes(sheet.pc, canvas, utility, options, values), sheet(sheet), count(pc.Possessions.Count()) {}

    // The name on every page, with "(cont'd)" under it on a continued one.
    void printName(bool continued) {
        utility.SetFontColor(text);
        font(11);
        utility.TextAt(17, 32, values.edName);
        if (continued)
            utility.TextAt(17, 37, QStringLiteral("(cont'd)"));
    }

    // The font of the lists.
    void startLists() { font(8); }

    // Hand weapons from the given possession on. A weapon that does not fit below the ones before it opens the next
    // page; one that comes first on a page shows the lines the area has, so the list always moves on.
    void printHandWeapons(int start, SheetCounters& next) {
        int i = start;
        int v = 0;
        for (; i < count && v < handWeaponLines && next.first == -1; ++i) {
            const PossessionRecord& weapon = record(i);
            if (!isHandWeapon(weapon))
                continue;
            const QStringList modes = pieces(weapon.DmgType);
            if (v > 0 && v + modes.size() > handWeaponLines) {
                next.first = i;
                break;
            }
            const TPossession& possession = *pc.Possessions.Items(i);
            const int y = 18 + 4 * v;
            utility.TextAt(54, y, utility.PossessionName(i, weapon));
            int modeLines = 0;
            for (int m = 0; m < modes.size() && m < 3; ++m) {
                if ((m == 1 && v >= 5) || (m == 2 && v > 3))
                    break;
                utility.TextAt(89, y + 4 * m, TPrintUtility::BeforeSlash(modes.at(m)));
                utility.TextAt(99, y + 4 * m, TPrintUtility::AfterSlash(modes.at(m)));
                modeLines = m + 1;
            }
            const QStringList reaches = pieces(weapon.Reach);
            int reachLines = 0;
            for (int r = 0; r < reaches.size() && r < 3; ++r) {
                if ((r == 1 && v >= 5) || (r == 2 && v > 3))
                    break;
                utility.TextAt(111, y + 4 * r, reaches.at(r));
                reachLines = r + 1;
            }
            utility.TextAt(123, y, QString::number(pc.ST));
            utility.TextAt(130, y, possession.Description);
            utility.TextAt(160, y, QString::number(pc.ParryWithWeapon(i, false)));
            printWeaponSkill(possession, {{weapon.RelatedSkillCode, true}, {weapon.RelatedSkillCode, false}}, y);
            v += std::max({1, modeLines, reachLines});
        }
        if (next.first == -1)
            next.first = nextWeapon(i, &isHandWeapon);
    }

    // Ranged weapons from the given possession on.
    void printRangedWeapons(int start, SheetCounters& next) {
        int i = start;
        int v = 0;
        for (; i < count && v <= rangedWeaponLines && next.second == -1; ++i) {
            const PossessionRecord& weapon = record(i);
            if (!isRangedWeapon(weapon))
                continue;
            const QStringList modes = pieces(weapon.DmgType);
            if (v > 0 && v + modes.size() > rangedWeaponLines) {
                next.second = i;
                break;
            }
            const TPossession& possession = *pc.Possessions.Items(i);
            const int y = 58 + 4 * v;
            utility.TextAt(10, y, utility.PossessionName(i, weapon));
            utility.TextAt(47, y, weapon.MALF);
            auto modeAt = [&](const QString& mode, int atY) {
                utility.TextAt(56, atY, TPrintUtility::BeforeSlash(mode));
                utility.TextAt(66, atY, TPrintUtility::AfterSlash(mode));
            };
            const bool secondPrintable = modes.size() > 1 && v < rangedWeaponLines && printableRangedMode(modes.at(1));
            int lines = 1;
            if (printableRangedMode(modes.at(0))) {
                modeAt(modes.at(0), y);
                if (secondPrintable) {
                    modeAt(modes.at(1), y + 4);
                    lines = 2;
                }
            } else if (secondPrintable) {
                modeAt(modes.at(1), y);
            }
            utility.TextAt(79, y, weapon.SnapShot);
            utility.TextAt(86, y, weapon.Accuracy);
            utility.TextAt(96, y, pc.AttributeText(weapon.HalfDamage));
            utility.TextAt(104, y, pc.AttributeText(weapon.MaxRange));
            utility.TextAt(112, y, weapon.RateOfFire);
            utility.TextAt(121, y, weapon.Shots);
            utility.TextAt(131, y, weapon.MinimumStrengthRequired);
            utility.TextAt(138, y, weapon.RecoilPenalty);
            utility.TextAt(146, y, possession.Description);
            printWeaponSkill(possession,
                             {{weapon.ThrowingSkillCode, true},
                              {weapon.ThrowingSkillCode, false},
                              {weapon.RelatedSkillCode, true},
                              {weapon.RelatedSkillCode, false}},
                             y);
            v += lines;
        }
        if (next.second == -1)
            next.second = nextWeapon(i, &isRangedWeapon);
    }

    // Every possession from the given one on, twenty a page, with the page's sub-totals.
    void printPossessions(int start, SheetCounters& next) {
        double subCost = 0;
        double subWeight = 0;
        for (int n = 0; n < possessionsPerPage && start + n < count; ++n) {
            const int i = start + n;
            const TPossession& possession = *pc.Possessions.Items(i);
            const PossessionRecord& item = record(i);
            const int y = 158 + 4 * n;
            if (possession.Carried) {
                font(7, true);
                utility.SetFontColor(options.posColor);
                utility.TextAt(77, y, carriedMark);
                font(8);
                utility.SetFontColor(text);
            }
            utility.TextAt(79, y, utility.PossessionName(i, item));
            const double cost = costOf(possession, item);
            const double weight = weightOf(possession, item);
            utility.TextAt(127, y, FloatToText(cost));
            utility.TextAt(140, y, FloatToText(weight));
            subCost += cost;
            subWeight += weight;
        }
        utility.TextAt(106, 238, money(subCost));
        utility.TextAt(124, 238, money(subWeight));
        if (count - start > possessionsPerPage)
            next.third = start + possessionsPerPage;
    }

    // The totals of what is carried and of every possession; a page before the last one points to it.
    void printPossessionTotals(bool morePagesFollow) {
        font(7, true);
        utility.SetFontColor(options.posColor);
        utility.TextAt(80, 241, carriedMark);
        font(8);
        utility.SetFontColor(text);
        if (morePagesFollow) {
            utility.TextAt(109, 241, QStringLiteral("<< see last page >>"));
            utility.TextAt(109, 244, QStringLiteral("<< see last page >>"));
            return;
        }
        double carriedCost = 0, carriedWeight = 0, totalCost = 0, totalWeight = 0;
        for (int i = 0; i < count; ++i) {
            const TPossession& possession = *pc.Possessions.Items(i);
            const PossessionRecord& item = record(i);
            const double cost = costOf(possession, item);
            const double weight = weightOf(possession, item);
            totalCost += cost;
            totalWeight += weight;
            if (possession.Carried) {
                carriedCost += cost;
                carriedWeight += weight;
            }
        }
        utility.TextAt(106, 241, money(carriedCost));
        utility.TextAt(124, 241, money(carriedWeight));
        utility.TextAt(106, 244, money(totalCost));
        utility.TextAt(124, 244, money(totalWeight));
    }

    // The story and notes; their boxes reach two device pixels lower than the design gives.
    void printStoryAndNotes() {
        const QRect story = utility.ScaleRect(10, 155, 73, 203).adjusted(0, 0, 0, 2);
        const QRect notes = utility.ScaleRect(10, 214, 73, 246).adjusted(0, 2, 0, 2);
        utility.TextIn(story, values.story, wrapped);
        utility.TextIn(notes, values.notes, wrapped);
    }

    // The reputation, appearance, status and charisma texts of the reaction box.
    void printReactionTexts() {
        utility.TextIn(utility.ScaleRect(97, 102, 146, 142), utility.ReputationText(), wrapped);
        utility.TextIn(utility.ScaleRect(28, 102, 76, 106), utility.AppearanceText(), wrapped);
        utility.TextIn(utility.ScaleRect(20, 106, 76, 146), utility.StatusText(), wrapped);
        utility.TextIn(utility.ScaleRect(10, 118, 76, 158), utility.CharismaText(), wrapped);
    }

private:
    const PossessionRecord& record(int index) { return sheet.possessionRecord(index); }

    // The first weapon of the kind from the given possession on; -1 for none.
    int nextWeapon(int from, bool (*isWeapon)(const PossessionRecord&)) {
        for (int i = from; i < count; ++i)
            if (isWeapon(record(i)))
                return i;
        return -1;
    }

    // The skill's cost and level of a weapon, by the first of the (code, with description) tries the character has.
    void printWeaponSkill(const TPossession& possession, std::initializer_list<std::pair<int, bool>> tries, int y) {
        int index = -1;
        for (const auto& [code, withDescription] : tries) {
            const QString codeText = QString::number(code);
            index = withDescription ? pc.Skills.IndexOfCodeAndDescription(codeText, possession.Description)
                                    : pc.Skills.IndexOfCode(codeText);
            if (index >= 0)
                break;
        }
        if (index < 0)
            return;
        const TAbility& skill = *pc.Skills.Items(index);
        utility.SetFontColor(skill.Cost > 0 ? options.posColor : options.negColor);
        utility.TextAt(171, y, FloatToText(skill.Cost));
        utility.SetFontColor(text);
        utility.TextAt(184, y, QString::number(skill.Level));
    }

    CharacterSheet& sheet;
    const int count;
};

void CharacterSheet::PrintBackPage(QPainter& canvas, QSize device, QSize design, const PrintOptions& options,
                                   const SheetValues& values, SheetCounters& counters) {
    const bool firstPage = counters.done();
    const SheetCounters given = counters;
    SheetCounters next;
    canvas.save();

    TPrintUtility utility;
    setUp(utility, canvas, device, design, options);
    utility.DrawBackForm();
    if (options.blankSheet) {
        canvas.restore();
        counters = {};
        return;
    }

    BackPage page(*this, canvas, utility, options, values);
    page.printName(!firstPage);
    page.startLists();
    if (firstPage)
        catalogRecords.clear();
    if (firstPage || given.first != -1)
        page.printHandWeapons(firstPage ? 0 : given.first, next);
    if (firstPage || given.second != -1)
        page.printRangedWeapons(firstPage ? 0 : given.second, next);
    if (firstPage || given.third != -1)
        page.printPossessions(firstPage ? 0 : given.third, next);
    page.printPossessionTotals(next.third != -1);
    if (firstPage) {
        page.printStoryAndNotes();
        page.printReactionTexts();
    }

    canvas.restore();
    counters = next;
}
