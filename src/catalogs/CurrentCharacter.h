#pragma once

// The main window's character as the catalog editors need it around a change of the catalog: stored before rows
// that refer to catalog entries are changed, and shown again from the tables afterwards.
class CurrentCharacter {
public:
    virtual ~CurrentCharacter();

    // Hands the pages' pending edits to the character and saves it when it is modified; false, after showing why,
    // when the save failed (the character keeps its changes).
    virtual bool SaveModified() = 0;
    // Loads the character again from the tables by its code and shows it on its pages with its summary, so that a
    // later save writes what the tables now hold; a character that was never stored stays as it is.
    virtual void Reload() = 0;
};
