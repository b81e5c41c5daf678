#pragma once

#include "pages/QuickPickChooser.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The files of the quick picks: pick sets the user saves and loads (INI, section "Checked", keys "Categories" and
// "Sources", each a list of names each followed by "|"), and the remembered selections in the data folder (one
// decimal code per line; the possessions' tech-level range as INI, section "TL", keys "Enabled", "From", "To").
class QuickPickFiles {
public:
    using Catalog = QuickPickChooser::Catalog;

    struct PickSet {
        QStringList categories;
        QStringList sources;
    };

    struct TechLevelRange {
        bool enabled = false;
        QString from;
        QString to;
    };

    // "Animal|Combat|"; none gives an empty text.
    static QString joinNames(const QStringList& names);
    // The names of such a text, empty pieces dropped.
    static QStringList splitNames(const QString& text);

    // False when the file could not be written.
    static bool savePickSet(const QString& fileName, const PickSet& set);
    // Missing keys (or a missing file) read as no names.
    static PickSet loadPickSet(const QString& fileName);

    // The data folder's QuickPick folder (with a trailing "/"), created when missing.
    static QString pickSetFolder();

    // The remembered-selection files of a dialog in the data folder: categories, sources, and for possessions the
    // tech-level file (empty for the others).
    static QString categoriesFile(Catalog catalog);
    static QString sourcesFile(Catalog catalog);
    static QString techLevelFile(Catalog catalog);
    // Removes the dialog's remembered-selection files.
    static void forget(Catalog catalog);

    // The codes of a remembered-selection file, nothing when there is no such file; lines that are no whole number
    // are skipped.
    static std::optional<QList<int>> readCodes(const QString& fileName);
    // False when the file could not be written.
    static bool writeCodes(const QString& fileName, const QList<int>& codes);

    // Nothing when there is no such file; a missing key reads as the value given in `present`.
    static std::optional<TechLevelRange> readTechLevels(const QString& fileName, const TechLevelRange& present);
    static bool writeTechLevels(const QString& fileName, const TechLevelRange& range);
};
