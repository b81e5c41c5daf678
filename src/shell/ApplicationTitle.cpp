/*
 * Returns the fixed title text that the program shows everywhere.
 */
#include "shell/ApplicationTitle.h"

QString applicationTitle() {
    return QStringLiteral("VEXAL\u00AE Character QIRO 1.1");
}
