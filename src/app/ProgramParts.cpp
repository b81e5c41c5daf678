/*
 * Supplies the shell's start-up parts: the page library comes from CharacterPages, and the command
 * list holds four connect functions, one per subsystem.
 */
#include "app/ProgramParts.h"

#include "catalogs/CatalogsCommands.h"
#include "creation/CreationCommands.h"
#include "exchange/ExchangeCommands.h"
#include "output/OutputCommands.h"
#include "pages/CharacterPages.h"

PageLibrary ProgramParts::pages() {
    return CharacterPages::library();
}

MainWindowCommands ProgramParts::commands() {
    return {&connectOutputCommands, &connectCatalogsCommands, &connectCreationCommands, &connectExchangeCommands};
}
