#pragma once

#include <QString>

// The name without a trailing "/TL" (compared as written: callers upper-case first); other names unchanged.
QString StripTL(const QString& name);
