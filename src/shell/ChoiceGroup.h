#pragma once

#include <QStringList>

class QButtonGroup;
class QWidget;

// A framed group of radio buttons, one per caption (ids in order, the first checked), as the search and filter
// dialogs show their choices. An empty title gives a frame without a caption. The group box gets the name; the
// returned button group belongs to it.
QButtonGroup* AddChoiceGroup(QWidget* parent, const QString& name, const QString& title, const QStringList& captions);
