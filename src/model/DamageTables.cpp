/*
 * Looks up thrust and swing damage for an ST. Each band of ST gives a fixed dice count and adds
 * taken from ST or from half of it, and Text formats the pair.
 */
#include "model/DamageTables.h"

namespace {

// Integer division rounding toward zero, as the tables are written.
int half(int st) {
    // For positive ST this is half rounded up: 13 gives 7, and 14 gives 7.
    return (st + 1) / 2;
}

} // namespace

DamageTables::Damage DamageTables::Thrust(int st) {
    if (st <= 6)
        return {1, st - 10};
    if (st <= 18)
        return {1, half(st) - 7};
    if (st <= 26)
        return {2, half(st) - 11};
    if (st <= 34)
        return {3, half(st) - 15};
    if (st <= 44)
        return {4, half(st) - 19};
    if (st <= 54)
        return {5, half(st) - 23};
    if (st <= 59)
        return {6, half(st) - 28};
    if (st <= 69)
        return {7, half(st) - 29};
    // Above 69 the dice grow by one per ten ST: ST 70 gives 8 dice and 35 - 35 = 0 adds, "8d".
    return {st / 10 + 1, half(st) - 5 * (st / 10)};
}

DamageTables::Damage DamageTables::Swing(int st) {
    if (st <= 12)
        return {1, st - 10};
    // ST 13 falls here: 2 dice and 13 - 14 = -1 adds, "2d-1".
    if (st <= 16)
        return {2, st - 14};
    if (st <= 20)
        return {3, st - 18};
    if (st <= 24)
        return {4, st - 22};
    if (st <= 30)
        return {5, st - 26};
    if (st <= 38)
        return {6, half(st) - 17};
    if (st <= 49)
        return {7, half(st) - 21};
    if (st <= 59)
        return {8, half(st) - 26};
    return {st / 10 + 3, half(st) - 5 * (st / 10)};
}

QString DamageTables::Text(const Damage& damage) {
    QString text = QString::number(damage.dice) + u'd';
    if (damage.adds > 0)
        text += u'+' + QString::number(damage.adds);
    else if (damage.adds < 0)
        text += QString::number(damage.adds);
    return text;
}
