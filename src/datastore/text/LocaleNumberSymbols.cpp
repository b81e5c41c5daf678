/*
 * Caches the default locale's number symbols in one thread-local instance, pointed to by held. The
 * static getters read from it when an instance is held and ask QLocale otherwise. Only the first
 * instance on a thread becomes the owner, and only its destructor clears held.
 */
#include "datastore/text/LocaleNumberSymbols.h"

#include <QLocale>

namespace {

thread_local LocaleNumberSymbols* held = nullptr;

// The locale's number of currency decimals, read from how it writes a zero amount.
int currencyDecimalsOf(const QLocale& locale) {
    // For example, a locale that writes "X0.00" gives 2 decimals, and output with no decimal point
    // gives 0.
    const QString zero = locale.toCurrencyString(0.0, QStringLiteral("X"));
    const qsizetype point = zero.indexOf(locale.decimalPoint());
    if (point < 0)
        return 0;
    int count = 0;
    for (qsizetype i = point + locale.decimalPoint().size();
         i < zero.size() && zero.at(i) == locale.zeroDigit().front(); ++i)
        ++count;
    return count;
}

} // namespace

// An instance made while another is held leaves its own fields unset and never becomes held.
LocaleNumberSymbols::LocaleNumberSymbols() : owner(held == nullptr) {
    if (!owner)
        return;
    const QLocale locale;
    decimalPoint = locale.decimalPoint();
    groupSeparator = locale.groupSeparator();
    held = this;
}

LocaleNumberSymbols::~LocaleNumberSymbols() {
    if (owner)
        held = nullptr;
}

QString LocaleNumberSymbols::DecimalPoint() {
    return held ? held->decimalPoint : QLocale().decimalPoint();
}

QString LocaleNumberSymbols::GroupSeparator() {
    return held ? held->groupSeparator : QLocale().groupSeparator();
}

int LocaleNumberSymbols::CurrencyDecimals() {
    if (!held)
        return currencyDecimalsOf(QLocale());
    // Read on first use and kept for as long as the held instance lives.
    if (held->currencyDecimals < 0)
        held->currencyDecimals = currencyDecimalsOf(QLocale());
    return held->currencyDecimals;
}
