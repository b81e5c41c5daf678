/*
 * Sets the default locale here; previous, built first, already holds the old default.
 */
#include "PinnedLocale.h"

PinnedLocale::PinnedLocale(const QString& name) {
    QLocale::setDefault(QLocale(name));
}

PinnedLocale::~PinnedLocale() {
    QLocale::setDefault(previous);
}
