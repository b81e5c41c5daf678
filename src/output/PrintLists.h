#pragma once

class QWidget;
class TPC;
struct PrintOptions;

// The Grimoire and Martial Arts tabs' three buttons: the list printed (mode 0), previewed in "Grimoire Preview" /
// "Martial Arts Preview" (mode 1) or saved (mode 2) in the tab's own file format.
void PrintGrimoire(TPC& pc, const PrintOptions& options, int mode, QWidget* parent = nullptr);
void PrintMartialArts(TPC& pc, const PrintOptions& options, int mode, QWidget* parent = nullptr);
