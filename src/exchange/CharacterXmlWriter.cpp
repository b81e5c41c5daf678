/*
 * Writes a character, race or template as an XML document. DocumentWriter walks the character's
 * basic information, attributes, advantages and disadvantages, quirks, skills and possessions into
 * a QXmlStreamWriter. CharacterXmlWriter::write collects that into a byte buffer behind a
 * hand-written declaration, turns every line end into CR LF and writes the result to the device in
 * one call. Element texts pass through element(), which strips characters XML forbids and drops
 * empty ones, so optional fields simply disappear. rootTag, typeName and qualityName map the
 * character's flags and numeric codes to the names used in the file.
 */
#include "exchange/CharacterXmlWriter.h"

#include "datastore/TDM1.h"
#include "datastore/catalog/TAdvDisad.h"
#include "datastore/catalog/TSkill.h"
#include "datastore/text/NumberFormat.h"
#include "datastore/text/XmlText.h"
#include "model/RaceDisadvantage.h"
#include "model/TPC.h"

#include <QBuffer>
#include <QIODevice>
#include <QLocale>
#include <QSet>
#include <QXmlStreamWriter>

namespace {

// The general number text with "." and no grouping, whatever the user's locale.
template <typename Number>
QString plainNumber(Number value) {
    // The current locale's decimal point is replaced by '.', for example "2,5" under a locale with
    // a comma gives "2.5".
    return FloatToStrGeneral(value).replace(QLocale().decimalPoint(), QStringLiteral("."));
}

class DocumentWriter {
public:
    // Auto-formatting with a negative indent indents with tabs, here one tab per nesting level.
    DocumentWriter(const TPC& character, QIODevice& device) : pc(character), xml(&device) {
        xml.setAutoFormatting(true);
        xml.setAutoFormattingIndent(-1);
    }

    // Sections are written in a fixed order. Both advantage blocks appear only when there is at
    // least one entry, while quirks, skills and possessions each vanish when empty. Returns false
    // if the stream writer reported an error.
    bool write() {
        const QString root = CharacterXmlWriter::rootTag(pc);
        xml.writeStartElement(root);
        basicInformation();
        attributes();
        if (pc.AdvDisads.Count() > 0) {
            advDisads(true);
            advDisads(false);
        }
        quirks();
        skills();
        possessions();
        xml.writeEndElement();
        xml.writeEndDocument();
        return !xml.hasError();
    }

private:
    // An element with its text, less the characters XML forbids; none when that is empty after trimming.
    void element(const QString& tag, const QString& value) {
        const QString safe = XmlText::allowedOnly(value);
        // Trimming is only the test: the written text keeps its own leading and trailing blanks.
        if (safe.trimmed().isEmpty())
            return;
        xml.writeTextElement(tag, safe);
    }

    void basicInformation() {
        xml.writeStartElement(QStringLiteral("BasicInformation"));
        element(QStringLiteral("Name"), pc.Name);
        element(QStringLiteral("Appearance"), pc.Description);
        element(QStringLiteral("PlayerName"), pc.PlayerName);
        element(QStringLiteral("GameName"), pc.GameName);
        if (const TPC* race = pc.Race())
            element(QStringLiteral("Race"), race->Name);
        element(QStringLiteral("TotalPoints"), QString::number(pc.PointTotal));
        element(QStringLiteral("TechLevel"), QString::number(pc.TechLevel));
        xml.writeEndElement();
    }

    void attributes() {
        xml.writeStartElement(QStringLiteral("Attributes"));
        // Attributes are written as Name/Value pairs in the order ST, DX, IQ, HT.
        const std::pair<const char*, qint16> values[] = {{"ST", pc.ST}, {"DX", pc.DX}, {"IQ", pc.IQ}, {"HT", pc.HT}};
        for (const auto& [name, value] : values) {
            xml.writeStartElement(QStringLiteral("Attribute"));
            element(QStringLiteral("Name"), QString::fromLatin1(name));
            element(QStringLiteral("Value"), QString::number(value));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }

    // The Advantages block (entries of cost 0 or more that the race does not hold as disadvantages) or the
    // Disadvantages block (the others).
    void advDisads(bool advantages) {
        xml.writeStartElement(advantages ? QStringLiteral("Advantages") : QStringLiteral("Disadvantages"));
        const QString entryTag = advantages ? QStringLiteral("Advantage") : QStringLiteral("Disadvantage");
        int written = 0;
        for (int i = 0; i < pc.AdvDisads.Count(); ++i) {
            const TAbility* entry = pc.AdvDisads.Items(i);
            // A negative cost makes a disadvantage, and so does a non-negative one the race holds
            // as a disadvantage; for example, a 0-point entry listed as a race disadvantage goes
            // under Disadvantages.
            const bool isAdvantage = entry->Cost >= 0 && !IsRaceDisadvantage(pc, entry->Code, entry->Description);
            if (isAdvantage != advantages)
                continue;
            // A missing catalog entry leaves out Name and skips Level, which only multi-level
            // entries carry.
            const auto catalog = pc.AdvDisads.CatalogAdvDisad(i);
            xml.writeStartElement(entryTag);
            element(QStringLiteral("Name"), catalog ? catalog->Name : QString());
            element(QStringLiteral("Description"), entry->Description);
            if (catalog && catalog->MultiLevel)
                element(QStringLiteral("Level"), QString::number(entry->Level));
            if (entry->UsesCustomCost)
                element(QStringLiteral("CustomCost"), plainNumber(entry->CustomCost));
            xml.writeEndElement();
            ++written;
        }
        // An empty block is an opening and a closing line like the others, not one empty-element tag.
        if (written == 0)
            xml.writeCharacters(QStringLiteral("\n\t"));
        // Characters written inside the element keep it as a start and end tag pair; the newline
        // and tab place the closing tag on its own, indented line.
        xml.writeEndElement();
    }

    void quirks() {
        if (pc.Quirks.Count() == 0)
            return;
        xml.writeStartElement(QStringLiteral("Quirks"));
        for (int i = 0; i < pc.Quirks.Count(); ++i) {
            const TQuirk* quirk = pc.Quirks.Items(i);
            xml.writeStartElement(QStringLiteral("Quirk"));
            element(QStringLiteral("Description"), quirk->Description);
            if (quirk->UsesCustomCost)
                element(QStringLiteral("CustomCost"), QString::number(quirk->CustomCost));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }

    void skills() {
        if (pc.Skills.Count() == 0)
            return;
        xml.writeStartElement(QStringLiteral("Skills"));
        for (int i = 0; i < pc.Skills.Count(); ++i) {
            const TAbility* entry = pc.Skills.Items(i);
            const auto catalog = pc.Skills.CatalogSkill(i);
            xml.writeStartElement(QStringLiteral("Skill"));
            element(QStringLiteral("Name"), catalog ? catalog->Name : QString());
            element(QStringLiteral("Description"), entry->Description);
            element(QStringLiteral("Level"), QString::number(entry->Level));
            if (entry->UsesCustomCost)
                element(QStringLiteral("CustomCost"), plainNumber(entry->CustomCost));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }

    void possessions() {
        if (pc.Possessions.Count() == 0)
            return;
        xml.writeStartElement(QStringLiteral("Possessions"));
        const auto trueFalse = [](bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); };
        // The catalog names and types, read at once; a possession missing from the catalog has neither.
        QSet<int> codes;
        // The codes are gathered into a set first, so the data module fetches every heading in one
        // call.
        for (int i = 0; i < pc.Possessions.Count(); ++i)
            codes.insert(pc.Possessions.Items(i)->PossessionCode);
        const auto headings = pc.DataModule().PossessionHeadings(codes);
        for (int i = 0; i < pc.Possessions.Count(); ++i) {
            const TPossession* possession = pc.Possessions.Items(i);
            const auto heading = headings.value(possession->PossessionCode);
            xml.writeStartElement(QStringLiteral("Possession"));
            // The Type attribute is always written, even when typeName gives an empty text for an
            // unknown type.
            xml.writeAttribute(QStringLiteral("Type"), CharacterXmlWriter::typeName(heading.ItemType));
            element(QStringLiteral("Name"), heading.Name);
            element(QStringLiteral("Description"), possession->Description);
            element(QStringLiteral("Quantity"), plainNumber(possession->Quantity));
            element(QStringLiteral("InUse"), trueFalse(possession->InUse));
            element(QStringLiteral("Carried"), trueFalse(possession->Carried));
            element(QStringLiteral("Quality"), CharacterXmlWriter::qualityName(possession->Quality));
            if (possession->UsesCustomCost)
                element(QStringLiteral("CustomCostPerItem"), plainNumber(possession->CustomCostPerItem));
            if (possession->UsesCustomWeight)
                element(QStringLiteral("CustomWeightPerItem"), plainNumber(possession->CustomWeightPerItem));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }

    const TPC& pc;
    QXmlStreamWriter xml;
};

} // namespace

bool CharacterXmlWriter::write(const TPC& pc, QIODevice& device) {
    // The writer's own declaration lacks the blank before "?>" and its auto-formatting puts a line end in front of
    // the first element; so the declaration is written by hand, and the document collected first, to turn its line
    // feeds into CR LF on the way out.
    QByteArray document = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>");
    {
        QBuffer buffer(&document);
        buffer.open(QIODevice::Append);
        // The buffer is closed at the end of this block before the document is rewritten; on a
        // writer error nothing reaches the device.
        if (!DocumentWriter(pc, buffer).write())
            return false;
    }
    // A trailing newline is ensured, so the file ends with CR LF.
    if (!document.endsWith('\n'))
        document.append('\n');
    // Existing CR LF pairs are first reduced to LF so the next step does not double the CR:
    // "a\r\nb\n" becomes "a\nb\n" and then "a\r\nb\r\n".
    document.replace("\r\n", "\n");
    document.replace('\n', "\r\n");
    // Succeeds only when every byte was written in this single call; a short write counts as
    // failure.
    return device.write(document) == document.size();
}

// A race wins over a template when both flags are set.
QString CharacterXmlWriter::rootTag(const TPC& pc) {
    if (pc.UseAsRace)
        return QStringLiteral("VEXALrace");
    if (pc.UseAsTemplate)
        return QStringLiteral("VEXALtemplate");
    return QStringLiteral("VEXALcharacter");
}

// Item type codes 1 to 4; any other value gives an empty name.
QString CharacterXmlWriter::typeName(int itemType) {
    switch (itemType) {
    case 1: return QStringLiteral("Armor");
    case 2: return QStringLiteral("Weapon");
    case 3: return QStringLiteral("Shield");
    case 4: return QStringLiteral("Other");
    default: return QString();
    }
}

// Quality codes 0 to 3; anything else gives an empty name, which element() then leaves out.
QString CharacterXmlWriter::qualityName(int quality) {
    switch (quality) {
    case 0: return QStringLiteral("Cheap");
    case 1: return QStringLiteral("Good");
    case 2: return QStringLiteral("Fine");
    case 3: return QStringLiteral("Very Fine");
    default: return QString();
    }
}
