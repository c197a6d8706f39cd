// kt-client: runs the library headless, with the frame loop at 60 frames a second.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Classes/UI/Login/AppController.h"
#include "engine/Engine.h"
#include "host/ClientSettings.h"
#include "host/FrameLoop.h"
#include "host/JavaSide.h"
#include "host/NativeEntry.h"

int main(int argc, char** argv) {
    CLI::App app{"kt-client: the game's native core, run headless with a 60 fps frame loop"};
    auto& settings = host::clientSettings();
    int64_t frames = -1;
    double seconds = -1;
    std::string bridgeSettings;
    int width = 640, height = 1136;
    bool noDump = false, quiet = false;
    app.add_option("-r,--resources", settings.resourceRoot, "directory of the application's own files");
    app.add_option("-w,--writable", settings.writablePath,
                   "writable directory (cache, settings); default: a fresh directory under /tmp");
    app.add_option("-f,--frames", frames, "stop after this many frames");
    app.add_option("-s,--seconds", seconds, "stop after this many seconds of real time");
    app.add_option("-c,--config-url", settings.onlineConfigUrl, "address of the online configuration file");
    app.add_option("--server", settings.server, "game server as host:port");
    app.add_option("-b,--bridge-settings", bridgeSettings, "JSON file with the Android side's answers");
    app.add_option("--width", width, "surface width in pixels");
    app.add_option("--height", height, "surface height in pixels");
    app.add_flag("--no-dump", noDump, "do not print the scene when the run ends");
    app.add_flag("-q,--quiet", quiet, "keep the engine log off standard error");
    CLI11_PARSE(app, argc, argv);

    if (frames < 0 && seconds < 0) seconds = 5;
    if (quiet) engine::setLogToStderr(false);
    if (settings.writablePath.empty()) {
        char tmpl[] = "/tmp/kt-client-XXXXXX";
        const char* dir = mkdtemp(tmpl);
        if (!dir) {
            std::fprintf(stderr, "cannot make a writable directory\n");
            return 1;
        }
        settings.writablePath = dir;
    }
    if (!bridgeSettings.empty() && !host::JavaSide::shared()->loadSettingsFile(bridgeSettings)) {
        std::fprintf(stderr, "cannot read bridge settings %s\n", bridgeSettings.c_str());
        return 1;
    }
    auto* files = engine::FileUtils::shared();
    files->setResourceRoot(settings.resourceRoot);
    engine::FileUtils::createDirectory(settings.writablePath);
    files->setWritablePath(settings.writablePath);

    host::setApplicationFactory([] { return new AppController(); });
    host::nativeInit(width, height);

    host::LoopLimits limits;
    limits.maxFrames = frames;
    limits.maxSeconds = seconds;
    int64_t ran = host::FrameLoop::runRealTime(limits);

    auto* director = engine::Director::shared();
    if (!noDump) {
        std::printf("frames: %lld\n", static_cast<long long>(ran));
        if (auto* scene = director->getRunningScene()) std::printf("%s", scene->dump().c_str());
    }
    director->end();
    return 0;
}
