#pragma once

#include <QList>
#include <QString>
#include <QStringList>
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

// A character's "name=value" values after the dialog closed with OK over `lines`: each line shown enabled gives its
// value when checked; every other value of the character (one on a line shown disabled, or of a name no line shows)
// is kept as it was. Lines in their order first, then the kept values no line shows, in their own order.
QStringList UserValuesAfterDialog(const QStringList& ownValues, const QList<UserValueLine>& lines);
