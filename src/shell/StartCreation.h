#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

// One object the start creates and the program owns until it ends: the data module, the main window, a side window.
// The name is the object's name; create() makes it, raising an exception when it cannot.
struct StartCreation {
    QString name;
    std::function<std::unique_ptr<QObject>()> create;
};
