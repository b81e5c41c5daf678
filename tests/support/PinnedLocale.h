#pragma once

#include <QLocale>
#include <QString>

// Fixes the default locale (QLocale()) for one test and puts the previous default back afterwards, so number and
// date texts do not depend on the machine's locale.
class PinnedLocale {
public:
    explicit PinnedLocale(const QString& name);
    ~PinnedLocale();

    PinnedLocale(const PinnedLocale&) = delete;
    PinnedLocale& operator=(const PinnedLocale&) = delete;

private:
    QLocale previous;
};

// The narrow no-break space fr_FR groups the digits of numbers with.
inline const QString frGroup = QString(QChar(0x202F));
