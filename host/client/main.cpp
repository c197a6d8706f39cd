// kt-client: runs the library headless against the game server and web services it
// embeds (or real ones), and walks the login road into the main game and then every
// feature's main path, one line a step (host/services/walks), then what each feature cost.
// Against the embedded services the walks step game time; against real ones, and with
// --interactive (the frame loop in real time instead of walking), frames keep real time.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Classes/UI/Login/AppController.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/PictureSizes.h"
#include "framework/TMHttp.h"
#include "framework/TMTCPSocket.h"
#include "host/ClientSettings.h"
#include "host/FrameLoop.h"
#include "host/JavaSide.h"
#include "host/NativeEntry.h"
#include "host/services/EmbeddedServices.h"
#include "host/services/chaos/Chaos.h"
#include "host/services/chaos/Mutator.h"
#include "host/services/walks/Walk.h"

namespace {

std::string exitCodeHelp() {
    std::string text = "Exit codes:\n";
    for (const auto& c : kt::walks::exitCodes()) text += "  " + std::to_string(c.code) + "  " + c.meaning + "\n";
    text += "Faults of --fail:\n";
    for (const auto& f : kt::services::faultNames()) text += "  " + std::string(f.name) + "  " + f.meaning + "\n";
    text += "Faults of --chaos (--chaos-kinds, --chaos-plan):\n";
    for (const auto& k : kt::services::Chaos::kindNames()) text += "  " + std::string(k.name) + "  " + k.meaning + "\n";
    return text;
}

// The channel SDK's answers: initialised once asked, and a login that succeeds at once
// (or fails, with --fail channel-login).
void scriptChannel(bool loginFails) {
    auto* java = host::JavaSide::shared();
    java->setReaction("PlatformSetAppIdAndKey", {{"PlatformInited", ""}});
    if (loginFails) {
        java->setReaction("PlatformLogin", {{"PlatformLogin", "fail"}});
    } else {
        java->setReaction("PlatformLogin", {{"SetUserId", kt::services::EmbeddedServices::kChannelUserId},
                                            {"PlatformLogin", "success"}});
    }
}

// A game server named as host:port, the port a number from 1 to 65535.
std::string checkHostAndPort(const std::string& value) {
    const size_t colon = value.rfind(':');
    if (colon == std::string::npos || colon == 0) return "expected host:port, got " + value;
    const std::string port = value.substr(colon + 1);
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(port) < 1 || std::stoi(port) > 65535) {
        return "expected a port from 1 to 65535 after the colon, got " + value;
    }
    return {};
}

// "KIND@FEATURE" or "KIND@FEATURE:N" (N from 1).
bool parsePlan(const std::string& text, kt::services::Chaos::Plan& plan) {
    const size_t at = text.find('@');
    if (at == std::string::npos || !kt::services::Chaos::kindFromName(text.substr(0, at), plan.kind)) return false;
    std::string feature = text.substr(at + 1);
    const size_t colon = feature.rfind(':');
    plan.nth = 1;
    if (colon != std::string::npos) {
        const std::string n = feature.substr(colon + 1);
        if (n.empty() || n.size() > 6 || n.find_first_not_of("0123456789") != std::string::npos) return false;
        plan.nth = std::stoi(n);
        feature = feature.substr(0, colon);
    }
    plan.feature = feature;
    return plan.nth >= 1 && !feature.empty();
}

// The names --walk takes, in walking order.
std::string walkNames(const kt::walks::WalkTable& table) {
    std::string names;
    for (const auto& w : table.walks()) names += (names.empty() ? "" : ", ") + w.feature;
    return names;
}

// The walks after the login road that the run takes, in order: the ones a seed picks from.
std::vector<std::string> mutatedWalks(const kt::walks::WalkTable& table, const std::vector<std::string>& only) {
    const auto& walks = table.walks();
    size_t end = walks.size();
    if (!only.empty()) {
        end = 1;
        for (size_t i = 0; i < walks.size(); ++i)
            if (std::find(only.begin(), only.end(), walks[i].feature) != only.end()) end = i + 1;
    }
    std::vector<std::string> names;
    for (size_t i = 1; i < end; ++i) names.push_back(walks[i].feature);
    return names;
}

// The run's last line under --mutate: caught, derailed or missed, and the change.
std::string mutationVerdict(const kt::services::Mutator& mutator, int code) {
    const auto change = mutator.made();
    const std::string exit = " (exit " + std::to_string(code) + ")";
    if (!change) return "mutate: nothing was changed" + exit;
    const bool caught = code == kt::walks::kExitValueWrong || code == kt::walks::kExitRecordDiffers;
    const char* verdict = caught ? "caught" : code == kt::walks::kExitOk ? "missed" : "derailed";
    return std::string("mutate: ") + verdict + exit + ": " + kt::services::Mutator::describe(*change);
}

// Removes the writable directory it made when the run ends.
struct OwnedDirectory {
    std::string path;
    ~OwnedDirectory() {
        if (path.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"kt-client: the game's native core, run headless against embedded (or real) services"};
    app.footer(exitCodeHelp());
    auto& settings = host::clientSettings();
    settings.resourceRoot = KT_CLIENT_RESOURCES;
    int64_t frames = -1;
    double seconds = -1;
    std::string bridgeSettings, failName = "none";
    std::vector<std::string> only;
    int width = 640, height = 1136;
    bool interactive = false, dump = false, quiet = false;
    kt::walks::RunOptions run;
    int answerDelayMs = 0;
    kt::services::EmbeddedServices::Options options;
    uint32_t chaosSeed = 0;
    double chaosRate = kt::services::Chaos::kDefaultRate;
    std::vector<std::string> chaosKinds;
    std::string chaosPlan;
    uint32_t mutateSeed = 0;
    std::string mutatePlan;
    app.add_option("-r,--resources", settings.resourceRoot, "directory of the application's own files");
    app.add_option("-w,--writable", settings.writablePath,
                   "writable directory (cache, settings); default: a fresh directory under /tmp, removed at the end");
    CLI::Option* realTime =
        app.add_flag("-i,--interactive", interactive, "run the frame loop in real time instead of walking");
    app.add_option("-f,--frames", frames, "with --interactive: stop after this many frames")->needs(realTime);
    app.add_option("-s,--seconds", seconds, "with --interactive: stop after this many seconds of real time")
        ->needs(realTime);
    app.add_option("--walk", only,
                   "walk up to these features after the login road: the walks before them run too, since each starts "
                   "where those leave the game (default: every one)");
    app.add_option("--fail", failName, "make the embedded services fail this way (see below)");
    app.add_option("--answer-delay", answerDelayMs,
                   "the embedded game server writes each answer this many milliseconds of real time after its request")
        ->check(CLI::Range(0, 60000));
    app.add_option("--settle-limit", run.settleSeconds,
                   "in game time: the longest a frame waits for the embedded services to answer, in real seconds")
        ->check(CLI::PositiveNumber);
    CLI::Option* chaosOption = app.add_option(
        "--chaos", chaosSeed,
        "the embedded game server injects faults, drawn from this seed, while the walks run; the walker recovers "
        "and compares the client's record with the server's after each walk (see below)");
    app.add_option("--chaos-rate", chaosRate, "with --chaos: the chance of a fault per answer")
        ->check(CLI::Range(0.0, 1.0))
        ->needs(chaosOption);
    app.add_option("--chaos-kinds", chaosKinds, "with --chaos: the kinds of fault drawn from (default: all)")
        ->delimiter(',')
        ->needs(chaosOption);
    app.add_option("--chaos-plan", chaosPlan,
                   "with --chaos: instead of drawn faults, one fault KIND@WALK[:N] at the Nth request of that walk")
        ->needs(chaosOption);
    CLI::Option* mutateOption = app.add_option(
        "--mutate", mutateSeed,
        "the embedded game server changes one value in one answer after the login road, drawn from this seed, in "
        "the bytes it writes; the run ends caught (exit 21 or 22), derailed (another failure) or missed (exit 0), "
        "and its last line names the change");
    CLI::Option* mutatePlanOption =
        app.add_option("--mutate-plan", mutatePlan,
                       "instead of --mutate's draw: the Kth field of the answer to the Nth request of that walk, "
                       "WALK:N:K (heartbeats not counted)");
    bool mutateSurvey = false;
    CLI::Option* surveyOption = app.add_flag(
        "--mutate-survey", mutateSurvey,
        "change nothing; for every answer after the login road print the fields --mutate-plan can change, as "
        "\"mutate: open WALK:N \"CODE\" K,K,...\"");
    mutateOption->excludes(chaosOption);
    mutatePlanOption->excludes(chaosOption);
    mutatePlanOption->excludes(mutateOption);
    surveyOption->excludes(chaosOption);
    surveyOption->excludes(mutateOption);
    surveyOption->excludes(mutatePlanOption);
    app.add_flag("--walk-twice", run.twice,
                 "run each walk that can a second time at once, and measure its memory over that run");
    app.add_option("--report", run.reportFile, "write each feature's cost and the run's totals to this JSON file");
    app.add_option("-c,--config-url", options.configUrl, "address of a real online configuration file");
    app.add_option("--server", options.gameServer,
                   "a real game server as host:port, listed instead of the embedded one")
        ->check(CLI::Validator(checkHostAndPort, "HOST:PORT"));
    app.add_option("--resource-url", options.resourceBase, "base address of a real resource store");
    app.add_option("--server-list-url", options.serverListBase, "base address of a real game service (servers.lst)");
    app.add_option("--auth-url", options.authBase, "base address of a real auth service");
    app.add_option("--account-url", options.accountBase, "base address of a real account service");
    app.add_option("-b,--bridge-settings", bridgeSettings, "JSON file with the Android side's answers");
    app.add_option("--width", width, "surface width in pixels");
    app.add_option("--height", height, "surface height in pixels");
    app.add_flag("--dump", dump, "print the scene when the run ends");
    app.add_flag("-q,--quiet", quiet, "keep the engine log off standard error");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::ParseError& bad) {
        // Every option refused ends the same way, whatever the parser's own code for it.
        app.exit(bad);
        return kt::walks::kExitBadOption;
    }

    if (!kt::services::faultFromName(failName, options.fault)) {
        std::fprintf(stderr, "unknown fault %s (see --help)\n", failName.c_str());
        return kt::walks::kExitBadOption;
    }
    std::vector<kt::services::Chaos::Kind> kinds;
    for (const std::string& name : chaosKinds) {
        kt::services::Chaos::Kind kind;
        if (!kt::services::Chaos::kindFromName(name, kind)) {
            std::fprintf(stderr, "unknown chaos kind %s (see --help)\n", name.c_str());
            return kt::walks::kExitBadOption;
        }
        kinds.push_back(kind);
    }
    kt::services::Chaos::Plan plan;
    if (!chaosPlan.empty() && !parsePlan(chaosPlan, plan)) {
        std::fprintf(stderr, "--chaos-plan wants KIND@WALK or KIND@WALK:N, got %s\n", chaosPlan.c_str());
        return kt::walks::kExitBadOption;
    }
    kt::services::Mutator::Plan mutation;
    if (!mutatePlan.empty() && !kt::services::Mutator::parsePlan(mutatePlan, mutation)) {
        std::fprintf(stderr, "--mutate-plan wants WALK:N:K (N and K from 1), got %s\n", mutatePlan.c_str());
        return kt::walks::kExitBadOption;
    }
    const bool mutateOn = mutateOption->count() > 0 || !mutatePlan.empty() || mutateSurvey;
    if (mutateOn && (interactive || !options.gameServer.empty() || !options.configUrl.empty())) {
        std::fprintf(stderr, "--mutate needs the embedded services and walks in game time\n");
        return kt::walks::kExitBadOption;
    }
    const bool chaosOn = chaosOption->count() > 0;
    if (chaosOn && (interactive || !options.gameServer.empty() || !options.configUrl.empty())) {
        std::fprintf(stderr, "--chaos needs the embedded services and walks in game time\n");
        return kt::walks::kExitBadOption;
    }
    kt::walks::WalkTable table;
    kt::walks::addAllWalks(table);
    for (const std::string& name : only) {
        const auto& walks = table.walks();
        if (std::none_of(walks.begin(), walks.end(), [&](const kt::walks::Walk& w) { return w.feature == name; })) {
            std::fprintf(stderr, "unknown walk %s; the walks are: %s\n", name.c_str(), walkNames(table).c_str());
            return kt::walks::kExitBadOption;
        }
    }
    if (quiet) engine::setLogToStderr(false);
    OwnedDirectory owned;
    if (settings.writablePath.empty()) {
        char tmpl[] = "/tmp/kt-client-XXXXXX";
        const char* dir = mkdtemp(tmpl);
        if (!dir) {
            std::fprintf(stderr, "cannot make a writable directory\n");
            return kt::walks::kExitBadOption;
        }
        settings.writablePath = owned.path = dir;
    }

    // Walks against the embedded services step game time on an engine clock of their own,
    // kept until the services have stopped (their answers read it too).
    std::optional<engine::ManualClock> gameTime;
    // Made before the services, so it outlives the server thread that calls it.
    std::optional<kt::services::Chaos> chaos;
    std::optional<kt::services::Mutator> mutator;
    kt::services::EmbeddedServices services;
    if (!services.start(options)) {
        std::fprintf(stderr, "an embedded service could not open its port\n");
        return kt::walks::kExitServicesDown;
    }
    // It starts on a whole second, so the client's and the server's whole-second times turn
    // over at the same frames in every run. Nothing has asked the services anything yet.
    if (!interactive && services.embedsEverything()) {
        gameTime.emplace(engine::Clock::wallMillis() / 1000 * 1000,
                         static_cast<double>(static_cast<int64_t>(engine::Clock::uptimeSeconds())));
    }
    settings.onlineConfigUrl = services.configUrl();
    settings.resourceBase = services.resourceBase();
    settings.serverListBase = services.serverListBase();
    settings.authBase = services.authBase();
    settings.accountBase = services.accountBase();
    settings.orderBase = services.orderBase();
    settings.webChargeUrl = services.orderBase() + "web";
    if (services.embedsWeb()) settings.contestReplayBase = services.contestReplayBase();
    settings.server = services.gameHost() + ":" + std::to_string(services.gamePort());

    scriptChannel(options.fault == kt::services::Fault::ChannelLogin);
    if (!bridgeSettings.empty() && !host::JavaSide::shared()->loadSettingsFile(bridgeSettings)) {
        std::fprintf(stderr, "cannot read bridge settings %s\n", bridgeSettings.c_str());
        return kt::walks::kExitBadOption;
    }
    auto* files = engine::FileUtils::shared();
    files->setResourceRoot(settings.resourceRoot);
    engine::FileUtils::createDirectory(settings.writablePath);
    files->setWritablePath(settings.writablePath);
    // No art ships here: the sizes the hub lays its bars and buttons out with.
    engine::PictureSizes::shared()->loadFile("pictureSizes.json");

    host::setApplicationFactory([] { return new AppController(); });
    host::nativeInit(width, height);
    services.game().setAnswerDelay(std::chrono::milliseconds(answerDelayMs));
    if (gameTime) {
        // In game time the pause between the client's messages is game time too, and the
        // embedded server's pause between writes (which only splits its answers into chunks)
        // would cost real time alone.
        TMTCPSocket::shared()->setSendPauseOnEngineClock(true);
        services.game().setSegmentPause(std::chrono::milliseconds(0));
        run.gameClock = &*gameTime;
    }
    if (chaosOn && !gameTime) {
        std::fprintf(stderr, "--chaos needs every service embedded\n");
        return kt::walks::kExitBadOption;
    }
    if (chaosOn) {
        chaos.emplace(services.game(), chaosSeed, chaosRate);
        chaos->setKinds(kinds);
        if (!chaosPlan.empty()) chaos->setPlan(plan);
        services.game().setTamper(&*chaos);
        run.chaos = &*chaos;
        std::printf("chaos: seed %u, rate %g\n", chaosSeed, chaosRate);
    }

    if (mutateOn && !gameTime) {
        std::fprintf(stderr, "--mutate needs every service embedded\n");
        return kt::walks::kExitBadOption;
    }
    if (mutateOn) {
        if (mutateSurvey) {
            mutator.emplace(kt::services::Mutator::Survey{});
        } else if (!mutatePlan.empty()) {
            mutator.emplace(mutation);
        } else {
            mutator.emplace(mutateSeed, mutatedWalks(table, only));
            std::printf("mutate: seed %u\n", mutateSeed);
        }
        services.game().setTamper(&*mutator);
        run.mutator = &*mutator;
    }

    int code = kt::walks::kExitOk;
    if (interactive) {
        host::LoopLimits limits;
        limits.maxFrames = frames;
        limits.maxSeconds = seconds;
        const int64_t ran = host::FrameLoop::runRealTime(limits);
        std::printf("frames: %lld\n", static_cast<long long>(ran));
    } else {
        run.only = only;
        code = kt::walks::runWalks(table, &services, run);
    }

    auto* director = engine::Director::shared();
    if (dump)
        if (auto* scene = director->getRunningScene()) std::printf("%s", scene->dump().c_str());
    // The connection's reader and writer joined before anything is torn down, as the game's
    // own exit does: left running, the reader would see the server's close late and queue
    // its reconnect into the main loop's queue after static destruction freed it.
    TMTCPSocket::shared()->stop();
    director->end();
    // The client's kept-alive connections closed first: the web services' stop would wait
    // for an idle one to time out (up to a second).
    TMHttp::shared()->stop();
    services.stop();
    if (mutator) std::printf("%s\n", mutationVerdict(*mutator, code).c_str());
    return code;
}
