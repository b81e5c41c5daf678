/*
 * Works out a character's user values: each stored "name=value" line is read as a number and
 * raised by the "[UV:" items found in the catalog modifiers of the character's advantages and
 * disadvantages. List walks the stored lines, skips the names that override derived values and
 * asks Value for each. Value reads the stored number, sums the bonuses and returns display text.
 * While the character's Annotate is set, each step goes to Breakdown through annotate.
 */
#include "model/CharacterUserValues.h"

#include "datastore/TDM1.h"
#include "datastore/text/Clipper.h"
#include "datastore/text/NumberFormat.h"
#include "datastore/text/NumberReading.h"
#include "datastore/text/UDFs.h"
#include "model/NameValueLines.h"
#include "model/TPC.h"

namespace {

// These names are compared case-insensitively in List. Lines with these names replace derived
// values and are not listed as user values.
const QStringList kDerivedValueOverrides = {QStringLiteral("Move"),   QStringLiteral("Speed"), QStringLiteral("Dodge"),
                                            QStringLiteral("Swim"),   QStringLiteral("Parry"), QStringLiteral("Block"),
                                            QStringLiteral("Fatigue")};

bool readDot(const QString& text, double& value) {
    return ReadFloat(text, QStringLiteral("."), value);
}

} // namespace

QStringList CharacterUserValues::List() const {
    QStringList lines;
    for (const QString& line : pc.UserValues) {
        const QString name = NameValueLines::NameOf(line);
        if (!kDerivedValueOverrides.contains(name, Qt::CaseInsensitive))
            lines << name + u'=' + Value(name);
    }
    return lines;
}

void CharacterUserValues::annotate(const QString& line) const {
    if (pc.Annotate)
        pc.Breakdown << line;
}

QString CharacterUserValues::Value(const QString& name) const {
    if (NameValueLines::IndexOfName(pc.UserValues, name) < 0)
        return QStringLiteral("0");
    double stored = 0;
    // A line whose value does not read as a number counts as 0, not as a missing line.
    if (!readDot(Trim(NameValueLines::Value(pc.UserValues, name)), stored))
        stored = 0;
    annotate(name);

    // Both the key and the modifier items are upper-cased, so the name matches in any case. The
    // whole-string check below skips catalogs without the key before splitting on "|".
    const QString key = QStringLiteral("[UV:") + name.toUpper();
    double bonus = 0;
    for (int i = 0; i < pc.AdvDisads.Count(); ++i) {
        const auto catalog = pc.AdvDisads.CatalogAdvDisad(i);
        if (!catalog || !catalog->Modifiers.toUpper().contains(key))
            continue;
        const int level = catalog->MultiLevel ? pc.AdvDisads.Items(i)->Level : 1;
        const QString source = QStringLiteral("adv/disad ") + catalog->Name;
        for (const QString& rawItem : catalog->Modifiers.split(u'|')) {
            const QString item = Trim(rawItem).toUpper();
            const int at = item.indexOf(key);
            if (at < 0)
                continue;
            // The value follows the name and one separator character, up to the next "]".
            const int start = at + int(key.size()) + 1;
            const int end = item.indexOf(u']', start);
            const QString text = Trim(item.mid(start, end < 0 ? -1 : end - start));
            // Example, stored 10 at level 2: "[UV:NAME=50%]" adds 2 × 50 × 10 / 100 = 10 and
            // "[UV:NAME=3]" adds 2 × 3 = 6, giving 26. Percentages always apply to the stored
            // value, not to earlier bonuses.
            const int percent = text.indexOf(u'%');
            double number = 0;
            if (percent >= 0) {
                if (!readDot(Trim(text.left(percent)), number))
                    continue;
                bonus += level * (number * stored / 100);
                annotate(FormatText(QStringLiteral("  >%s modifies it by %s"),
                                    QVariantList{source, QString(FloatToTextDot(number) + QStringLiteral("% (level=") +
                                                                 QString::number(level) + u')')}));
            } else {
                if (!readDot(text, number))
                    continue;
                bonus += level * number;
                annotate(FormatText(QStringLiteral("  >%s modifies it by %s"),
                                    QVariantList{source, FloatToTextDot(double(level) * number)}));
            }
        }
    }
    const QString result = FloatToText(stored + bonus);
    annotate(QStringLiteral("  >cost:") + result);
    return result;
}
