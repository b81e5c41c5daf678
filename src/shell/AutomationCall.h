#pragma once

#include "datastore/platform/Services.h"
#include "datastore/text/UserError.h"

#include <QDBusContext>
#include <QString>
#include <exception>
#include <stdexcept>
#include <utility>

// The failure an automation member raises in the program's words (an index outside the list, the tables closed).
class AutomationError : public UserError {
public:
    using UserError::UserError;
};

// Runs one member of an automation object for a caller. Nothing the member does may open a window: while it runs, the
// services show nothing, answer every question with its first button and keep the first error or warning, which then
// fails the call. Called over D-Bus, a failure becomes the error reply org.qiro.QIRO.Error.Failed with its message and
// the member's value is the type's default; called in process, the failure passes to the caller as an AutomationError.
class AutomationCall {
public:
    static inline const QString kFailed = QStringLiteral("org.qiro.QIRO.Error.Failed");
    static inline const QString kAccessDenied = QStringLiteral("org.freedesktop.DBus.Error.AccessDenied");

    template <typename Member> static auto answer(QDBusContext& call, Member&& member) -> decltype(member()) {
        using Result = decltype(member());
        QString failure;
        try {
            QuietServices quiet;
            if constexpr (std::is_void_v<Result>) {
                member();
                quiet.raiseReported();
                return;
            } else {
                Result result = member();
                quiet.raiseReported();
                return result;
            }
        } catch (const std::exception& e) {
            failure = UserError::messageOf(e);
        } catch (...) {
            failure = QStringLiteral("The call failed for an unknown reason.");
        }
        if (!call.calledFromDBus())
            throw AutomationError(failure);
        call.sendErrorReply(kFailed, failure);
        if constexpr (!std::is_void_v<Result>)
            return Result{};
    }

private:
    // Installed for the life of the object; puts the services found back at its end.
    class QuietServices : public Services {
    public:
        QuietServices();
        ~QuietServices() override;
        QuietServices(const QuietServices&) = delete;
        QuietServices& operator=(const QuietServices&) = delete;

        Button messageBox(const QString& text, MessageKind kind, Buttons buttons) override;
        void showInformation(const QString&) override {}
        void hideInformation() override {}
        void beginBusy() override {}
        void endBusy() override {}
        void splashStep() override {}
        // Raises the first error or warning a message reported, when there was one.
        void raiseReported() const;

    private:
        Services& previous;
        QString reported;
    };
};
