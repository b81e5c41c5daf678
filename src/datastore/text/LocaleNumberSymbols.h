#pragma once

#include <QString>

// The default locale's decimal point, group separator and currency decimals, read once for as long as an instance
// lives on this thread: a run that writes many numbers (a document being built) holds them, so that each number text
// does not ask the locale again. Without one held, every call asks the locale. Nothing may change the default locale
// while they are held; an instance made while another is held leaves that one in force.
class LocaleNumberSymbols {
public:
    LocaleNumberSymbols();
    ~LocaleNumberSymbols();
    LocaleNumberSymbols(const LocaleNumberSymbols&) = delete;
    LocaleNumberSymbols& operator=(const LocaleNumberSymbols&) = delete;

    // QLocale().decimalPoint() and QLocale().groupSeparator().
    static QString DecimalPoint();
    static QString GroupSeparator();
    // The number of decimals QLocale() writes in a currency amount.
    static int CurrencyDecimals();

private:
    bool owner;
    QString decimalPoint;
    QString groupSeparator;
    int currencyDecimals = -1; // read on first use
};
