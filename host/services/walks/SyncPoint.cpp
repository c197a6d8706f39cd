#include "host/services/walks/SyncPoint.h"

#include <algorithm>
#include <optional>

#include "framework/TMHttp.h"
#include "framework/TMTCPSocket.h"
#include "framework/platform/TMResource.h"
#include "host/services/GameServer.h"
#include "host/services/HttpServer.h"

namespace kt::walks {

namespace {

using kt::services::GameServer;
using kt::services::HttpServer;

// Whose move it is while something is in flight: the one to wait for.
enum class Party { None, Client, GameServer, Http, WebServer, Files };

struct Reading {
    TMTCPSocket::Traffic client;
    // The client's receive queue is full: its read thread waits for a frame to take a chunk.
    bool clientQueueFull = false;
    GameServer::Traffic game;
    uint64_t httpFinished = 0;
    size_t transfers = 0;
    HttpServer::Traffic web;
    size_t writes = 0;
};

std::string count(uint64_t n, const char* what) { return std::to_string(n) + " " + what; }

// The client is read before the server: a server that is idle after a client with nothing
// to send has nothing on the way to it either (only the walker's thread makes requests).
Reading read(const GameServer* game, const HttpServer* web) {
    Reading r;
    r.client = TMTCPSocket::shared()->traffic();
    r.clientQueueFull = TMTCPSocket::shared()->isReceiveWaiting();
    if (game) r.game = game->traffic();
    TMHttp* http = TMHttp::shared();
    r.httpFinished = http->finishedTransfers();
    r.transfers = http->transfersInFlight();
    if (web) r.web = web->traffic();
    r.writes = TMResource::writesInHand();
    return r;
}

Party pending(const Reading& r, bool withGame, bool withWeb, std::string& why) {
    const TMTCPSocket::Traffic& c = r.client;
    const GameServer::Traffic& g = r.game;
    if (c.sending) {
        why = "the client is writing a message";
        return Party::Client;
    }
    // Whatever else travels, only a frame moves it on now.
    if (r.clientQueueFull) return Party::None;
    if (withGame) {
        if (g.handshakeOwed && c.localPort != 0 && c.localPort == g.peerPort) {
            why = "the game server owes its handshake";
            return Party::GameServer;
        }
        if (g.unanswered > 0) {
            why = "the game server owes " + count(g.unanswered, "answer(s)");
            return Party::GameServer;
        }
        if (g.actions > 0) {
            why = "the game server has " + count(g.actions, "action(s) to run");
            return Party::GameServer;
        }
        // The same connection when the server's newest peer is the client's own port.
        const bool same = c.localPort != 0 && c.localPort == g.peerPort;
        if (!same && c.open && !c.readEnded) {
            if (g.listening) {
                why = "the game server has a connection to accept";
                return Party::GameServer;
            }
            why = "the client has yet to see its refused connection end";
            return Party::Client;
        }
        if (same) {
            // Also after the client closed: what it wrote before is still read and answered.
            if (g.open && c.sent != g.received) {
                why = "the game server is reading " + count(c.sent - std::min(c.sent, g.received), "byte(s)");
                return Party::GameServer;
            }
            if (c.open && g.open && g.sent != c.received) {
                why = "the client is reading " + count(g.sent - std::min(g.sent, c.received), "byte(s)");
                return Party::Client;
            }
            if (c.open && !g.open && !c.readEnded) {
                why = "the client has yet to see the game server close the connection";
                return Party::Client;
            }
        }
    }
    if (r.transfers > 0) {
        why = count(r.transfers, "HTTP request(s) in flight");
        return Party::Http;
    }
    if (withWeb && r.web.unanswered > 0) {
        why = "the web services owe " + count(r.web.unanswered, "answer(s)");
        return Party::WebServer;
    }
    if (r.writes > 0) {
        why = count(r.writes, "download write(s) under way");
        return Party::Files;
    }
    return Party::None;
}

}  // namespace

SyncPoint::SyncPoint(GameServer* game, HttpServer* web) : game_(game), web_(web) {}

bool SyncPoint::settle(std::chrono::steady_clock::duration limit, std::string& busy,
                       std::chrono::steady_clock::duration* waited) const {
    using clock = std::chrono::steady_clock;
    // A wake-up missed by a party is caught at the next look.
    constexpr auto kLook = std::chrono::milliseconds(50);
    // Most frames find nothing in flight: the clock is read from the first wait on.
    std::optional<clock::time_point> start;
    for (;;) {
        const Reading r = read(game_, web_);
        std::string why;
        const Party party = pending(r, game_ != nullptr, web_ != nullptr, why);
        if (party == Party::None) {
            if (waited) *waited = start ? clock::now() - *start : clock::duration::zero();
            return true;
        }
        const auto now = clock::now();
        if (!start) start = now;
        const auto end = *start + limit;
        if (now >= end) {
            busy = why;
            if (waited) *waited = now - *start;
            return false;
        }
        const auto wait =
            std::min<std::chrono::milliseconds>(kLook, std::chrono::ceil<std::chrono::milliseconds>(end - now));
        switch (party) {
        case Party::Client: TMTCPSocket::shared()->waitForTraffic(r.client.changes, wait); break;
        case Party::GameServer:
            // With chunks queued the client may fill its queue while the server waits on a
            // write; that is seen by a look soon after, not by a change of the server's figures.
            game_->waitForTraffic(r.game.changes,
                                  r.client.receiveQueued > 0 ? std::min(wait, std::chrono::milliseconds(1)) : wait);
            break;
        case Party::Http: TMHttp::shared()->waitForTransfers(r.httpFinished, wait); break;
        case Party::WebServer: web_->waitForTraffic(r.web.changes, wait); break;
        // Asleep until the writer is done: a synced write can take long on a busy disk, and
        // polling it would be counted as the next frame's work.
        case Party::Files: TMResource::shared()->waitForWritesFor(wait); break;
        case Party::None: break;
        }
    }
}

std::string SyncPoint::inFlight() const {
    std::string why;
    pending(read(game_, web_), game_ != nullptr, web_ != nullptr, why);
    return why;
}

bool SyncPoint::quiet() const {
    const Reading r = read(game_, web_);
    std::string why;
    return pending(r, game_ != nullptr, web_ != nullptr, why) == Party::None && r.client.receiveQueued == 0 &&
           TMHttp::shared()->finishedCount() == 0;
}

}  // namespace kt::walks
