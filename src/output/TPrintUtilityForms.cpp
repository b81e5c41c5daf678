// The fixed parts of the two sheet pages, kept as tables of design coordinates.

#include "output/TPrintUtility.h"

#include "model/TPC.h"

#include <QPainter>
#include <algorithm>

namespace {

// Colours in the integer form SetFontColor takes; drawGroup treats any negative colour as "keep
// the current one", so real colours here must stay non-negative.
constexpr int black = 0;
constexpr int navy = 8388608;

// Three coordinates handed in order to HorzBar, VertBar or HorzLine; which value is the fixed row
// or column depends on the call, e.g. the ruling loops call HorzLine(33, y, 145), which puts the
// row in the middle.
struct Bar {
    int a, b, c;
};
// Corners passed in this order to DoubleFrame; boxes may share edges or nest, e.g. {31, 170, 86,
// 248} lies inside {31, 170, 147, 248} and splits it.
struct Box {
    int left, top, right, bottom;
};
// A caption placed by TextAt at a design coordinate, so it scales with the rest of the form.
struct Text {
    int x, y;
    // Literals hold non-ASCII characters such as "®", "×" and "½", so every one goes through
    // utf8() before drawing.
    const char* text; // UTF-8
};
// Texts in one font: its size, whether bold, and its colour (-1 keeps the colour in force).
struct TextGroup {
    int points;
    bool bold;
    int color;
    // drawGroup draws these in list order, all in the group's size, weight and colour.
    std::initializer_list<Text> texts;
};

// QString::fromUtf8 decodes the table literals, which are UTF-8 encoded.
QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

// ---- Front page.

const Bar frontBars[] = {{68, 28, 199},  {161, 18, 199}, {32, 41, 81},    {32, 55, 61},
                         {32, 69, 81},   {32, 82, 81},   {32, 114, 81},   {32, 146, 81},
                         {32, 168, 147}, {81, 120, 147}, {147, 218, 199}, {32, 248, 201}};
const Bar frontVertBars[] = {{199, 12, 248}, {161, 12, 28}, {183, 12, 28}, {147, 28, 248}, {81, 28, 168}, {60, 41, 69}};
// Each box gets a DoubleFrame; smaller boxes over a larger one, such as {60, 30, 81, 41} inside
// {31, 30, 81, 41}, split it into cells.
const Box frontFrames[] = {{67, 10, 161, 28},   {163, 10, 183, 18},   {185, 10, 199, 18},   {31, 30, 81, 41},
                           {60, 30, 81, 41},    {31, 43, 61, 55},     {31, 57, 61, 69},     {31, 71, 81, 82},
                           {60, 71, 81, 82},    {31, 84, 51, 99},     {51, 84, 66, 99},     {66, 84, 81, 99},
                           {31, 99, 51, 114},   {51, 99, 66, 114},    {66, 99, 81, 114},    {31, 116, 81, 146},
                           {31, 148, 81, 153},  {31, 153, 48, 168},   {48, 153, 63, 168},   {63, 153, 82, 168},
                           {31, 170, 147, 248}, {31, 170, 86, 248},   {81, 131, 147, 139},  {90, 131, 139, 139},
                           {98, 131, 131, 139}, {106, 131, 122, 139}, {114, 131, 147, 169}, {81, 139, 147, 147},
                           {90, 139, 139, 147}, {98, 139, 131, 147},  {106, 139, 122, 147}};

// Before the box captions.
const TextGroup frontTitleTexts[] = {
    {36, true, navy, {{16, 10, "VEXAL"}}},
    {10, true, navy, {{62, 10, "®"}}},
    {14, true, navy, {{17, 23, "Character Sheet"}}},
    {18, true, black, {{33, 32, "ST"}, {33, 46, "DX"}, {33, 59, "IQ"}, {33, 73, "HT"}, {32, 86, "Mvmt"}}},
    {8,
     true,
     -1,
     {{64, 31, "FATIGUE"},
      {65, 43, "DAMAGE"},
      {61, 72, "HITS TAKEN"},
      {53, 85, "BASIC"},
      {53, 88, "SPEED"},
      {69, 85, "MOVE"},
      {37, 100, "SWIM"}}},
};

// After the box captions, still 8 pt bold.
const Text frontCaptionTexts[] = {{38, 117, "ENCUMBRANCE"},
                                  {71, 117, "MOVE"},
                                  {33, 149, "ACTIVE DEFENSES"},
                                  {35, 154, "DODGE"},
                                  {50, 154, "PARRY"},
                                  {66, 154, "BLOCK"},
                                  {33, 171, "ADVANTAGES, DISADVANTAGES AND QUIRKS"},
                                  {150, 31, "SKILLS"},
                                  {150, 220, "SUMMARY"},
                                  {150, 244, "TOTAL"},
                                  {86, 122, "BODY PROTECTION"},
                                  {84, 148, "OTHER PD"},
                                  {116, 148, "OTHER DR"}};

// Regular weight, unlike the captions drawn just before; colour -1 keeps the black set by the 18
// pt title group.
const TextGroup frontEncumbranceTexts = {8,
                                         false,
                                         -1,
                                         {{32, 124, "None (0) = 2×ST"},
                                          {32, 128, "Light (1) = 4×ST"},
                                          {32, 132, "Med (2) = 6×ST"},
                                          {32, 136, "Hvy (3) = 12×ST"},
                                          {32, 140, "X-hvy (4) = 20×ST"},
                                          {84, 133, "PD"},
                                          {84, 141, "DR"}}};

// Drawn in 7 pt regular, set just before by DrawFrontForm, not by a group.
const Text frontNameTexts[] = {{69, 13, "Name:"}, {115, 13, "Player:"}, {69, 17, "Description:"}};
// Drawn only when the character has a race; whether it was drawn also decides where the blank
// sheet's race line starts.
const Text frontRaceText = {69, 21, "Race: "};
const Text frontSmallTexts[] = {
    {166, 11, "Date Created"}, {186, 11, "Sequence"},     {164, 20, "Unspent Points"}, {186, 20, "Point Total"},
    {52, 95, "(HT+DX)/4"},     {67, 95, "Round off"},     {35, 164, "= Move"},         {50, 164, "Weapon/2"},
    {68, 164, "Shield/2"},     {91, 126, "Head"},         {99, 126, "Body"},           {107, 126, "Arms"},
    {116, 126, "Legs"},        {123, 126, "Hands"},       {132, 126, "Feet"},          {140, 126, "ALL"},
    {84, 152, "Shield:"},      {150, 224, "Attributes:"}, {150, 228, "Advantages:"},   {150, 232, "Disadvantages:"},
    {150, 236, "Quirks:"},     {150, 240, "Skills:"}};
// Both groups keep the colour in force and turn bold off; the 6 pt group is the last change before
// the footers.
const TextGroup frontTailTexts[] = {
    {8, false, -1, {{63, 48, "Thrust:"}, {63, 53, "Swing:"}, {63, 58, "Kick:"}}},
    {6, false, -1, {{180, 31, "Pt. Cost"}, {190, 31, "Level"}, {184, 220, "Point Total"}}},
};

// Fill-in lines of a blank front sheet (the race line comes apart).
const Bar frontFillInLines[] = {{76, 15, 114}, {124, 15, 160}, {82, 19, 160}};
// Drawn after the race line, whose start varies, so they sit in a separate table from
// frontFillInLines.
const Bar frontFillInLinesAfterRace[] = {{24, 42, 29}, {24, 56, 29}, {24, 70, 29}, {24, 83, 29},
                                         {72, 51, 80}, {72, 56, 80}, {72, 61, 80}, {72, 66, 80}};
// The last fixed fill-in lines, drawn after the encumbrance blanks.
const Bar frontFillInLinesLast[] = {{93, 154, 145}, {84, 159, 145}, {84, 164, 145}};

// ---- Back page.

// The speed/range table: speed/range modifier and linear measurement of each row; the size modifier is the first
// with the opposite sign.
struct RangeRow {
    // Padded to three characters, e.g. " +9" beside "+10", so the columns keep their width.
    const char* speedRange;
    const char* size;
    // Printed exactly as stored, including trailing spaces such as in "2 ft     ".
    const char* measurement;
};
// 42 rows, drawn by DrawBackForm 3 units apart from y 119, so the last row lands at 119 + 3×41 =
// 242, above the bottom bar at 248.
const RangeRow rangeRows[] = {
    {"+15", "-15", "1/10\""},    {"+14", "-14", "1/5\""},     {"+13", "-13", "1/3\""},    {"+12", "-12", "1/2\""},
    {"+11", "-11", "2/3\""},     {"+10", "-10", "1\""},       {" +9", " -9", "1½\""},     {" +8", " -8", "2\""},
    {" +7", " -7", "3\""},       {" +6", " -6", "6\""},       {" +5", " -5", "12\""},     {" +4", " -4", "1½ ft"},
    {" +3", " -3", "2 ft     "}, {" +2", " -2", "1 yd"},      {" +1", " -1", "1½ yd"},    {"  0", "  0", "2 yd"},
    {" -1", " +1", "3 yd"},      {" -2", " +2", "4½ yd"},     {" -3", " +3", "7 yd"},     {" -4", " +4", "10 yd"},
    {" -5", " +5", "15 yd"},     {" -6", " +6", "20 yd"},     {" -7", " +7", "30 yd"},    {" -8", " +8", "45 yd"},
    {" -9", " +9", "70 yd"},     {"-10", "+10", "100 yd"},    {"-11", "+11", "150 yd"},   {"-12", "+12", "200 yd"},
    {"-13", "+13", "300 yd"},    {"-14", "+14", "450 yd"},    {"-15", "+15", "700 yd"},   {"-16", "+16", "1,000 yd"},
    {"-17", "+17", "1,500 yd"},  {"-18", "+18", "2,000 yd"},  {"-19", "+19", "3,000 yd"}, {"-20", "+20", "4,500 yd"},
    {"-21", "+21", "7,000 yd"},  {"-22", "+22", "10,000 yd"}, {"-23", "+23", "10 mi"},    {"-24", "+24", "15 mi"},
    {"-25", "+25", "20 mi"},     {"-31", "+31", "200 mi"}};

const Bar backBars[] = {{54, 42, 195}, {10, 95, 195}, {10, 147, 149}, {10, 205, 75}, {10, 248, 197}};
const Bar backVertBars[] = {{75, 147, 248}, {149, 95, 248}, {195, 6, 248}};
// The six back-page boxes; the frames keep a 2-unit gap between neighbours, e.g. 95 to 97 and 147
// to 149.
const Box backFrames[] = {{52, 4, 195, 42},   {8, 44, 195, 95},  {8, 97, 78, 147},
                          {78, 97, 149, 147}, {8, 149, 75, 205}, {8, 207, 75, 248}};

// The 10 pt headings set black, and the 8 pt groups with -1 that follow keep it.
const TextGroup backTexts[] = {
    {36, true, navy, {{5, 5, "VEXAL"}}},
    {10, true, navy, {{48, 4, "®"}}},
    {14, true, navy, {{10, 17, "Character Sheet"}}},
    {10,
     true,
     black,
     {{54, 6, "HAND WEAPONS & SKILLS"},
      {10, 45, "RANGED WEAPONS & SKILLS"},
      {10, 98, "REACTION MODIFIERS"},
      {80, 98, "SPECIAL REACTION MODIFIERS"},
      {152, 98, "SPEED/RANGE TABLE"},
      {10, 150, "CHARACTER STORY"},
      {78, 150, " WEAPONS AND POSSESSIONS"},
      {10, 209, "NOTES"}}},
    {8,
     true,
     -1,
     {{8, 33, "Name:"},
      {94, 10, "Damage"},
      {54, 14, "Weapon"},
      {89, 14, "Type"},
      {99, 14, "Amount"},
      {111, 14, "Reach"},
      {123, 14, "ST"},
      {130, 14, "Notes"},
      {160, 14, "Parry"},
      {171, 14, "Pt. Cost"},
      {184, 14, "Level"},
      {61, 49, "Damage"},
      {10, 53, "Weapon"},
      {47, 53, "Malf"},
      {56, 53, "Type"},
      {66, 53, "Amount"},
      {79, 53, "SS"},
      {86, 53, "Acc"},
      {96, 53, "½D"},
      {104, 53, "Max"},
      {112, 53, "Rof"},
      {121, 53, "Shots"},
      {131, 53, "ST"},
      {138, 53, "Rcl"},
      {146, 53, "Notes"},
      {171, 53, "Pt. Cost"},
      {184, 53, "Level"},
      {10, 102, "Appearance:"},
      {10, 106, "Status:"},
      {80, 102, "Reputation:"},
      {78, 154, " Item"},
      {127, 154, "$"},
      {140, 154, "Wt."},
      {89, 238, "sub-total: $"},
      {82, 241, "\"carried\" total: $"},
      {94, 244, "total: $"},
      {139, 238, "lbs."},
      {139, 241, "lbs."},
      {139, 244, "lbs."}}},
    {8,
     false,
     -1,
     {{180, 105, "Linear"},
      {151, 108, "  Speed/"},
      {151, 111, "  Range"},
      {151, 114, " Modifier"},
      {165, 111, "   Size"},
      {165, 114, "Modifier"},
      {177, 108, "Measurement"},
      {177, 111, "    (size or"},
      {177, 114, "range/speed)"}}},
};

// Runs the toolkit's drawing over a table; kept here so the forms read as their tables.
template <typename Item, size_t N, typename Draw> void each(const Item (&items)[N], Draw draw) {
    // N is deduced from the array, so adding a row needs no count elsewhere; items are visited in
    // order, which decides what paints over what.
    for (const Item& item : items)
        draw(item);
}

// The texts of a group in the group's size, style and colour.
void drawGroup(TPrintUtility& utility, const TextGroup& group) {
    // The font is read back after SetFontSize, so bold is applied on top of the new size rather
    // than reverting it.
    QPainter& canvas = *utility.Canvas();
    utility.SetFontSize(group.points);
    QFont font = canvas.font();
    font.setBold(group.bold);
    canvas.setFont(font);
    // A negative colour leaves the previous colour in force, so a group can inherit it from the
    // group before.
    if (group.color >= 0)
        utility.SetFontColor(group.color);
    for (const Text& text : group.texts)
        utility.TextAt(text.x, text.y, utf8(text.text));
}

} // namespace

void TPrintUtility::DrawFrontForm() {
    // Black is set before any ruling, so bars and frames do not take the colour left over from
    // earlier drawing.
    SetFontColor(black);
    each(frontBars, [this](const Bar& bar) { HorzBar(bar.a, bar.b, bar.c); });
    each(frontVertBars, [this](const Bar& bar) { VertBar(bar.a, bar.b, bar.c); });
    each(frontFrames, [this](const Box& box) { DoubleFrame(box.left, box.top, box.right, box.bottom); });

    // Only the family changes here; size and weight come from each group, so the face must be set
    // before the first drawGroup.
    QFont font = canvas->font();
    font.setFamily(QStringLiteral("Arial"));
    canvas->setFont(font);
    // This local name shadows the free function, hence the :: qualifier inside.
    auto drawGroup = [this](const TextGroup& group) { ::drawGroup(*this, group); };
    each(frontTitleTexts, drawGroup);

    // The captions of the two extra boxes, centred on their box and clipped to it.
    auto boxCaption = [this](const QString& caption, int left, int right, int centre) {
        // An empty caption draws nothing and leaves the box blank.
        if (caption.isEmpty())
            return;
        // Rows 100 to 113 lie just inside the frames spanning 99 to 114; one device pixel comes
        // off the right and bottom so the clip ends inside the scaled edge.
        const QRect box(QPoint(ScaleX(left), ScaleY(100)), QPoint(ScaleX(right) - 1, ScaleY(113) - 1));
        // The layout rectangle is 2×deviceWidth wide around the centre, so centring never wraps or
        // shifts the text, and the clip alone trims it; max keeps it positive when deviceWidth is
        // 0.
        const int half = std::max(1, deviceWidth);
        // save/restore brackets the clip and pen, so the captions drawn afterwards are not clipped
        // to this box.
        canvas->save();
        canvas->setClipRect(box);
        canvas->setPen(fontColor);
        canvas->drawText(QRect(ScaleX(centre) - half, box.top(), 2 * half, box.height()),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine, DrawableText(caption));
        canvas->restore();
    };
    // Box 1 is x 52 to 65 centred at 58, and box 2 is 67 to 80 centred at 73, each just inside its
    // frame.
    boxCaption(box1Caption, 52, 65, 58);
    boxCaption(box2Caption, 67, 80, 73);
    // No font change here: these rely on the last title group having left 8 pt bold.
    for (const Text& text : frontCaptionTexts)
        TextAt(text.x, text.y, utf8(text.text));
    drawGroup(frontEncumbranceTexts);

    SetFontSize(7);
    setBold(false);
    for (const Text& text : frontNameTexts)
        TextAt(text.x, text.y, utf8(text.text));
    // A null pc and a null race both count as no race.
    const bool hasRace = pc && pc->Race();
    if (hasRace)
        TextAt(frontRaceText.x, frontRaceText.y, utf8(frontRaceText.text));
    for (const Text& text : frontSmallTexts)
        TextAt(text.x, text.y, utf8(text.text));
    each(frontTailTexts, drawGroup);

    SetFontSize(6);
    setBold(true);
    // Footers sit at row 251, below the bottom bar at 248, in 6 pt bold.
    TextAt(31, 251, SystemFooter(programName));
    TextAt(125, 251, GameFooter());
    // Bold goes off again, so text drawn after the form starts regular.
    setBold(false);

    // Everything below is ruling; without it the form ends at the footers.
    if (!printUnderlines)
        return;
    // Eighteen lines, every 4 units from 179 to 247, in the advantages box; a blank sheet also
    // gets a stub at x 24 to 29 on each.
    for (int y = 179; y <= 247; y += 4) {
        HorzLine(33, y, 145);
        if (blankSheet)
            HorzLine(24, y, 29);
    }
    // (218 − 38) / 4 + 1 = 46 lines down the skills column.
    for (int y = 38; y <= 218; y += 4)
        HorzLine(150, y, 198);
    if (!blankSheet)
        return;
    each(frontFillInLines, [this](const Bar& line) { HorzLine(line.a, line.b, line.c); });
    // The race line starts after the "Race: " caption (x 76) when it was drawn, else at 67.
    HorzLine(hasRace ? 76 : 67, 23, 160);
    each(frontFillInLinesAfterRace, [this](const Bar& line) { HorzLine(line.a, line.b, line.c); });
    // Two short blanks on each encumbrance row, from 127 to 143, 4 units apart.
    for (int y : {127, 131, 135, 139, 143}) {
        HorzLine(55, y, 67);
        HorzLine(70, y, 80);
    }
    each(frontFillInLinesLast, [this](const Bar& line) { HorzLine(line.a, line.b, line.c); });
    // Five blanks beside the summary captions Attributes to Skills, at 226 to 242.
    for (int y : {226, 230, 234, 238, 242})
        HorzLine(168, y, 198);
}

void TPrintUtility::DrawBackForm() {
    // The speed/range table comes first, in the face the canvas has; its texts are opaque on the band they sit on.
    SetFontSize(7);
    setBold(false);
    const QColor white(Qt::white);
    const QColor silver(0xC0, 0xC0, 0xC0);
    // In opaque mode each text fills its rectangle with the background colour, so rows on a shaded
    // band show on silver and the rest on white.
    canvas->setBackgroundMode(Qt::OpaqueMode);
    int k = 0;
    for (const RangeRow& row : rangeRows) {
        // Row k sits at 119 + 3k; e.g. k = 2 gives y 125.
        const int y = 119 + 3 * k;
        // Every fourth row from k = 2 starts a 6-unit band covering rows k and k + 1: k = 2 shades
        // 125 to 131, silver stays for k = 3, and white returns at k = 4.
        if (k % 4 == 2) {
            // The band is painted before the row's texts, so the texts land on top of it.
            ShadeBand(151, y, 195, y + 6);
            canvas->setBackground(silver);
        } else if (k % 4 == 0) {
            canvas->setBackground(white);
        }
        TextAt(154, y, utf8(row.speedRange));
        TextAt(168, y, utf8(row.size));
        TextAt(182, y, utf8(row.measurement));
        ++k;
    }
    // White and transparent mode are restored, so the ruling and groups that follow draw without a
    // filled box behind them.
    canvas->setBackground(white);
    canvas->setBackgroundMode(Qt::TransparentMode);

    SetFontColor(black);
    // Bars and frames come after the table, so they paint over the bands' edges at x 151 and 195.
    each(backBars, [this](const Bar& bar) { HorzBar(bar.a, bar.b, bar.c); });
    each(backVertBars, [this](const Bar& bar) { VertBar(bar.a, bar.b, bar.c); });
    each(backFrames, [this](const Box& box) { DoubleFrame(box.left, box.top, box.right, box.bottom); });

    QFont font = canvas->font();
    font.setFamily(QStringLiteral("Arial"));
    canvas->setFont(font);
    each(backTexts, [this](const TextGroup& group) { drawGroup(*this, group); });
    SetFontSize(7);
    setBold(false);
    // The note is drawn opaque on white, so it blanks whatever lies beneath its text.
    canvas->setBackgroundMode(Qt::OpaqueMode);
    canvas->setBackground(white);
    TextAt(152, 102, QStringLiteral("For complete table, see p. B201"));
    canvas->setBackgroundMode(Qt::TransparentMode);

    SetFontSize(6);
    setBold(true);
    // Same footers and style as the front page, but starting at x 8 to fit the back page's left
    // edge.
    TextAt(8, 251, SystemFooter(programName));
    TextAt(125, 251, GameFooter());
    setBold(false);

    if (!printUnderlines)
        return;
    HorzLine(17, 36, 51);
    // Five lines, 21 to 37, under the hand-weapon headings.
    for (int y = 21; y <= 37; y += 4)
        HorzLine(54, y, 192);
    // Eight lines, 61 to 89, for ranged weapons.
    for (int y = 61; y <= 89; y += 4)
        HorzLine(10, y, 192);
    HorzLine(28, 105, 76);
    HorzLine(20, 109, 76);
    // Nine lines, 113 to 145, under Appearance and Status.
    for (int y = 113; y <= 145; y += 4)
        HorzLine(10, y, 76);
    HorzLine(97, 105, 146);
    for (int y = 109; y <= 145; y += 4)
        HorzLine(80, y, 146);
    // The story and notes boxes are ruled only on a blank sheet, while the possessions lines below
    // are always drawn.
    if (blankSheet) {
        for (int y = 157; y <= 201; y += 4)
            HorzLine(10, y, 72);
        for (int y = 217; y <= 245; y += 4)
            HorzLine(10, y, 72);
    }
    // Nineteen lines, 161 to 233, which stop above the sub-total row at 238.
    for (int y = 161; y <= 233; y += 4)
        HorzLine(79, y, 146);
}

QString TPrintUtility::SystemFooter(const QString& programName) {
    return QStringLiteral("Made with ") + programName + QStringLiteral(", the character generator for VEXAL");
}

QString TPrintUtility::GameFooter() {
    return QStringLiteral("VEXAL is a tabletop role-playing game.");
}
