/*
 * Implements the design-to-device scaling and the drawing primitives of the character sheet on the
 * QPainter given by SetCanvas, and the text builders that read the character given by SetPC. Every
 * drawing call goes through ScaleX and ScaleY, so the device and page sizes and the margin must be
 * set before drawing, and a canvas before any method that draws. The methods that read the
 * character return empty text or false when none is set. Filled shapes go through drawRect, which
 * skips rectangles with no width or height; pen and clip changes are undone before a method
 * returns.
 */
#include "output/TPrintUtility.h"

#include "datastore/TDM1.h"
#include "datastore/text/Clipper.h"
#include "datastore/text/UDFs.h"
#include "datastore/text/WinColor.h"
#include "datastore/text/XmlText.h"
#include "model/EnhLimitText.h"
#include "model/EntryDisplayName.h"
#include "model/TPC.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <limits>

namespace {

// Truncates towards zero, as integer division does, and keeps the result inside int.
int scaled(qint64 value, qint64 device, qint64 page) {
    // The product is taken in 64 bits so large device sizes do not overflow int. Example: x 100,
    // device 4800, page 203 gives 480000 / 203 = 2364, the remainder dropped; -10 gives -236,
    // truncated towards zero.
    const qint64 result = value * device / page;
    return int(std::clamp<qint64>(result, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int validPageSize(int value, int fallback) {
    // 0, negatives and 1001 fall back to the default, so the page size used as a divisor is always
    // at least 1.
    return value >= 1 && value <= 1000 ? value : fallback;
}

} // namespace

void TPrintUtility::SetMargin(int value) {
    // Keeps x plus the margin within a bounded range before scaling.
    margin = std::clamp(value, -marginLimit, marginLimit);
}

void TPrintUtility::SetPageWidth(int value) {
    pageWidth = validPageSize(value, defaultPageWidth);
}

void TPrintUtility::SetPageHeight(int value) {
    pageHeight = validPageSize(value, defaultPageHeight);
}

int TPrintUtility::ScaleX(int x, bool withMargin) const {
    // The margin is added in design units before scaling; callers pass withMargin false when
    // scaling a width, not a position.
    return scaled(qint64(x) + (withMargin ? margin : 0), deviceWidth, pageWidth);
}

int TPrintUtility::ScaleY(int y) const {
    return scaled(y, deviceHeight, pageHeight);
}

QString TPrintUtility::DrawableText(const QString& text) {
    return XmlText::allowedOnly(text);
}

void TPrintUtility::TextAt(int x, int y, const QString& text) {
    if (text.isEmpty())
        return;
    canvas->setPen(fontColor);
    // drawText places the baseline at the point, so the font's ascent is added to put the top of
    // the text at y.
    canvas->drawText(QPoint(ScaleX(x), ScaleY(y) + canvas->fontMetrics().ascent()), DrawableText(text));
}

QRect TPrintUtility::ScaleRect(int left, int top, int right, int bottom) const {
    // QRect built from two points includes both, so 1 is taken off each far edge: scaled 10 to 20
    // gives a width of 10.
    return QRect(QPoint(ScaleX(left), ScaleY(top)), QPoint(ScaleX(right) - 1, ScaleY(bottom) - 1));
}

void TPrintUtility::ClippedTextAt(int x, int y, const QString& text, int right, int bottom) {
    if (text.isEmpty())
        return;
    // save and restore keep the clip from reaching later drawing; IntersectClip narrows any clip
    // already set instead of replacing it.
    canvas->save();
    canvas->setClipRect(ScaleRect(x, y, right, bottom), Qt::IntersectClip);
    TextAt(x, y, text);
    canvas->restore();
}

void TPrintUtility::TextIn(const QRect& deviceRect, const QString& text, int flags) {
    if (text.isEmpty() || deviceRect.isEmpty())
        return;
    canvas->setPen(fontColor);
    QString lines = text;
    // Text joined with CR LF, as the level lines are, is changed to LF before layout.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    canvas->drawText(deviceRect, flags, DrawableText(lines));
}

// Windows rectangles exclude their right and bottom edges.
void TPrintUtility::drawRect(int left, int top, int right, int bottom, const QColor& color) {
    // Skips rectangles whose right or bottom does not pass the left or top.
    if (right > left && bottom > top)
        canvas->fillRect(QRect(left, top, right - left, bottom - top), color);
}

void TPrintUtility::HorzBar(int x1, int y, int x2) {
    // The bar's thickness is ScaleY(2) added to the scaled y: with a device height of 2600 on a
    // page of 260 it is 20 pixels.
    drawRect(ScaleX(x1), ScaleY(y), ScaleX(x2), ScaleY(y) + ScaleY(2), Qt::black);
}

void TPrintUtility::VertBar(int x, int y1, int y2) {
    // The width is scaled without the margin; the margin is already in the scaled x.
    drawRect(ScaleX(x), ScaleY(y1), ScaleX(x) + ScaleX(2, false), ScaleY(y2), Qt::black);
}

void TPrintUtility::HorzLine(int x1, int y, int x2) {
    const int left = ScaleX(x1);
    const int right = ScaleX(x2);
    if (right <= left)
        return;
    const QPen saved = canvas->pen();
    canvas->setPen(QPen(Qt::black, 1));
    // The end point is one pixel short of the scaled x2, and the caller's pen is restored
    // afterwards.
    canvas->drawLine(QLine(left, ScaleY(y), right - 1, ScaleY(y)));
    canvas->setPen(saved);
}

void TPrintUtility::DoubleFrame(int left, int top, int right, int bottom) {
    const QRect outer(QPoint(ScaleX(left), ScaleY(top)), QPoint(ScaleX(right) - 1, ScaleY(bottom) - 1));
    // The second frame, moved by one pixel, doubles each edge; a frame with no width or height is
    // skipped. Edges are filled one-pixel rectangles.
    for (const QRect& frame : {outer, outer.translated(1, 1)}) {
        if (frame.width() <= 0 || frame.height() <= 0)
            continue;
        canvas->fillRect(QRect(frame.left(), frame.top(), frame.width(), 1), Qt::black);
        canvas->fillRect(QRect(frame.left(), frame.bottom(), frame.width(), 1), Qt::black);
        canvas->fillRect(QRect(frame.left(), frame.top(), 1, frame.height()), Qt::black);
        canvas->fillRect(QRect(frame.right(), frame.top(), 1, frame.height()), Qt::black);
    }
}

void TPrintUtility::ShadeBand(int left, int top, int right, int bottom) {
    // Silver, the same in colour and black-and-white printing.
    drawRect(ScaleX(left), ScaleY(top), ScaleX(right), ScaleY(bottom), QColor(0xC0, 0xC0, 0xC0));
}

void TPrintUtility::SetFontSize(int points) {
    QFont font = canvas->font();
    font.setPointSize(points);
    canvas->setFont(font);
}

void TPrintUtility::SetFontColor(int winColor) {
    // When not printing in colour every colour becomes black.
    fontColor = printInColor ? QColor::fromRgb(WinColorToRgb(winColor)) : QColor(Qt::black);
}

void TPrintUtility::setBold(bool bold) {
    QFont font = canvas->font();
    font.setBold(bold);
    canvas->setFont(font);
}

// Zero and negative values are left out: (3, 0) gives "3", (0, 2) gives "/2", (0, 0) gives "".
QString TPrintUtility::PairText(int a, int b) {
    QString text;
    if (a > 0)
        text += QString::number(a);
    if (b > 0)
        text += QLatin1Char('/') + QString::number(b);
    return text;
}

void TPrintUtility::PairAt(int x, int y, int a, int b) {
    TextAt(x, y, PairText(a, b));
}

void TPrintUtility::DrawBitmap(QPainter& canvas, const QRect& deviceRect, const QByteArray& bitmap) {
    QImage image;
    // An empty blob or one QImage cannot read draws nothing.
    if (bitmap.isEmpty() || !image.loadFromData(bitmap))
        return;
    canvas.drawImage(deviceRect, image);
}

QString TPrintUtility::BeforeSlash(const QString& text) {
    return TextBefore(QStringLiteral("/"), text);
}

QString TPrintUtility::AfterSlash(const QString& text) {
    return TextAfter(QStringLiteral("/"), text);
}

QString TPrintUtility::PossessionName(int index) const {
    if (!pc)
        return {};
    const TPossession* possession = pc->Possessions.Items(index);
    PossessionRecord record;
    // The catalog is read only when there is no custom name; otherwise the record stays empty.
    if (possession && possession->CustomName.isEmpty())
        pc->CatalogPossession(possession->PossessionCode, record);
    return PossessionName(index, record);
}

QString TPrintUtility::PossessionName(int index, const PossessionRecord& record) const {
    if (!pc)
        return {};
    const TPossession* possession = pc->Possessions.Items(index);
    if (!possession)
        return {};
    QString name = EntryDisplayName(possession->CustomName, record.Name);
    // Quantity 1 adds nothing; any other quantity, 0 included, follows the name in brackets.
    if (possession->Quantity != 1)
        name += QStringLiteral(" (") + FloatToText(possession->Quantity) + QLatin1Char(')');
    return name;
}

bool TPrintUtility::IsSpell(const QString& skillCode) const {
    if (!pc)
        return false;
    const TDM1& dm = pc->DataModule();
    const auto skill = dm.GetSkill(skillCode);
    // Only the prefix is tested, after upper-casing the category name.
    return dm.CategoryName(*skill).toUpper().startsWith(QStringLiteral("SPELL"));
}

bool TPrintUtility::IsManeuver(const QString& skillCode) const {
    if (!pc)
        return false;
    const QString type = pc->DataModule().GetSkill(skillCode)->Type.toUpper();
    return type == QStringLiteral("A") || type == QStringLiteral("H");
}

namespace {

bool isReputation(const QString& upperName) {
    return upperName == QStringLiteral("REPUTATION") || upperName == QStringLiteral("REPUTATION/TL");
}

bool isStatus(const QString& upperName) {
    return upperName.startsWith(QStringLiteral("STATUS"));
}

} // namespace

QString TPrintUtility::levelLines(bool (*matches)(const QString& upperName)) const {
    if (!pc)
        return {};
    QStringList lines;
    for (int i = 0; i < pc->AdvDisads.Count(); ++i) {
        const TAbility* entry = pc->AdvDisads.Items(i);
        // Each advantage's catalog name is upper-cased before the test, so the tests compare
        // upper-case text.
        if (!matches(pc->DataModule().GetAdvDisad(entry->Code)->Name.toUpper()))
            continue;
        // The sign comes from the cost and the number from the level: cost 10, level 2,
        // description "Hero" gives "+2 (Hero)"; cost -5, level 2 gives "-2".
        QString line = (entry->Cost >= 0 ? QStringLiteral("+") : QStringLiteral("-")) + QString::number(entry->Level);
        const QString description = Trim(entry->Description);
        if (!description.isEmpty())
            line += QStringLiteral(" (") + description + QLatin1Char(')');
        lines << line;
    }
    return lines.join(QStringLiteral("\r\n"));
}

QString TPrintUtility::ReputationText() const {
    return levelLines(&isReputation);
}

QString TPrintUtility::StatusText() const {
    return levelLines(&isStatus);
}

QString TPrintUtility::CharismaText() const {
    if (!pc)
        return {};
    for (int i = 0; i < pc->AdvDisads.Count(); ++i) {
        const TAbility* entry = pc->AdvDisads.Items(i);
        // Returns at the first match; later Charisma entries are not read.
        if (pc->DataModule().GetAdvDisad(entry->Code)->Name.toUpper() == QStringLiteral("CHARISMA"))
            return QStringLiteral("Charisma: +") + QString::number(entry->Level);
    }
    return {};
}

QString TPrintUtility::AppearanceText() const {
    if (!pc)
        return {};
    QString text;
    for (int i = 0; i < pc->AdvDisads.Count(); ++i) {
        const auto catalog = pc->DataModule().GetAdvDisad(pc->AdvDisads.Items(i)->Code);
        // The first 12 characters are exactly "APPEARANCE -"; the loop does not stop, so the last
        // match wins.
        if (catalog->Name.left(12).toUpper() == QStringLiteral("APPEARANCE -"))
            text = catalog->ReactionModifier;
    }
    return text;
}

bool TPrintUtility::hasNonHumanRace() const {
    const TPC* race = pc ? pc->Race() : nullptr;
    // Trimmed and upper-cased, so " human " counts as human; no race gives false.
    return race && Trim(race->Name).toUpper() != QStringLiteral("HUMAN");
}

void TPrintUtility::NextADQLine(int& line, int& column, int entryIndex, bool isQuirk) const {
    line += 1;
    int limit = 18;
    if (hasNonHumanRace())
        limit -= 1;
    // Quirks never lose a line for enhancements; the entry is read only when enhancements are
    // printed and a character is set.
    if (!isQuirk && printEnhLimits && pc) {
        const TAbility* entry = pc->AdvDisads.Items(entryIndex);
        if (entry && HasEnhLimitItems(entry->EnhancementsLimitations))
            limit -= 1;
    }
    if (line <= limit)
        return;
    line = 1;
    // The first column leads to the second; the second, or an already full list, leads to the
    // full-list column.
    if (column == firstADQColumn)
        column = secondADQColumn;
    else
        column = fullADQColumn;
}
