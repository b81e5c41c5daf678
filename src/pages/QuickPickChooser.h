#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QWidget;
class TableCursor;

// The quick pick that chooses many catalog entries at once: "Buy Many" (F9) on the list pages and "Pick" in the group
// editors. Its dialogs live with the creation aids, which may use the pages and catalogs but not the other way round,
// so the program installs the way to them here; while none is installed those commands are disabled.
class QuickPickChooser {
public:
    enum class Catalog { AdvDisads, Skills, Possessions };
    // A category offered in the dialog's category list, checked or not.
    struct Category {
        QString name;
        int code = 0;
        bool checked = true;

        friend bool operator==(const Category&, const Category&) = default;
    };
    struct Request {
        Catalog catalog = Catalog::Skills;
        QList<Category> categories;
        // The character's tech level: the possessions dialog starts its tech-level range around it.
        int techLevel = 0;
    };
    // Shows the dialog of the catalog, owned by `owner`; gives the catalog codes of its chosen list in their order
    // after OK (the same code as often as it was chosen), nothing after Cancel.
    using Runner = std::function<std::optional<QList<int>>(QWidget& owner, const Request& request)>;

    // Every row of a category cursor (fields Code and Name), in the cursor's order, without moving it.
    static QList<Category> categoriesOf(const TableCursor& cursor, bool checked);

    static void setRunner(Runner runner);
    static const Runner& runner();
    static bool available() { return bool(runner()); }
};
