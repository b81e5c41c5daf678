#include "catalogs/CatalogsCommands.h"
#include "creation/CreationCommands.h"
#include "exchange/ExchangeCommands.h"
#include "output/OutputCommands.h"
#include "pages/CharacterPages.h"
#include "shell/MainProgram.h"

int main(int argc, char** argv) {
    return MainProgram::execute(argc, argv, CharacterPages::library(),
                                {&connectOutputCommands, &connectCatalogsCommands, &connectCreationCommands,
                                 &connectExchangeCommands});
}
