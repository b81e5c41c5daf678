#pragma once

#include <QList>
#include <QString>
#include <functional>

class QWidget;

// One line of the user-values dialog: "name=value", whether the character has this value (checked), and whether the
// user may change it (enabled).
struct UserValueLine {
    QString text;
    bool checked = false;
    bool enabled = true;
    bool operator==(const UserValueLine&) const = default;
};

// Shows the user-values dialog over the lines, modally; true after OK, with the lines as the user left them.
using ManageUserValuesDialog = std::function<bool(QList<UserValueLine>& lines, QWidget* parent)>;
