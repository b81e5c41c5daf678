// The sheet's run and its front side; the back side is in CharacterSheetBack.cpp.

#include "output/CharacterSheet.h"

#include "datastore/TDM1.h"
#include "datastore/platform/Services.h"
#include "datastore/text/Clipper.h"
#include "datastore/text/ConversionError.h"
#include "datastore/text/NumberFormat.h"
#include "datastore/text/UDFs.h"
#include "model/CharacterRows.h"
#include "model/EnhLimitText.h"
#include "model/SplitST.h"
#include "model/TPC.h"
#include "output/CharacterSheetPage.h"
#include "output/PrintOptions.h"
#include "output/TPrintUtility.h"

#include <QLocale>
#include <QPainter>
#include <algorithm>

const QString CharacterSheet::programName = QStringLiteral("QIRO");

CharacterSheet::CharacterSheet(TPC& pc) : pc(pc) {}

CharacterSheet::~CharacterSheet() {
    if (running)
        pc.ReleaseCatalogPossessions();
}

void CharacterSheet::BeginRun() {
    missingPossessions.clear();
    catalogRecords.clear();
    // The pages read each possession's catalog record many times (armour, shield, parry, the lists): once from the
    // catalog for the whole run.
    pc.HoldCatalogPossessions();
    running = true;
}

void CharacterSheet::EndRun() {
    const QString text = MissingPossessionsText(missingPossessions);
    missingPossessions.clear();
    catalogRecords.clear();
    if (running)
        pc.ReleaseCatalogPossessions();
    running = false;
    if (!text.isEmpty())
        Services::warning(text);
}

QString CharacterSheet::MissingPossessionsText(const QSet<int>& codes) {
    if (codes.isEmpty())
        return {};
    QList<int> sorted(codes.cbegin(), codes.cend());
    std::sort(sorted.begin(), sorted.end());
    QStringList texts;
    for (int code : sorted)
        texts << QString::number(code);
    return QStringLiteral("The catalog has no possession with the code %1.  The sheet shows %2 by name only, without "
                          "catalog cost, weight or weapon values.")
        .arg(texts.join(QStringLiteral(", ")), sorted.size() == 1 ? QStringLiteral("it") : QStringLiteral("them"));
}

void CharacterSheet::setUp(TPrintUtility& utility, QPainter& canvas, QSize device, QSize design,
                           const PrintOptions& options) const {
    utility.SetCanvas(&canvas);
    utility.SetDeviceWidth(device.width());
    utility.SetDeviceHeight(device.height());
    utility.SetPageWidth(design.width());
    utility.SetPageHeight(design.height());
    utility.SetMargin(options.xMargin);
    utility.SetPrintInColor(options.printInColor);
    utility.SetPrintUnderlines(options.underline);
    utility.SetBlankSheet(options.blankSheet);
    utility.SetPrintEnhLimits(options.printEnhLimits);
    utility.SetShowSkillAttribute(options.stdShowSkillAttribute);
    utility.SetProgramName(programName);
    utility.SetPC(&pc);
}

const PossessionRecord& CharacterSheet::possessionRecord(int index) {
    static const PossessionRecord none;
    const TPossession* possession = pc.Possessions.Items(index);
    if (!possession)
        return none;
    const int code = possession->PossessionCode;
    auto found = catalogRecords.find(code);
    if (found != catalogRecords.end())
        return found->second;
    PossessionRecord& record = catalogRecords[code];
    if (!pc.CatalogPossession(code, record))
        missingPossessions.insert(code);
    return record;
}

QString CharacterSheet::SkillCostText(float cost) {
    return PadLeft(FormatNumber(FloatAsShown(cost), 3), 3);
}

double CharacterSheet::LabelValue(const QString& text) {
    try {
        return TextToFloat(Trim(text));
    } catch (const ConversionError&) {
        return 0;
    }
}

namespace {

constexpr int firstADQLineY = 176;
constexpr int skillLinesPerPage = 44;
const QString more = QStringLiteral("more...");
const QString contd = QStringLiteral(" (cont'd)");

int adqY(int line) {
    return firstADQLineY + 4 * (line - 1);
}

int skillY(int line) {
    return 35 + 4 * line;
}

// The enhancement/limitation items of an entry as one text ("a{10%}, b{-5%}"), or empty when none is printed.
QString enhLimitItems(const TAbility& entry) {
    if (!HasEnhLimitItems(entry.EnhancementsLimitations))
        return {};
    return entry.EnhancementsLimitations.join(QStringLiteral(", "));
}

} // namespace

// One page of the front side drawn box by box, in the order of the form, over a toolkit set up for it. The
// advantages, disadvantages and quirks share the area's line and column; the font and colour one box leaves are those
// the next one starts with.
class CharacterSheet::FrontPage : PageBoxes {
public:
    using PageBoxes::PageBoxes;

    // The name on every page, followed by " (cont'd)" on a continued one.
    void printName(bool continued) {
        utility.SetFontColor(text);
        font(7, true);
        utility.TextAt(77, 13, values.edName + (continued ? contd : QString()));
    }

    // The four attributes (ST with the split ST's level, HT with the hit points when they differ) and their costs.
    void printAttributes() {
        font(18, true);
        SplitST split;
        if (pc.FindSplitST(split))
            utility.TextAt(42, 32, values.edST + QLatin1Char('/') + QString::number(split.Level));
        else
            utility.TextAt(44, 32, values.edST);
        utility.TextAt(44, 46, values.edDX);
        utility.TextAt(44, 59, values.edIQ);
        utility.TextAt(44, 73, values.edHT);
        const int hitPoints = pc.HitPoints();
        if (hitPoints != pc.HT)
            utility.TextAt(51, 73, QLatin1Char('/') + QString::number(hitPoints));

        font(7);
        const std::pair<const QString*, int> costs[] = {
            {&values.lblST, 40}, {&values.lblDX, 54}, {&values.lblIQ, 68}, {&values.lblHT, 81}};
        for (const auto& [label, y] : costs) {
            signColor(LabelValue(*label), true);
            utility.TextAt(25, y, PadLeft(*label, 3));
        }
    }

    // The player, appearance, race and creation date, in the font of the attribute costs.
    void printPersonalDetails() {
        utility.SetFontColor(text);
        utility.TextAt(125, 13, values.edPlayerName);
        utility.ClippedTextAt(82, 17, values.edAppearance, 160, 20);
        if (const TPC* race = pc.Race()) {
            QString raceText = race->Name;
            if (!Trim(race->Description).isEmpty())
                raceText += QStringLiteral(" (") + race->Description + QLatin1Char(')');
            utility.TextIn(utility.ScaleRect(77, 21, 155, 27), raceText, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
        }
        utility.TextAt(167, 14, QLocale().toString(pc.DateCreated.date(), QStringLiteral("d-MMM-yy")));
    }

    // The point total, the unspent points and the fatigue.
    void printPointsAndFatigue() {
        font(10);
        utility.TextAt(188, 24, values.edPointTotal);
        utility.TextAt(68, 35, FloatToText(pc.Fatigue()));
        utility.TextAt(172, 24, values.lblAvailPoints);
    }

    // The swim, the two user value boxes (a box shows its value only with a caption) and the move.
    void printSwimUserValuesAndMove(const QString& box1Label, const QString& box1Value, const QString& box2Label,
                                    const QString& box2Value, QSize device) {
        font(12);
        utility.TextAt(38, 104, QString::number(pc.Swim()));
        auto boxValue = [&](const QString& label, const QString& value, int left, int right, int centre) {
            if (label.isEmpty() || value.isEmpty())
                return;
            const QRect box = utility.ScaleRect(left, 104, right, 113);
            const int half = std::max(1, device.width());
            canvas.save();
            canvas.setClipRect(box, Qt::IntersectClip);
            utility.TextIn(QRect(utility.ScaleX(centre) - half, box.top(), 2 * half, box.height()), value,
                           Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine);
            canvas.restore();
        };
        boxValue(box1Label, box1Value, 52, 65, 58);
        boxValue(box2Label, box2Value, 67, 80, 73);
        utility.TextAt(71, 90, QString::number(pc.Move()));
    }

    // The damage, the basic speed and the encumbrance levels with their moves.
    void printDamageAndEncumbrance() {
        font(8);
        utility.TextAt(72, 48, pc.ThrustDamage());
        utility.TextAt(72, 53, pc.SwingDamage());
        utility.TextAt(72, 58, pc.Kick());
        utility.TextAt(55, 91, values.dbeBasicSpeed);
        const QString* limits[] = {&values.dbeEncNone, &values.dbeEncLight, &values.dbeEncMed, &values.dbeEncHvy,
                                   &values.dbeEncXHvy};
        const float speed = pc.Speed();
        for (int k = 0; k < 5; ++k) {
            utility.TextAt(57, 124 + 4 * k, *limits[k]);
            utility.TextAt(74, 124 + 4 * k, QString::number(int(speed - float(k))));
        }
    }

    // Dodge, parry (with the skill it uses) and block, and the body protection with the shield.
    void printDefensesAndProtection() {
        font(10);
        utility.TextAt(37, 157, QString::number(pc.Dodge()));
        // The parry and the skill it uses come from one run of the parry rules (ParrySkillName runs them again).
        pc.ParrySkill.clear();
        utility.TextAt(53, 157, QString::number(pc.Parry()));
        const QString parrySkill = pc.ParrySkill;
        if (pc.Preferences().ShowDefaultBlock || pc.HasShield())
            utility.TextAt(71, 157, QString::number(pc.Block()));
        const std::array<int, 6> pd = pc.ArmourPD();
        const std::array<int, 6> pdImpaling = pc.ArmourPDvsImpaling();
        const std::array<int, 6> dr = pc.ArmourDR();
        const std::array<int, 6> drImpaling = pc.ArmourDRvsImpaling();
        const int columns[] = {92, 100, 108, 117, 124, 133};
        for (size_t c = 0; c < 6; ++c) {
            utility.PairAt(columns[c], 133, pd[c], pdImpaling[c]);
            utility.PairAt(columns[c], 141, dr[c], drImpaling[c]);
        }
        utility.PairAt(141, 133, pd[1], 0);
        utility.PairAt(141, 141, dr[1], 0);
        // On the fill-in line after "Shield:", clear of the label.
        utility.TextAt(93, 151, pc.ShieldText());
        font(7);
        utility.TextAt(50, 161, parrySkill);
    }

    // The point summary as the summary window shows it; returns the sum of its lines for the total.
    double printPointSummary() {
        font(8);
        const struct {
            const QString* label;
            int y;
            int color; // 0: by sign, 1: positive, 2: negative
        } sections[] = {{&values.lblAttributes, 223, 0},
                        {&values.lblAdvantages, 227, 1},
                        {&values.lblDisadvantages, 231, 2},
                        {&values.lblQuirks, 235, 2},
                        {&values.lblSkills, 239, 1}};
        double total = 0;
        for (const auto& section : sections) {
            const double value = LabelValue(*section.label);
            total += value;
            if (section.color == 0)
                signColor(value);
            else
                utility.SetFontColor(section.color == 1 ? options.posColor : options.negColor);
            utility.TextAt(188, section.y, *section.label);
        }
        return total;
    }

    // The stored picture of a saved character, stretched into its box.
    void printPicture() {
        if (pc.Code < 0)
            return;
        const QByteArray picture = CharacterRows(pc.DataModule().dbQIRO()).ReadPicture(pc.Code);
        if (!picture.isEmpty())
            TPrintUtility::DrawBitmap(canvas, utility.ScaleRect(83, 30, 147, 120), picture);
    }

    void printPointSummaryTotal(double total) {
        utility.SetFontColor(text);
        font(10, true);
        utility.TextAt(188, 244, FloatToText(total));
    }

    // The advantages, disadvantages and quirks in the two columns of their area, from the given entries on (-1 for
    // none); the first page starts with the race's line. The entries that do not fit are noted in next.
    void printAdvantagesAndQuirks(bool firstPage, const SheetCounters& given, SheetCounters& next) {
        font(8);
        if (firstPage)
            printRaceLine();
        if (firstPage || given.first > 0)
            printAdvantages(firstPage ? 0 : given.first, next);
        if (firstPage || given.third >= 0)
            printQuirks(firstPage ? 0 : given.third, next);
    }

    // Skills from the given one on, 44 lines a page; next notes the first that does not fit.
    void printSkills(int start, SheetCounters& next) {
        int line = 0;
        for (int i = start; i < pc.Skills.Count(); ++i) {
            const TAbility& entry = *pc.Skills.Items(i);
            if (options.dontPrintSpells && (utility.IsSpell(entry.Code) || utility.IsManeuver(entry.Code)))
                continue;
            ++line;
            if (line > skillLinesPerPage) {
                next.second = i;
                utility.SetFontColor(text);
                font(8, false, true);
                utility.TextAt(150, skillY(line), more);
                break;
            }
            font(8);
            utility.SetFontColor(text);
            const std::shared_ptr<const TSkill> skill = pc.Skills.CatalogSkill(i);
            QString name;
            if (!skill) {
                name = QStringLiteral("<<error: ") + entry.Code + QStringLiteral(">>");
            } else {
                name = upper(Trim(pc.Skills.DisplayName(i)));
                const QString type = Trim(skill->Type);
                if ((type == QStringLiteral("M") || type == QStringLiteral("P")) && entry.SuperPowerLevel > 0)
                    name += QStringLiteral("(+") + QString::number(entry.SuperPowerLevel) + QLatin1Char(')');
            }
            const int y = skillY(line);
            utility.TextAt(150, y, name);
            signColor(entry.Cost);
            const QString level = PadLeft(QString::number(entry.Level), 3);
            if (options.stdShowSkillAttribute) {
                font(7);
                utility.TextAt(180, y, SkillCostText(entry.Cost));
                utility.SetFontColor(text);
                utility.TextAt(187, y, level);
                const QString attribute = skill ? pc.SkillLevelText(entry, *skill, false) : QString();
                utility.TextAt(191, y, PadRight(QLatin1Char('[') + attribute + QLatin1Char(']'), 7));
            } else {
                utility.TextAt(183, y, SkillCostText(entry.Cost));
                utility.SetFontColor(text);
                utility.TextAt(192, y, level);
            }
            font(8, false, true);
            const QString description = Trim(entry.Description);
            if (!description.isEmpty()) {
                ++line;
                utility.TextAt(150, skillY(line), QStringLiteral("   ") + description);
            }
            const QString items = options.printEnhLimits ? enhLimitItems(entry) : QString();
            if (!items.isEmpty()) {
                ++line;
                utility.TextAt(150, skillY(line),
                               QStringLiteral("   ") + Trim(QStringLiteral("  (") + items + QLatin1Char(')')));
            }
        }
    }

private:
    // The race's cost and summary on the last line of the area, for any race but a human one.
    void printRaceLine() {
        const TPC* race = pc.Race();
        if (!race || Trim(race->Name).toUpper() == QStringLiteral("HUMAN"))
            return;
        const int raceCost = int(pc.Race()->GetTotalCost());
        signColor(raceCost);
        utility.TextAt(TPrintUtility::firstADQColumn, 244, PadLeft(QString::number(raceCost), 3));
        utility.SetFontColor(text);
        utility.ClippedTextAt(TPrintUtility::firstADQColumn + 8, 244, QStringLiteral("RACE: ") + pc.RaceSummary(), 145,
                              247);
    }

    void printAdvantages(int start, SheetCounters& next) {
        for (int i = start; i < pc.AdvDisads.Count(); ++i) {
            utility.NextADQLine(line, column, i, false);
            if (column == TPrintUtility::fullADQColumn) {
                if (next.first == -1) {
                    next.first = i;
                    writeMore();
                }
                break;
            }
            const TAbility& entry = *pc.AdvDisads.Items(i);
            listCost(int(entry.Cost));
            QString name;
            if (!pc.AdvDisads.CatalogAdvDisad(i)) {
                name = QStringLiteral("<<error: ") + entry.Code + QStringLiteral(">>");
            } else {
                name = upper(Trim(pc.AdvDisads.DisplayName(i)));
                if (entry.Level > 0)
                    name += QLatin1Char('+') + QString::number(entry.Level);
                const QString description = Trim(entry.Description);
                if (!name.isEmpty() && !description.isEmpty())
                    name += QStringLiteral(" / ") + upper(description);
            }
            listText(name);
            const QString items = options.printEnhLimits ? enhLimitItems(entry) : QString();
            if (!items.isEmpty()) {
                ++line;
                listText(QStringLiteral("  (") + items + QLatin1Char(')'));
            }
        }
    }

    void printQuirks(int start, SheetCounters& next) {
        for (int i = start; i < pc.Quirks.Count(); ++i) {
            utility.NextADQLine(line, column, i, true);
            if (column == TPrintUtility::fullADQColumn) {
                if (next.third == -1) {
                    next.third = i;
                    writeMore();
                }
                break;
            }
            const TQuirk& quirk = *pc.Quirks.Items(i);
            listCost(quirk.Cost);
            listText(upper(Trim(quirk.Description)));
        }
    }

    // "more..." over the area, once a page.
    void writeMore() {
        if (moreWritten)
            return;
        moreWritten = true;
        utility.SetFontColor(text);
        font(8, false, true);
        utility.TextAt(130, 171, more);
        font(8);
    }

    // A text of the list: unclipped in the first column, clipped to the entry's width in the second.
    void listText(const QString& value) {
        const int x = column + 8;
        const int y = adqY(line);
        if (column == TPrintUtility::firstADQColumn)
            utility.TextAt(x, y, value);
        else
            utility.ClippedTextAt(x, y, value, column + 60, y + 4);
    }

    void listCost(int cost) {
        signColor(cost);
        utility.TextAt(column, adqY(line), PadLeft(QString::number(cost), 3));
        utility.SetFontColor(text);
    }

    QString upper(const QString& value) const { return options.uppercase ? value.toUpper() : value; }

    // Below zero (or below one) in the negative colour, else in the positive one.
    void signColor(double value, bool negativeBelowOne = false) {
        utility.SetFontColor((negativeBelowOne ? value < 1 : value < 0) ? options.negColor : options.posColor);
    }

    // The place of the next entry of the advantage area.
    int line = 0;
    int column = TPrintUtility::firstADQColumn;
    bool moreWritten = false;
};

void CharacterSheet::PrintFrontPage(QPainter& canvas, QSize device, QSize design, const PrintOptions& options,
                                    const SheetValues& values, SheetCounters& counters) {
    const bool firstPage = counters.done();
    const SheetCounters given = counters;
    SheetCounters next;
    canvas.save();

    QString box1Label, box1Value, box2Label, box2Value;
    pc.DataModule().GetBoxUserValues(pc.UserValueList(), box1Label, box1Value, box2Label, box2Value);
    TPrintUtility utility;
    setUp(utility, canvas, device, design, options);
    utility.SetBox1Caption(box1Label);
    utility.SetBox2Caption(box2Label);
    utility.DrawFrontForm();
    if (options.blankSheet) {
        canvas.restore();
        counters = {};
        return;
    }

    FrontPage page(pc, canvas, utility, options, values);
    page.printName(!firstPage);
    if (firstPage) {
        page.printAttributes();
        page.printPersonalDetails();
        page.printPointsAndFatigue();
        page.printSwimUserValuesAndMove(box1Label, box1Value, box2Label, box2Value, device);
        page.printDamageAndEncumbrance();
        page.printDefensesAndProtection();
        const double total = page.printPointSummary();
        page.printPicture();
        page.printPointSummaryTotal(total);
    }
    page.printAdvantagesAndQuirks(firstPage, given, next);
    if (firstPage || given.second > 0)
        page.printSkills(firstPage ? 0 : given.second, next);

    canvas.restore();
    counters = next;
}
