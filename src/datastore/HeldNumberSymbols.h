#pragma once

#include <QHash>
#include <QString>

// The default locale's decimal point, group separator and currency decimals, read once for as long as an instance
// lives on this thread: a run that writes many numbers (a document being built) holds them, so that each number text
// does not ask the locale again, and the texts of numbers already written are remembered, so that an equal number is
// not written again. Without one held, every call asks the locale. Nothing may change the default locale while they
// are held; an instance made while another is held leaves that one in force.
class HeldNumberSymbols {
public:
    HeldNumberSymbols();
    ~HeldNumberSymbols();
    HeldNumberSymbols(const HeldNumberSymbols&) = delete;
    HeldNumberSymbols& operator=(const HeldNumberSymbols&) = delete;

    // QLocale().decimalPoint() and QLocale().groupSeparator().
    static QString DecimalPoint();
    static QString GroupSeparator();
    // The number of decimals QLocale() writes in a currency amount.
    static int CurrencyDecimals();

    // The number texts that are remembered while held, each kind with its own texts.
    enum class Kind { Number, Currency, FloatText, SingleFloatText };
    using Make = QString (*)(double value, int decimals);
    // make(value, decimals); while held, the text made for the same kind, value (the same bits) and decimals.
    static QString Text(Kind kind, double value, int decimals, Make make);

private:
    bool owner;
    QString decimalPoint;
    QString groupSeparator;
    int currencyDecimals = -1; // read on first use
    struct TextKey {
        Kind kind;
        quint64 bits;
        int decimals;
        friend bool operator==(const TextKey&, const TextKey&) = default;
        friend size_t qHash(const TextKey& key, size_t seed) {
            return qHashMulti(seed, int(key.kind), key.bits, key.decimals);
        }
    };
    QHash<TextKey, QString> texts;
};
