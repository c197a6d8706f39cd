// Settings of a headless run, given on kt-client's command line; the game reads the
// addresses from here where the Android build has them built in.
#pragma once

#include <string>

namespace host {

struct ClientSettings {
    std::string resourceRoot = ".";
    std::string writablePath;
    std::string onlineConfigUrl;  // address of the online configuration file
    std::string server;           // host:port of a game server to use directly
    // Base addresses of the web services, each ending with "/".
    std::string resourceBase;    // the resource store
    std::string serverListBase;  // the game service ("servers.lst")
    std::string authBase;        // the auth service
    std::string accountBase;     // the account service
    std::string orderBase;       // the top-up order service
    std::string webChargeUrl;    // the web top-up page (no "/" at the end)
    // The contest's replay files in place of the configuration's "url" (ends with "/");
    // empty: the configuration's.
    std::string contestReplayBase;
};

ClientSettings& clientSettings();

}  // namespace host
