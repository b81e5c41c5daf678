/*
 * Only names the page with setObjectName; every command is empty.
 */
#include "shell/EmptyCharacterPage.h"

EmptyCharacterPage::EmptyCharacterPage(const QString& name, QWidget* parent) : CharacterPage(parent) {
    setObjectName(name);
}
