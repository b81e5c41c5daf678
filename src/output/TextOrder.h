#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

// The order of the documents' item lists: by text without regard to letter case, equal texts keeping their order.
bool LessIgnoringCase(const QString& a, const QString& b);
void SortIgnoringCase(QStringList& items);
// The positions of the texts in that order.
std::vector<qsizetype> OrderIgnoringCase(const QList<QStringView>& items);
