#include "shell/TGenusSkill.h"

#include "shell/AutomationServer.h"

TGenusSkill::TGenusSkill(AutomationServer& server) : server(server) {}

void TGenusSkill::Assign(const QString& name, int level) {
    this->name = name;
    this->level = level;
}

void TGenusSkill::Release() {
    server.release(*this, *this);
}
