#pragma once

#include "shell/CharacterPage.h"

// A page that shows nothing and whose commands do nothing: it holds a page's place in the page area until the page
// itself exists.
class EmptyCharacterPage final : public CharacterPage {
    Q_OBJECT

public:
    explicit EmptyCharacterPage(const QString& name, QWidget* parent = nullptr);

    void ShowPC() override {}
    void RefreshPage(bool) override {}
    void Buy() override {}
    void AddCopy() override {}
    void Remove() override {}
    void CommitPendingEdit() override {}
    void ApplyToolbarStyle(bool, bool) override {}
};
