/*
 * Maps a main-window tab index to a new page object. It also pairs that factory with the
 * user-values dialog's entry point to form the library the main window uses.
 */
#include "pages/CharacterPages.h"

#include "pages/TfrmBasicInfo.h"
#include "pages/TfrmHistory.h"
#include "pages/TfrmManageUserValues.h"
#include "pages/TfrmNotes.h"
#include "pages/TfrmPageADs.h"
#include "pages/TfrmPageEquip.h"
#include "pages/TfrmPageQuirks.h"
#include "pages/TfrmPageSkills.h"
#include "shell/CharacterPage.h"

// Each call builds a new page that the returned pointer owns.
std::unique_ptr<CharacterPage> CharacterPages::create(int tabIndex, TfrmMain& mainWindow) {
    // Each page joins here as it is built; until then its tab holds an empty page.
    if (tabIndex == TfrmMain::BasicInfoPage)
        return std::make_unique<TfrmBasicInfo>(mainWindow);
    if (tabIndex == TfrmMain::AdvDisadsPage)
        return std::make_unique<TfrmPageADs>(mainWindow);
    if (tabIndex == TfrmMain::SkillsPage)
        return std::make_unique<TfrmPageSkills>(mainWindow);
    if (tabIndex == TfrmMain::QuirksPage)
        return std::make_unique<TfrmPageQuirks>(mainWindow);
    if (tabIndex == TfrmMain::PossessionsPage)
        return std::make_unique<TfrmPageEquip>(mainWindow);
    if (tabIndex == TfrmMain::StoryPage)
        return std::make_unique<TfrmHistory>(mainWindow);
    if (tabIndex == TfrmMain::NotesPage)
        return std::make_unique<TfrmNotes>(mainWindow);
    // Any other tab index, unknown ones included, gets the main window's empty page.
    return TfrmMain::createEmptyPage(tabIndex, mainWindow);
}

PageLibrary CharacterPages::library() {
    return {&CharacterPages::create, &TfrmManageUserValues::Execute};
}
