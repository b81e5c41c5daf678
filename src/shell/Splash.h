#pragma once

class TfrmAboutBox;

// The splash window shown while the program starts: the about box with its OK button hidden and its progress bar
// shown. The holder's lifetime is the splash's; while it lives, frmAboutBox() names the window and step() advances
// its bar. Code that may run without a splash (the data module, the main window) calls step() freely.
class Splash {
public:
    // The progress bar's range: the steps a normal start spends.
    static constexpr int steps = 50;

    // Creates the about box, hides OK, shows it at once with the bar at 0 of 50.
    Splash();
    // Closes and frees the splash; frmAboutBox() is nothing from then on.
    ~Splash();
    Splash(const Splash&) = delete;
    Splash& operator=(const Splash&) = delete;

    // The splash being shown, or nullptr.
    static TfrmAboutBox* frmAboutBox();
    // Advances the bar by one when a splash is shown; stays at the end of the range.
    static void step();
};
