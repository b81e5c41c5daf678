#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One equipment item of a MAKECHAR data file.
struct TMcEquipment {
    QString typeText;     // "Weapons", "Armor", "Shield", ... as the CATEGORY line gave it
    QString categoryName; // the possession category
    QString name;
    QString damageTypes; // several joined with " | "
    QString pd;
    QString dr;
    QString snapShot;
    QString accuracy;
    QString maxRange;
    QString recoilPenalty;
    QString rateOfFire;
    QString halfDamage;
    double cost = 0;
    double weight = 0;
    QString covers;
    QString description; // several joined with " / "
};

// Reads the equipment of a MAKECHAR data file (".DTA", Windows-1252): logical lines (comments "*" skipped, lines
// ending in "\" continued), "TITLE" lines, the "type equipment" section with its "CATEGORY" lines, and one item per
// other line of the section.
class McEquipmentReader {
public:
    struct Item {
        TMcEquipment equipment;
        QString listText; // "[" + type text + " / " + category name + "] " + the item line
    };
    struct DataFile {
        QStringList titles; // the text of each TITLE line
        QList<Item> items;
    };

    // Throws a ForeignFileError naming the file when it cannot be read.
    static DataFile LoadDataFile(const QString& path);
    // The same from lines already read.
    static DataFile read(const QStringList& physicalLines);

    // The logical lines: trimmed, comments dropped, continuations joined, empty lines left out.
    static QStringList ReadMcLines(const QStringList& physicalLines);
    // 0 "attribute" ... 12 "package", 13 for any other word (exact case).
    static int McItemKind(const QString& word);
    // The type text and category name of a CATEGORY line's text.
    static QPair<QString, QString> SplitMcCategory(const QString& text);
    // The possession item type of a type text: Weapons 2, Armor or Clothing 1, Shield 3, else 4.
    static int McPossessionType(const QString& typeText);
    // A cost text as an amount, "$", "," and blanks dropped, "." the decimal point; 0 when it reads as no number.
    static double McCostValue(const QString& text);
    // An item line of the section.
    static TMcEquipment parseItem(const QString& line, const QString& typeText, const QString& categoryName);
};
