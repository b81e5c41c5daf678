#pragma once

#include <QString>
#include <QStringList>

// The order of the documents' item lists: by text without regard to letter case, equal texts keeping their order.
bool LessIgnoringCase(const QString& a, const QString& b);
void SortIgnoringCase(QStringList& items);
