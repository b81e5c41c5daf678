#pragma once

#include "datastore/text/UserError.h"

#include <QFlags>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// What the data module and the model need of the user interface: messages, questions, the information window, the
// busy cursor and the splash progress. The program installs its Qt implementation at start; tests install a scripted
// fake. Lower layers never include a window's header: they call these.
class Services {
public:
    enum class MessageKind { Warning, Error, Information, Confirmation };

    enum class Button {
        None = 0x0,
        Ok = 0x1,
        Cancel = 0x2,
        Yes = 0x4,
        No = 0x8,
        Abort = 0x10,
        Retry = 0x20,
        Ignore = 0x40,
        All = 0x80,
        // Opens the help at the box's help context and leaves the box open; never an answer.
        Help = 0x100,
    };
    Q_DECLARE_FLAGS(Buttons, Button)

    virtual ~Services();

    // A modal message box; returns the button pressed.
    virtual Button messageBox(const QString& text, MessageKind kind, Buttons buttons) = 0;
    // The same box with a Help button besides `buttons`: Help opens the program's help at `helpContext` while the box
    // stays open; the answer is one of the other buttons. The default offers the box without Help.
    virtual Button messageBoxWithHelp(const QString& text, MessageKind kind, Buttons buttons, int helpContext);

    // The stay-on-top information window shown without waiting during long work, and its removal.
    virtual void showInformation(const QString& text) = 0;
    virtual void hideInformation() = 0;

    // The hourglass cursor; calls nest.
    virtual void beginBusy() = 0;
    virtual void endBusy() = 0;

    // One step of the splash progress bar; does nothing when no splash is shown.
    virtual void splashStep() = 0;

    // The choice of one group of alternative prerequisites of an entry (its catalog name); returns the index of the
    // chosen group, or -1 when the user cancels. The default chooses none.
    virtual int chooseGroup(const QString& entryName, const QStringList& groups);
    // The choice of at least `numberToPick` of the items offered to meet a prerequisite of an entry (its catalog
    // name); returns the indexes of the checked items in list order, or none when the user cancels. The default
    // chooses none.
    virtual QList<int> chooseItems(const QString& entryName, const QStringList& items, int numberToPick);

    // Opens a saved document in the program the desktop has for its kind; false when nothing opens it. The default
    // opens nothing.
    virtual bool openDocument(const QString& path);

    // Whether a window the program opens on its own, unasked (the tip of the day when the main window becomes
    // active), may be shown now; its caption names it. The default shows none.
    virtual bool mayOpenWindow(const QString& caption);

    // The one installed instance. Before any is installed, a silent default answers every question with its first
    // button and shows nothing.
    static Services& instance();
    // Installs an implementation (not owned); nullptr restores the silent default.
    static void install(Services* services);

    // Shorthands for the usual calls.
    static void error(const QString& text);
    static void warning(const QString& text);
    static void information(const QString& text);
    static bool confirm(const QString& text, Buttons buttons = Buttons(Button::Yes) | Button::No);

    // Runs a command and shows the error that stops it in an error box with the error's message; true when the command
    // ran to its end. Every window reports its errors this way. The errors shown are UserErrors, or every
    // std::exception where Caught says so; others pass on. beforeBox puts the window right before the box shows.
    template <typename Caught = UserError, typename Command> static bool runShowingErrors(Command&& command) {
        return runShowingErrors<Caught>(std::forward<Command>(command), [] {});
    }
    template <typename Caught = UserError, typename Command, typename BeforeBox>
    static bool runShowingErrors(Command&& command, BeforeBox&& beforeBox) {
        try {
            std::forward<Command>(command)();
            return true;
        } catch (const Caught& e) {
            std::forward<BeforeBox>(beforeBox)();
            error(UserError::messageOf(e));
            return false;
        }
    }
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Services::Buttons)

// Shows the busy cursor for the life of the object, also when an exception passes.
class BusyCursor {
public:
    BusyCursor() { Services::instance().beginBusy(); }
    ~BusyCursor() { Services::instance().endBusy(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};
