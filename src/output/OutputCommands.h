#pragma once

class TfrmMain;
struct OutputWriters;

// Connects the character sheets and documents to the main window: File > "&Print / Preview..." (Ctrl+P, action
// Print1) and the toolbar's sbPrint open "Print Options" on the current character.
void connectOutputCommands(TfrmMain& mainWindow);

// The writers this version has for the main window's current character.
OutputWriters outputWritersFor(TfrmMain& mainWindow);
