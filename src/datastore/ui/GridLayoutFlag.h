#pragma once

#include <QString>

class QWidget;

// Section GridFlag of the configuration file basePath + ".INI" records, under each window's object name, that the
// window's data-grid layouts were saved by this version ("1.3"). Layouts stored without the mark are not restored.

bool MarkGridLayoutSaved(const QString& basePath, const QWidget* window);
// True only when the window's entry is exactly "1.3".
bool IsGridLayoutSaved(const QString& basePath, const QWidget* window);
