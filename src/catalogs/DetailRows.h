#pragma once

#include "datastore/catalog/NamedCode.h"

#include <QList>

class QGridLayout;
class QLabel;
class QString;
class QStyledItemDelegate;
class QWidget;
class Database;

// Small pieces the catalog editors lay their detail panels with.
class DetailRows {
public:
    // Adds the caption (tied to the control for its access key) and the control as the next row of the grid.
    static QLabel* add(QGridLayout& grid, const QString& caption, QWidget* control, const QString& labelName = {});
    // A grid delegate with the colour scheme's colours that shows the text in bold blue.
    static QStyledItemDelegate* boldBlue(QWidget* parent);
    // Every row of a table as name and code, ordered by name without case.
    static QList<NamedCode> namesByName(const Database& database, const QString& table);
};
