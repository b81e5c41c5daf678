#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

// The quick pick that the group editors' "Pick" shows, reached through this small interface because the dialog lives
// with the creation aids, which may use the catalogs but not the other way round. The program fills it once the
// dialog exists; while it is empty "Pick" is disabled.
class GroupQuickPick {
public:
    enum class Catalog { AdvDisads, Skills };
    // A category offered in the dialog's category list.
    struct Category {
        QString name;
        int code = 0;
        bool checked = true;

        friend bool operator==(const Category&, const Category&) = default;
    };
    // Shows the dialog of the catalog, owned by `owner`, with the categories offered; gives the catalog codes of its
    // chosen list in their order after OK (duplicates kept), nothing after Cancel.
    using Runner =
        std::function<std::optional<QList<int>>(QWidget& owner, Catalog catalog, const QList<Category>& categories)>;

    static void setRunner(Runner runner);
    static const Runner& runner();
    static bool available() { return bool(runner()); }
};
