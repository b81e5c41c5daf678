#pragma once

#include <QColor>
#include <QString>

class QByteArray;
class QPainter;
class QRect;
class TPC;
struct PossessionRecord;

// The drawing toolkit of the two-page graphical character sheet. Everything is laid out on a design page (by default
// 203 x 260 millimetres) and scaled to the device drawn on by integer arithmetic: the printer, a vector page file or
// an image. It carries the few settings drawing needs, draws bars, lines, frames, shaded bands and text at design
// coordinates, draws the fixed parts of the front and back page, and offers the text builders and the line advance of
// the advantage list that the page writers share. It owns none of the objects it refers to.
//
// Text is placed by its top-left corner; backgrounds stay transparent except where a form asks for opaque text. Each
// operation that changes the pen restores it before it returns.
class TPrintUtility {
public:
    static constexpr int defaultPageWidth = 203;
    static constexpr int defaultPageHeight = 260;
    static constexpr int marginLimit = 1000;
    // The columns of the advantage list (each inside its half of the area's frame), and the column of a full list.
    static constexpr int firstADQColumn = 33;
    static constexpr int secondADQColumn = 87;
    static constexpr int fullADQColumn = -1;

    TPrintUtility() = default;

    // The footer lines of the sheets and documents: the line naming this program, and the game's notice.
    static QString SystemFooter(const QString& programName);
    static QString GameFooter();

    // Held to -1000..1000.
    void SetMargin(int value);
    void SetDeviceWidth(int value) { deviceWidth = value; }
    void SetDeviceHeight(int value) { deviceHeight = value; }
    void SetCanvas(QPainter* value) { canvas = value; }
    void SetPrintInColor(bool value) { printInColor = value; }
    void SetPC(const TPC* value) { pc = value; }
    void SetShowSkillAttribute(bool value) { showSkillAttribute = value; }
    void SetPrintEnhLimits(bool value) { printEnhLimits = value; }
    void SetBox1Caption(const QString& value) { box1Caption = value; }
    void SetBox2Caption(const QString& value) { box2Caption = value; }
    void SetProgramName(const QString& value) { programName = value; }
    void SetPrintUnderlines(bool value) { printUnderlines = value; }
    void SetBlankSheet(bool value) { blankSheet = value; }
    // A design size outside 1..1000 reads as the default (203 wide, 260 high), so scaling never divides by zero.
    void SetPageWidth(int value);
    void SetPageHeight(int value);

    int Margin() const { return margin; }
    int DeviceWidth() const { return deviceWidth; }
    int DeviceHeight() const { return deviceHeight; }
    QPainter* Canvas() const { return canvas; }
    bool PrintInColor() const { return printInColor; }
    const TPC* PC() const { return pc; }
    bool ShowSkillAttribute() const { return showSkillAttribute; }
    bool PrintEnhLimits() const { return printEnhLimits; }
    const QString& Box1Caption() const { return box1Caption; }
    const QString& Box2Caption() const { return box2Caption; }
    const QString& ProgramName() const { return programName; }
    bool PrintUnderlines() const { return printUnderlines; }
    bool BlankSheet() const { return blankSheet; }
    int PageWidth() const { return pageWidth; }
    int PageHeight() const { return pageHeight; }

    // Design to device: (x + Margin when asked) x DeviceWidth / PageWidth, and y x DeviceHeight / PageHeight, in
    // 64-bit arithmetic truncated towards zero. The margin never applies to y.
    int ScaleX(int x, bool withMargin = true) const;
    int ScaleY(int y) const;

    // The text with its top-left corner at the scaled point, in the canvas font and the font colour.
    void TextAt(int x, int y, const QString& text);
    // The device rectangle of a design rectangle, its right and bottom edges excluded.
    QRect ScaleRect(int left, int top, int right, int bottom) const;
    // TextAt, showing only what falls inside the design rectangle.
    void ClippedTextAt(int x, int y, const QString& text, int right, int bottom);
    // The text inside the device rectangle from its top-left corner, in the font colour, laid out by the flags (word
    // wrap, tab expansion, alignment) and clipped to the rectangle. "&" is shown as it is.
    void TextIn(const QRect& deviceRect, const QString& text, int flags);
    // Black filled rectangle from (x1, y) to (x2, y + 2 units), right and bottom edges excluded.
    void HorzBar(int x1, int y, int x2);
    // Black filled rectangle from (x, y1) to (x + 2 units without margin, y2).
    void VertBar(int x, int y1, int y2);
    // Black line one pixel wide from (x1, y) to (x2, y), its end point excluded.
    void HorzLine(int x1, int y, int x2);
    // A black one-pixel frame of the rectangle, and a second one moved by one pixel right and down.
    void DoubleFrame(int left, int top, int right, int bottom);
    // The rectangle filled with silver.
    void ShadeBand(int left, int top, int right, int bottom);
    void SetFontSize(int points);
    // The colour (0x00BBGGRR) when printing in colour, else black.
    void SetFontColor(int winColor);
    const QColor& FontColor() const { return fontColor; }
    // "a" when a > 0, then "/" and b when b > 0: "3", "3/2", "/2" or nothing.
    void PairAt(int x, int y, int a, int b);
    static QString PairText(int a, int b);
    // The image stored in the blob, stretched into the device rectangle; a blob that is no readable image draws
    // nothing.
    static void DrawBitmap(QPainter& canvas, const QRect& deviceRect, const QByteArray& bitmap);

    // A text as the pages draw it: without the characters XML forbids (control characters an import brought in),
    // which show nothing on paper and would make a page saved as SVG unreadable.
    static QString DrawableText(const QString& text);

    // The trimmed text before / after the first "/" (the whole text / empty without one).
    static QString BeforeSlash(const QString& text);
    static QString AfterSlash(const QString& text);
    // The possession's display name, followed by " (" + its quantity + ")" when the quantity is not 1. A possession
    // whose catalog entry is missing shows its own name, else "<<error>>", and no message.
    QString PossessionName(int index) const;
    // The same with the catalog record already read (an empty record for a missing entry).
    QString PossessionName(int index, const PossessionRecord& record) const;
    // Whether the catalog skill of the code is a spell: its category name, upper-cased, begins with "SPELL" (a wider
    // test than the character's skill list uses, which asks for "SPELLS:").
    bool IsSpell(const QString& skillCode) const;
    // Whether the catalog skill's type, upper-cased, is exactly "A" or "H".
    bool IsManeuver(const QString& skillCode) const;

    // The reaction texts of the back page, from the character's advantages and their catalog entries (names compared
    // without regard to case):
    // one line per "Reputation" or "Reputation/TL" entry, "+" and the level for a cost of 0 or more, else "-" and the
    // level, then " (" + the trimmed description + ")" when there is one; lines joined with CR LF.
    QString ReputationText() const;
    // The same for the entries whose catalog name begins with "Status".
    QString StatusText() const;
    // "Charisma: +" and the level of the first "Charisma" entry; empty without one.
    QString CharismaText() const;
    // The catalog reaction modifier of the last entry whose catalog name begins with "Appearance -"; empty without one.
    QString AppearanceText() const;

    // The next line of the advantage, disadvantage and quirk list: 18 lines per column, one fewer when the character
    // has a race other than human (its line comes last) and one fewer for an advantage whose enhancements and
    // limitations are printed on a line of their own. Past the limit the list goes on at line 1 of the next column;
    // after the second column the column is -1 (the list area is full) and stays so.
    void NextADQLine(int& line, int& column, int entryIndex, bool isQuirk) const;

    // The fixed parts of the front and the back page, drawn over what the canvas holds.
    void DrawFrontForm();
    void DrawBackForm();

private:
    void setBold(bool bold);
    void drawRect(int left, int top, int right, int bottom, const QColor& color);
    bool hasNonHumanRace() const;
    // The level lines of the entries whose catalog name passes the test.
    QString levelLines(bool (*matches)(const QString& upperName)) const;

    int margin = 0;
    int deviceWidth = 0;
    int deviceHeight = 0;
    QPainter* canvas = nullptr;
    bool printInColor = true;
    const TPC* pc = nullptr;
    bool showSkillAttribute = false;
    bool printEnhLimits = false;
    QString box1Caption;
    QString box2Caption;
    QString programName;
    bool printUnderlines = true;
    bool blankSheet = false;
    int pageHeight = defaultPageHeight;
    int pageWidth = defaultPageWidth;
    QColor fontColor = Qt::black;
};
