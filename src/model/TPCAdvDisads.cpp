#include "model/TPCAdvDisads.h"

#include "datastore/TDM1.h"
#include "datastore/text/Clipper.h"
#include "model/EntryDisplayName.h"
#include "model/StripTL.h"

std::shared_ptr<const TAdvDisad> TPCAdvDisads::CatalogAdvDisad(int index) const {
    const TAbility* entry = Items(index);
    return entry ? dm.AdvDisads().Find(Trim(entry->Code)) : nullptr;
}

// The list holds the entry until it is loaded again.
const TAdvDisad* TPCAdvDisads::CatalogAdvDisadEntry(int index) const {
    return CatalogAdvDisad(index).get();
}

int TPCAdvDisads::IndexOfName(const QString& name) const {
    if (Count() == 0)
        return -1;
    const QString wanted = StripTL(Trim(name).toUpper());
    int code = dm.FindAdvDisadCode(wanted, false);
    if (code < 0)
        code = dm.FindAdvDisadCode(wanted + QStringLiteral("/TL"), false);
    return IndexOfCatalogCode(code);
}

QString TPCAdvDisads::DisplayName(int index) const {
    const TAbility* entry = Items(index);
    if (!entry)
        return EntryDisplayName(QString(), QString());
    if (!entry->CustomName.isEmpty())
        return entry->CustomName;
    const auto advDisad = CatalogAdvDisad(index);
    return EntryDisplayName(QString(), advDisad ? advDisad->Name : QString());
}

QStringList TPCAdvDisads::InfoLines(int index) const {
    // The catalog entry as the entry remembers it; no entry, or a code that names none, gives no lines.
    const TAdvDisad* advDisad = CatalogAdvDisadEntry(index);
    return advDisad ? dm.AdvDisadInfoLines(*advDisad) : QStringList();
}
