/*
 * Runs the login road's services in-process: a game server whose handlers come from an answer
 * table and share one world, and a web server whose routes build their replies on request. start()
 * records the options and the fault, then starts just the servers those options leave needed, and
 * the address functions return either a given address or one on the embedded web server. The fault
 * is a single shared value. Web routes read it at each request, while the game server's handlers
 * are picked from it when they are installed, so a change of fault has to install them again.
 */
#include "host/services/EmbeddedServices.h"

#include <json/json.h>

#include <cstdlib>
#include <map>

#include "host/services/ContestSeason.h"
#include "host/services/LoginRecord.h"

namespace kt::services {

namespace {

std::string jsonText(const Json::Value& v) {
    Json::StreamWriterBuilder b;
    // An empty indentation makes the writer put the whole document on one line.
    b["indentation"] = "";
    return Json::writeString(b, v);
}

HttpServer::Reply json(const Json::Value& v) { return {200, jsonText(v), "application/json"}; }

// The online configuration: every key the client reads, with the feature switches open.
Json::Value onlineConfig(bool tooOld, const std::string& downloadUrl) {
    Json::Value c(Json::objectValue);
    c["languages"]["1"]["label"] = "English";
    c["languages"]["1"]["filePrefix"] = "localization_EN";
    // This value alone makes the VersionTooLow fault: the configuration stays well formed and
    // merely names 1.3.0 instead of 1.2.0.
    c["curVersion"] = tooOld ? EmbeddedServices::kVersionAboveClient : EmbeddedServices::kNewestVersion;
    c["andDownloadUrl"] = downloadUrl;
    c["5-7-status"] = "test";
    c["5-7-callbackUrl"] = "http://127.0.0.1/pay/callback";
    // The top-up packs the order service sells: goods key -> name, channel id and price.
    Json::Value goods(Json::objectValue);
    // Pack 0 costs 6 and becomes "60 gold" under the key "0"; pack 5 costs 648 and becomes "6480
    // gold". The keys "0" to "6" and "365" are the ones the order route accepts, so a new pack has
    // to be added in both places.
    const int prices[] = {6, 30, 68, 128, 328, 648};
    for (int pack = 0; pack < 6; ++pack) {
        Json::Value g(Json::objectValue);
        g["goodsName"] = std::to_string(prices[pack] * 10) + " gold";
        g["goodsId"] = "qx.gold." + std::to_string(pack);
        g["price"] = std::to_string(prices[pack]);
        goods[std::to_string(pack)] = g;
    }
    goods["6"]["goodsName"] = "Monthly card";
    goods["6"]["goodsId"] = "qx.monthly";
    goods["6"]["price"] = "25";
    goods["365"]["goodsName"] = "Forever card";
    goods["365"]["goodsId"] = "qx.forever";
    goods["365"]["price"] = "98";
    c["goodsInfo"] = goods;
    // Switches are strings ("off", "false", "on"), not JSON booleans.
    c["webCharge"] = "off";
    c["bbsUrl"] = "";
    c["isSnowy"] = "false";
    for (const char* key :
         {"tishuxiulian", "xianshuxiulian", "bamendunjia", "xibaoqianghua", "qianlijihuo", "chongsheng", "renjiedazha",
          "renjiejinjichang", "zuiqiangcangmin", "xianshuqiansangewuping", "0wei", "xianshushangdian", "chengshen"}) {
        c[key] = "on";
    }
    return c;
}

// The channels' token checks, each accepted with the members its reader takes.
Json::Value verification(const std::string& path) {
    // The shape differs by channel and must be kept: the result is "error_code", "ecode" or
    // "code", the user may sit at the top level or under "data", and ids are numbers for some
    // (1234) and strings for others ("360").
    Json::Value v(Json::objectValue);
    if (path == "new360Auth") {
        v["error_code"] = 0;
        v["id"] = "360";
    } else if (path == "x7NewLoginAuth") {
        v["ecode"] = 0;
        v["guid"] = "x7";
    } else if (path == "ucauth") {
        v["error_code"] = 0;
        v["ucid"] = 1234;
    } else if (path == "youkuAuth") {
        v["error_code"] = 0;
        v["uid"] = 55;
    } else if (path == "lenovoAuth") {
        v["error_code"] = 0;
        v["accountId"] = "lx";
    } else if (path == "qovAuth") {
        v["error_code"] = 0;
        v["sdkuserid"] = "a";
        v["sdkid"] = 7;
        v["access_token"] = "t";
        v["id"] = "9";
    } else if (path == "pipaAuthNew") {
        v["error_code"] = 0;
        v["data"]["result"] = 1;
        v["data"]["uid"] = "pipa";
    } else if (path == "kyAuth") {
        v["code"] = 0;
        v["data"]["refer_type"] = "1";
        v["data"]["guid"] = "ky";
    } else if (path == "IOSPPAuth") {
        v["error_code"] = 0;
        v["userid"] = 77;
    } else if (path == "andZhuoYueAuth") {
        v["error_code"] = 0;
        v["username"] = "tw";
        v["sdkuserid"] = 88;
    } else {
        // An unlisted name is refused, so a further channel needs its own branch before its login
        // can pass.
        v["error_code"] = 1;
    }
    return v;
}

}  // namespace

// Built once at the first call, so the reference stays valid for later callers. A new Fault needs
// a row here, or faultFromName cannot find it.
const std::vector<FaultName>& faultNames() {
    static const std::vector<FaultName> names = {
        {Fault::None, "none", "every service answers"},
        {Fault::ConfigStatus, "config-500", "the online configuration answers 500"},
        {Fault::ConfigNotJson, "config-not-json", "the online configuration is not JSON"},
        {Fault::VersionTooLow, "version-too-low", "the configuration's newest version is above this client's"},
        {Fault::ResourceCheck, "resource-check", "the resource version file answers 500"},
        {Fault::ResourceDownload, "resource-download", "the changed resource file answers 500"},
        {Fault::ServerList, "server-list", "the server list answers 500"},
        {Fault::ServerListEmpty, "server-list-empty", "the server list names no server"},
        {Fault::LoginRefused, "login-refused", "the game server refuses the login with status 17"},
        {Fault::ConnectionLost, "connection-lost", "the game server closes the connection at the login"},
        {Fault::Silence, "silence", "the game server never answers the login"},
        {Fault::ChannelLogin, "channel-login", "the channel's own login fails"},
        {Fault::SeatPriceOneHigher, "seat-price-one-higher",
         "a love-room seat costs one silver more than the client's data says"},
    };
    return names;
}

// Compares the whole name, case included. When nothing matches, out keeps the value it had, so a
// caller can preset a default.
bool faultFromName(const std::string& name, Fault& out) {
    for (const FaultName& f : faultNames()) {
        if (name == f.name) {
            out = f.fault;
            return true;
        }
    }
    return false;
}

EmbeddedServices::EmbeddedServices() = default;

// The servers' handlers use world_, which is destroyed before game_ and web_ because it is
// declared after them. Stopping here ends the servers while everything their handlers touch still
// exists.
EmbeddedServices::~EmbeddedServices() { stop(); }

bool EmbeddedServices::start(const Options& options) {
    options_ = options;
    // Set before installAnswers(), which picks the login and seat handlers from it.
    fault_ = options.fault;
    if (options.gameServer.empty()) {
        installAnswers();
        // The game server goes first, so its port is known before the web server can hand out a
        // server list naming it.
        if (game_.start() <= 0) return false;
        gameStarted_ = true;
    }
    const bool allGiven = !options.configUrl.empty() && !options.resourceBase.empty() &&
                          !options.serverListBase.empty() && !options.authBase.empty() && !options.accountBase.empty();
    // One missing address is enough to start the web server with all its routes; the addresses
    // that were given are still the ones returned to the client. If this start fails, the game
    // server may already be running, and stop() ends it.
    if (!allGiven) {
        addWebRoutes();
        if (web_.start() <= 0) return false;
        webStarted_ = true;
    }
    return true;
}

void EmbeddedServices::stop() {
    if (gameStarted_) game_.stop();
    if (webStarted_) web_.stop();
    // Clearing the flags makes a second stop() do nothing. The world and the order count are left
    // as they are, so another start() continues from them.
    gameStarted_ = webStarted_ = false;
}

bool EmbeddedServices::embedsEverything() const {
    const Options& o = options_;
    // The flags are tested as well as the options, so the result is false before start() and after
    // stop().
    return gameStarted_ && webStarted_ && o.gameServer.empty() && o.configUrl.empty() && o.resourceBase.empty() &&
           o.serverListBase.empty() && o.authBase.empty() && o.accountBase.empty();
}

void EmbeddedServices::setFault(Fault fault) {
    fault_ = fault;
    // Web routes see the new value at their next request, but the game handlers were chosen under
    // the old one. Installing registers the plain answers again first, which also undoes what an
    // earlier login or seat fault replaced.
    if (gameStarted_) installAnswers();
}

std::string EmbeddedServices::configUrl() const {
    return options_.configUrl.empty() ? web_.url("/cfg/qxOnlineConfig.json") : options_.configUrl;
}
std::string EmbeddedServices::resourceBase() const {
    // A given base is returned unchanged, so it must bring its own trailing "/".
    return options_.resourceBase.empty() ? web_.url("/res/") : options_.resourceBase;
}
std::string EmbeddedServices::serverListBase() const {
    return options_.serverListBase.empty() ? web_.url("/game/") : options_.serverListBase;
}
std::string EmbeddedServices::authBase() const {
    return options_.authBase.empty() ? web_.url("/auth/") : options_.authBase;
}
std::string EmbeddedServices::accountBase() const {
    return options_.accountBase.empty() ? web_.url("/acct/") : options_.accountBase;
}

std::string EmbeddedServices::orderBase() const { return web_.url("/pay/"); }

std::string EmbeddedServices::contestReplayBase() const { return web_.url(contest::kReplayPath); }

std::string EmbeddedServices::gameHost() const {
    const std::string& given = options_.gameServer;
    if (given.empty()) return GameServer::kHost;
    // Splits at the last colon: "host:7000" gives "host" here and 7000 in gamePort().
    const size_t colon = given.rfind(':');
    return colon == std::string::npos ? given : given.substr(0, colon);
}

int EmbeddedServices::gamePort() const {
    const std::string& given = options_.gameServer;
    if (given.empty()) return game_.port();
    const size_t colon = given.rfind(':');
    // Without a colon, or without digits after it, the port is 0.
    return colon == std::string::npos ? 0 : std::atoi(given.c_str() + colon + 1);
}

// ---- the game server ----------------------------------------------------------------------

namespace {

// The int rows of a record push's base block (rows of the push mode only); empty when the
// bytes run short.
std::map<int, int32_t> pushedRows(const Bytes& block) {
    constexpr int kPushMode = 2;
    std::map<int, int32_t> rows;
    WireReader in(block);
    for (int row = 1; row <= 72; ++row) {
        // A row outside the push mode takes no bytes in the block, so reading one would shift
        // every row after it.
        if (!login::rowInMode(row, kPushMode)) continue;
        if (login::isTextRow(row)) {
            // The text is not kept, but it has to be read to reach the next row.
            in.str();
        } else {
            rows[row] = in.i32();
        }
    }
    // With a short block the rows past the break are not real values, so none is returned and the
    // record kept so far stays untouched.
    if (!in.ok()) rows.clear();
    return rows;
}

}  // namespace

void EmbeddedServices::keepPushedRecord(const std::string& code, int32_t status, const Bytes& body) {
    if (code != "rs" || status != 0) return;
    const std::map<int, int32_t> rows = pushedRows(body);
    Json::Value& kept = world_.feature("record");
    // Only rows present in the push overwrite their entry, keyed by the row number as text ("54");
    // an absent row leaves the earlier value.
    for (int row : {6, 7, 54})
        if (const auto it = rows.find(row); it != rows.end()) kept[std::to_string(row)] = it->second;
}

void EmbeddedServices::installAnswers() {
    game_.setPushWatcher(
        [this](const std::string& code, int32_t status, const Bytes& body) { keepPushedRecord(code, status, body); });
    // Starts from an empty table. The order below matters: plain answers for every code first,
    // then the handlers of the current fault over them.
    table_ = AnswerTable();
    addAllAnswers(table_);
    for (const auto& entry : table_.answers()) {
        // Copied into the handler, since the table it comes from is replaced at the next install.
        const Answer answer = entry.second;
        const bool login = entry.first == "ul" || entry.first == "ua" || entry.first == "hb";
        game_.onCode(entry.first, [this, answer, login](const GameFrame& request) {
            // Runs on each request outside the three login codes, not just the first, so
            // loginTaken has to bear being repeated.
            if (!login) loginTaken(world_);
            return answer(request, world_);
        });
    }
    auto loginFault = [this](const std::string& code) -> GameServer::Handler {
        switch (fault_.load()) {
        case Fault::LoginRefused: return [code](const GameFrame&) { return std::vector<Bytes>{encodeReply(code, 17)}; };
        case Fault::ConnectionLost:
            return [this](const GameFrame&) {
                // Listening ends before the connection is dropped, so a client that reconnects at
                // once finds nobody.
                game_.stopListening();
                game_.dropConnection();
                return std::vector<Bytes>{};
            };
        // An empty list sends nothing and leaves the connection open, unlike ConnectionLost.
        case Fault::Silence: return [](const GameFrame&) { return std::vector<Bytes>{}; };
        // An empty handler means no login fault, and the loop below then leaves the plain answer
        // in place.
        default: return nullptr;
        }
    };
    for (const char* code : {"ul", "ua"}) {
        if (GameServer::Handler h = loginFault(code)) game_.onCode(code, std::move(h));
    }
    // The wrapped answer is looked up with at(), which throws if the table has no "ra".
    if (fault_.load() == Fault::SeatPriceOneHigher) {
        // One silver taken before the answer charges its price: the reply's totals show it.
        const Answer seat = table_.answers().at("ra");
        game_.onCode("ra", [this, seat](const GameFrame& request) {
            const int32_t before = world_.player.silver;
            world_.player.silver -= 1;
            std::vector<Bytes> out = seat(request, world_);
            // With 100 silver and a seat at 10, the answer starts from 99 and leaves 89, where the
            // client expects 90. If the answer charged nothing, 99 is still there and the 100 is
            // put back.
            if (world_.player.silver == before - 1) world_.player.silver = before;  // nothing bought
            return out;
        });
    }
}

// ---- the web services ---------------------------------------------------------------------

void EmbeddedServices::addWebRoutes() {
    HttpServer& web = web_;
    web.handle("/cfg/qxOnlineConfig.json", [this](const HttpServer::Request&) -> HttpServer::Reply {
        switch (fault_.load()) {
        case Fault::ConfigStatus: return {500, "down for maintenance", "text/plain"};
        case Fault::ConfigNotJson: return {200, "<html>not a configuration</html>", "text/html"};
        // The download address is built per request because the routes are added before the web
        // server starts and has a port.
        default: return json(onlineConfig(fault_.load() == Fault::VersionTooLow, web_.url("/download")));
        }
    });
    web.handle("/res/resource_remote.ver", [this](const HttpServer::Request&) -> HttpServer::Reply {
        if (fault_.load() == Fault::ResourceCheck) return {500, "", "text/plain"};
        return {200, std::to_string(kRemoteResourceVersion), "text/plain"};
    });
    web.handle("/res/resource_remote.lst", [](const HttpServer::Request&) {
        Json::Value list(Json::objectValue);
        list[kChangedFile].append("v5-note");
        // The listed size is taken from the very text served below (23 bytes), so the two cannot
        // drift apart when the text changes.
        list[kChangedFile].append(static_cast<int>(std::char_traits<char>::length(kChangedFileText)));
        return json(list);
    });
    web.handle(std::string("/res/") + kChangedFile, [this](const HttpServer::Request&) -> HttpServer::Reply {
        if (fault_.load() == Fault::ResourceDownload) return {500, "", "text/plain"};
        return {200, kChangedFileText, "text/plain"};
    });
    web.handle("/game/servers.lst", [this](const HttpServer::Request&) -> HttpServer::Reply {
        if (fault_.load() == Fault::ServerList) return {500, "", "text/plain"};
        Json::Value list(Json::arrayValue);
        // This fault still answers 200, with an empty array, which separates it from the 500 of
        // ServerList.
        if (fault_.load() != Fault::ServerListEmpty) {
            Json::Value s(Json::objectValue);
            s["id"] = "s1";
            s["name"] = kServerName;
            s["host"] = gameHost();
            s["port"] = gamePort();
            s["status"] = "normal";
            s["message"] = "";
            list.append(s);
        }
        return json(list);
    });
    web.handle("/auth/", [](const HttpServer::Request& r) -> HttpServer::Reply {
        if (r.body != "getMergeServerAnn") return {404, "", "text/plain"};
        Json::Value ann(Json::objectValue);
        ann["isShow"] = 0;
        ann["messages"] = Json::Value(Json::arrayValue);
        return json(ann);
    });
    web.handle("/auth/account", [](const HttpServer::Request&) { return HttpServer::Reply{200, "0", "text/plain"}; });
    web.handle("/acct/account", [](const HttpServer::Request&) { return HttpServer::Reply{200, "0", "text/plain"}; });
    // Cuts the six characters of "/auth/", so "/auth/ucauth" checks "ucauth". The exact routes
    // above must win over this prefix: verification() would answer "account" with error_code 1.
    web.handlePrefix("/auth/", [](const HttpServer::Request& r) { return json(verification(r.path.substr(6))); });
    // The order service: an order for a known goods key and numeric players, numbered.
    web.handle("/pay/order", [this](const HttpServer::Request& r) -> HttpServer::Reply {
        std::map<std::string, std::string> q;
        size_t at = 0;
        while (at < r.query.size()) {
            size_t amp = r.query.find('&', at);
            // The last pair has no "&" after it; ending it at the query's size also ends the loop.
            if (amp == std::string::npos) amp = r.query.size();
            const std::string pair = r.query.substr(at, amp - at);
            const size_t eq = pair.find('=');
            // Splits at the first "=", skips a pair that has none, and lets a repeated key's last
            // value win. Values are used as sent, with no percent-decoding.
            if (eq != std::string::npos) q[pair.substr(0, eq)] = pair.substr(eq + 1);
            at = amp + 1;
        }
        Json::Value reply(Json::objectValue);
        // Indexing a missing key yields an empty string, which the checks below refuse like any
        // wrong value.
        const std::string item = q["Item"];
        const bool known = item == "365" || (item.size() == 1 && item[0] >= '0' && item[0] <= '6');
        const bool players = !q["Id"].empty() && !q["Target"].empty() &&
                             q["Id"].find_first_not_of("0123456789") == std::string::npos &&
                             q["Target"].find_first_not_of("0123456789") == std::string::npos;
        if (!known || !players || q["Platform"] != "andqx") {
            // Every refusal gives the same code in a 200 reply and uses up no order number.
            reply["ErrorCode"] = 3;
            return json(reply);
        }
        reply["ErrorCode"] = 0;
        // Numbers run from "QX-1". The counter is atomic, so two requests at once cannot get the
        // same one.
        reply["OrderId"] = "QX-" + std::to_string(++orders_);
        return json(reply);
    });
    // The full path is passed on because replayFile() strips the prefix itself. "1___a___b.json"
    // gives n = 1, a win, so the array begins 0, 31, 32, 1; n = 4 is answered with 404.
    web.handlePrefix(contest::kReplayPath, [](const HttpServer::Request& r) { return contest::replayFile(r.path); });
    web.handle("/download", [](const HttpServer::Request&) {
        return HttpServer::Reply{200, "the newest client", "text/plain"};
    });
}

}  // namespace kt::services
