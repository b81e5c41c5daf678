/*
 * Drops a trailing "/TL" from a name, e.g. "Armoury/TL" becomes "Armoury".
 */
#include "model/StripTL.h"

QString StripTL(const QString& name) {
    if (name.endsWith(QLatin1String("/TL")))
        return name.chopped(3);
    return name;
}
