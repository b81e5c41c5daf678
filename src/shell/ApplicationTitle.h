#pragma once

#include <QString>

// The program's title: the caption of its message boxes and of the main window at start.
QString applicationTitle();
