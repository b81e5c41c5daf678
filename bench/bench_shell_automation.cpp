// Speed of a client reading the 300-skill benchmark character through the automation service, the program running as
// its own process on a session bus of this benchmark's own (the benchmark starts itself again inside
// dbus-run-session). Two measurements, each beside its floor measured in the same run (RunAgainstFloor):
//   - Load over the bus, beside TPC::Load of the same character in this process plus one Peer.Ping round trip to the
//     program (the least a load over the bus can cost);
//   - Skills(i), Name, Level and Release for all 300 skills (1,200 calls), beside 1,200 Peer.Ping round trips to the
//     program;
//   - a Genus and a GenusSkill created and released while the client holds 5,000 other objects, beside the same pair
//     while it holds only one.
// A Peer.Ping is answered by the bus library on the program's bus thread. Skills(i) runs on the program's user
// interface thread, so it pays one hand-over between the two that the floor does not; the skill objects' Name and
// Level (which never change) are answered on the bus thread.
#include "BenchCharacterSetting.h"
#include "BenchFloor.h"
#include "BenchMain.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniFile.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace {

const QString kService = QStringLiteral("org.qiro.QIRO");
constexpr char kOwnBus[] = "QIRO_BENCH_OWN_BUS";

QDBusMessage call(const QString& path, const QString& interface, const QString& member,
                  const QVariantList& arguments = {}) {
    QDBusMessage message = QDBusMessage::createMethodCall(kService, path, interface, member);
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().call(message, QDBus::Block, 60000);
}

QVariant property(const QString& path, const QString& interface, const QString& name) {
    const QDBusMessage reply = call(path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                    {interface, name});
    return reply.arguments().value(0).value<QDBusVariant>().variant();
}

bool ping() {
    return call(QStringLiteral("/"), QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping")).type() ==
           QDBusMessage::ReplyMessage;
}

// The benchmark character's setting, the program serving it, and one Genus object of this process.
struct AutomationSetting {
    BenchCharacterSetting character;
    QTemporaryDir runtime;
    QProcess program;
    QString genus;
    QString error;

    AutomationSetting() {
        IniFile::forBasePath(IniBasePath).writeBool(QStringLiteral("TipOfTheDay"), QStringLiteral("Show"), false);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QIRO_HOME"), character.home.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("QIRO_MESSAGE_LOG"), runtime.filePath(QStringLiteral("messages.txt")));
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/qiro"), {});
        for (int waited = 0; waited < 60000; waited += 20) {
            if (QDBusConnection::sessionBus().interface()->isServiceRegistered(kService).value())
                break;
            QThread::msleep(20);
        }
        const QDBusMessage created = call(QStringLiteral("/org/qiro/QIRO"), QStringLiteral("org.qiro.QIRO.Server"),
                                          QStringLiteral("CreateGenus"));
        if (created.type() != QDBusMessage::ReplyMessage) {
            error = QStringLiteral("the program did not serve (build the qiro target): ") + created.errorMessage();
            return;
        }
        genus = created.arguments().value(0).value<QDBusObjectPath>().path();
    }
    ~AutomationSetting() {
        program.terminate();
        if (!program.waitForFinished(10000))
            program.kill();
    }
};

AutomationSetting& setting() {
    return SharedSetting<AutomationSetting>::instance();
}

void BM_LoadOverTheBus(benchmark::State& state) {
    AutomationSetting& s = setting();
    if (!s.error.isEmpty())
        return state.SkipWithError(s.error.toUtf8().constData());
    TPC pc(*s.character.dm);
    RunAgainstFloor(
        state, 1,
        [&] {
            if (call(s.genus, QStringLiteral("org.qiro.QIRO.Genus"), QStringLiteral("Load"), {s.character.code})
                    .type() != QDBusMessage::ReplyMessage)
                state.SkipWithError("Load failed");
        },
        [&] {
            pc.Load(s.character.code);
            benchmark::DoNotOptimize(ping());
        });
}

void BM_SkillNamesAndLevelsOverTheBus(benchmark::State& state) {
    AutomationSetting& s = setting();
    if (!s.error.isEmpty())
        return state.SkipWithError(s.error.toUtf8().constData());
    const QString genusInterface = QStringLiteral("org.qiro.QIRO.Genus");
    const QString skillInterface = QStringLiteral("org.qiro.QIRO.GenusSkill");
    call(s.genus, genusInterface, QStringLiteral("Load"), {s.character.code});
    // Each skill object is given back once read, as a client does: the program holds only so many objects for one
    // connection.
    RunAgainstFloor(
        state, BenchCharacterSetting::kSkills,
        [&] {
            for (int i = 0; i < BenchCharacterSetting::kSkills; ++i) {
                const QDBusMessage reply = call(s.genus, genusInterface, QStringLiteral("Skills"), {i});
                const QString path = reply.arguments().value(0).value<QDBusObjectPath>().path();
                benchmark::DoNotOptimize(property(path, skillInterface, QStringLiteral("Name")));
                benchmark::DoNotOptimize(property(path, skillInterface, QStringLiteral("Level")));
                call(path, skillInterface, QStringLiteral("Release"));
            }
        },
        [&] {
            for (int i = 0; i < 4 * BenchCharacterSetting::kSkills; ++i)
                benchmark::DoNotOptimize(ping());
        });
}

void BM_ObjectPairAmongFiveThousand(benchmark::State& state) {
    AutomationSetting& s = setting();
    if (!s.error.isEmpty())
        return state.SkipWithError(s.error.toUtf8().constData());
    const QString root = QStringLiteral("/org/qiro/QIRO");
    const QString server = QStringLiteral("org.qiro.QIRO.Server");
    const auto created = [&](const QString& member) {
        return call(root, server, member).arguments().value(0).value<QDBusObjectPath>().path();
    };
    const auto pair = [&] {
        const QString genus = created(QStringLiteral("CreateGenus"));
        const QString skill = created(QStringLiteral("CreateGenusSkill"));
        if (genus.isEmpty() || skill.isEmpty())
            state.SkipWithError("a creation failed");
        call(skill, QStringLiteral("org.qiro.QIRO.GenusSkill"), QStringLiteral("Release"));
        call(genus, QStringLiteral("org.qiro.QIRO.Genus"), QStringLiteral("Release"));
    };
    std::vector<QString> held;
    RunAgainstFloor(state, 1, pair, pair, [&] {
        for (int i = 0; i < 5000; ++i)
            held.push_back(created(i % 2 ? QStringLiteral("CreateGenus") : QStringLiteral("CreateGenusSkill")));
    });
    for (int i = 0; i < int(held.size()); ++i)
        call(held[i], i % 2 ? QStringLiteral("org.qiro.QIRO.Genus") : QStringLiteral("org.qiro.QIRO.GenusSkill"),
             QStringLiteral("Release"));
}

BENCHMARK(BM_LoadOverTheBus)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ObjectPairAmongFiveThousand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkillNamesAndLevelsOverTheBus)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // A bus of its own: the benchmark runs itself again inside dbus-run-session.
    if (!std::getenv(kOwnBus)) {
        setenv(kOwnBus, "1", 1);
        std::vector<char*> arguments{const_cast<char*>("dbus-run-session"), const_cast<char*>("--")};
        for (int i = 0; i < argc; ++i)
            arguments.push_back(argv[i]);
        arguments.push_back(nullptr);
        execvp("dbus-run-session", arguments.data());
        std::perror("dbus-run-session");
        return 1;
    }
    return RunBenchmarks(argc, argv, [] { SharedSetting<AutomationSetting>::release(); });
}
