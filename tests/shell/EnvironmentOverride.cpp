/*
 * Saves each variable's earlier state before changing it and puts every saved state back when the
 * object is destroyed.
 */
#include "EnvironmentOverride.h"

// Restoring from the newest change to the oldest means a variable changed twice ends with the
// value it had before the first change.
EnvironmentOverride::~EnvironmentOverride() {
    for (auto it = saved.crbegin(); it != saved.crend(); ++it) {
        if (it->wasSet)
            qputenv(it->name.constData(), it->value);
        else
            qunsetenv(it->name.constData());
    }
}

void EnvironmentOverride::remember(const char* name) {
    saved.append({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
}

void EnvironmentOverride::set(const char* name, const QString& value) {
    remember(name);
    qputenv(name, value.toLocal8Bit());
}

void EnvironmentOverride::unset(const char* name) {
    remember(name);
    qunsetenv(name);
}
