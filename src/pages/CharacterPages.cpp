#include "pages/CharacterPages.h"

#include "pages/TfrmManageUserValues.h"
#include "shell/CharacterPage.h"

std::unique_ptr<CharacterPage> CharacterPages::create(int tabIndex, TfrmMain& mainWindow) {
    // Each page joins here as it is built; until then its tab holds an empty page.
    return TfrmMain::createEmptyPage(tabIndex, mainWindow);
}

PageLibrary CharacterPages::library() {
    return {&CharacterPages::create, &TfrmManageUserValues::Execute};
}
