#pragma once

#include "ListPageFixture.h"

#include <QStringList>
#include <QVariantList>

class TfrmPageSkills;

// Catalog skills of the skills page tests.
namespace PageCatalog {
constexpr int kBrawling = 1; // combat, physical easy, page 20 of "Core Rules"
constexpr int kKarate = 2;   // combat, physical hard
constexpr int kJudo = 3;     // combat, physical hard, defaults to Karate-3
constexpr int kFireball = 4; // a spell, mental hard
constexpr int kKick = 5;     // combat, a maneuver (type "A"), defaults to Karate-2
constexpr int kTumbling = 6; // athletic, physical average, needs Brawling
constexpr int kStealth = 7;  // athletic, no source
} // namespace PageCatalog

// The real main window over the pages library on a small setting: a few catalog skills in two categories and one
// source book, and the stored character "Hero" (DX 10, IQ 10) with Brawling 10, Karate 12, Judo 10, Fireball 12 and
// Tumbling 10 (sort values 4, 3, 2, 1, 5), loaded at the start as the last character.
class SkillsPageFixture : public ListPageFixture {
protected:
    void SetUp() override;

    // Creates the main window (and the data module the first time); the Skills tab is shown.
    void open(const MainPreferences& preferences = {});
    // Frees the window, as the program's end does.
    void freeWindow();

    TfrmPageSkills& page() const;
    // The row showing the entry of that name.
    int rowOf(const QString& skillName) const;
    // The names down the grid.
    QStringList gridNames() const;
    // Edits a cell through the grid's model as the user's editor does, and lets the queued work run.
    void editCell(int row, const QString& field, const QVariant& value);
    // Makes another row current, which posts the edited one, and lets the queued work run.
    void leaveRow(int toRow);
    // The skill codes stored for the character, in stored order.
    QVariantList storedSkillCodes() const;
};
