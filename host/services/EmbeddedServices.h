// The services a client needs to go the login road, started in-process on loopback ports:
// the game server answering from the answer table (Answers.h), and the web services on one
// HTTP server:
//
//   GET  /cfg/qxOnlineConfig.json     the online configuration ("curVersion" 1.2.0, the
//                                     English static data, "5-7-status" "test")
//   GET  /res/resource_remote.ver     "5"; /res/resource_remote.lst lists one changed file,
//   GET  /res/<file>                  which is served too
//   GET  /game/servers.lst            one server "T" naming the game server
//   POST /auth/                       "getMergeServerAnn": {"isShow": 0}
//   GET|POST /auth/<verification>     the channels' token checks, all accepted
//   POST /auth/account, /acct/account own accounts: "0" (accepted)
//   GET  /pay/order?Id=&Target=&...   the top-up order service: {"ErrorCode": 0, "OrderId"}
//   GET  /contest/replay/<file>       the contest's fight replays (ContestSeason.h)
//
// A fault makes one of them fail the way a real one can; kt-client's --fail and the tests
// choose it. Addresses given in Options (a real game server, a real configuration) are
// used instead of the embedded ones, which are then not started.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/services/Answers.h"
#include "host/services/GameServer.h"
#include "host/services/HttpServer.h"

namespace kt::services {

enum class Fault {
    None,
    ConfigStatus,        // the configuration answers 500
    ConfigNotJson,       // the configuration is not JSON
    VersionTooLow,       // "curVersion" 1.3.0: this client must update
    ResourceCheck,       // the resource version file answers 500
    ResourceDownload,    // the changed resource file answers 500
    ServerList,          // the server list answers 500
    ServerListEmpty,     // the server list is an empty array
    LoginRefused,        // "ul" and "ua" answer status 17
    ConnectionLost,      // the game server closes the connection on "ul" and takes no other
    Silence,             // "ul" and "ua" get no answer
    ChannelLogin,        // the channel SDK's login fails (the bridge answers "fail")
    SeatPriceOneHigher,  // a love-room seat ("ra") costs one silver more than the client's data says
};

struct FaultName {
    Fault fault;
    const char* name;
    const char* meaning;
};
// Every fault with its option name ("config-500", ...).
const std::vector<FaultName>& faultNames();
// false when the name is not one of them.
bool faultFromName(const std::string& name, Fault& out);

class EmbeddedServices {
public:
    struct Options {
        Fault fault = Fault::None;
        // "host:port" of a game server to list instead of the embedded one.
        std::string gameServer;
        // Addresses of real services; empty: the embedded one.
        std::string configUrl;
        std::string resourceBase;
        std::string serverListBase;
        std::string authBase;
        std::string accountBase;
    };

    EmbeddedServices();
    ~EmbeddedServices();
    EmbeddedServices(const EmbeddedServices&) = delete;
    EmbeddedServices& operator=(const EmbeddedServices&) = delete;

    // Starts what the options do not replace; false when a port could not be opened.
    bool start(const Options& options);
    void stop();

    // The addresses the client is to use (each base ends with "/").
    std::string configUrl() const;
    std::string resourceBase() const;
    std::string serverListBase() const;
    std::string authBase() const;
    std::string accountBase() const;
    // The top-up order service ("order?Id=..&Target=..&Server=..&Item=..&Platform=andqx").
    std::string orderBase() const;
    // The contest's replay files ("<n>___<first>___<second>.json").
    std::string contestReplayBase() const;
    // The game server the list names.
    std::string gameHost() const;
    int gamePort() const;

    GameServer& game() { return game_; }
    HttpServer& web() { return web_; }
    // Whether the game server and the web services run here (not replaced by real ones),
    // and whether nothing is replaced at all.
    bool embedsGame() const { return gameStarted_; }
    bool embedsWeb() const { return webStarted_; }
    bool embedsEverything() const;
    // Read it once the game server is idle (GameServer::flush) or stopped.
    World& world() { return world_; }
    // A reply pushed unasked, for a grant the server keeps (a credit the channel confirmed):
    // the change is made to the world on the server thread as the reply goes out.
    void pushGrant(const std::string& code, const Bytes& body, std::function<void(World&)> change) {
        game_.pushMade([this, code, body, change = std::move(change)] {
            change(world_);
            keepPushedRecord(code, 0, body);
            return encodeReply(code, 0, body);
        });
    }
    Fault fault() const { return fault_.load(); }
    void setFault(Fault fault);

    // The configuration's newest version, the one server of the list, and the user the
    // channel's login gives.
    static constexpr const char* kNewestVersion = "1.2.0";
    // With --fail version-too-low the configuration names a version above this client's.
    static constexpr const char* kVersionAboveClient = "1.3.0";
    const char* newestVersion() const { return fault() == Fault::VersionTooLow ? kVersionAboveClient : kNewestVersion; }
    static constexpr const char* kServerName = "T";
    static constexpr const char* kChannelUserId = "12345";
    // The resource update's one changed file, and what it holds.
    static constexpr const char* kChangedFile = "metafile/patch_note.txt";
    static constexpr const char* kChangedFileText = "resources of version 5\n";
    static constexpr int kRemoteResourceVersion = 5;

private:
    // The record rows a push ("rs") set that the world keeps for the login answer: the VIP
    // level, the money topped up and the top-ups made. Server thread.
    void keepPushedRecord(const std::string& code, int32_t status, const Bytes& body);
    void addWebRoutes();
    void installAnswers();

    Options options_;
    GameServer game_;
    HttpServer web_;
    World world_;
    AnswerTable table_;
    std::atomic<Fault> fault_{Fault::None};
    std::atomic<int> orders_{0};
    bool gameStarted_ = false;
    bool webStarted_ = false;
};

}  // namespace kt::services
