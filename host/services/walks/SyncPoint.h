// Where a walk that steps game time meets the embedded services. Before each frame the
// walker waits, in real time and without stepping, until nothing travels between the client
// and the services: the game server has read every byte the client wrote and answered every
// request it read (or left it unanswered on purpose), every byte it wrote has reached the
// client's receive queue, the client writes nothing, no HTTP transfer is under way, and no
// downloaded file waits to be written. The network then takes no game time; what the client
// does with an answer (one chunk a frame, one finished request a frame) happens in the
// frames the walk steps.
//
//   SyncPoint sync(&services.game(), &services.web());
//   std::string busy;
//   if (!sync.settle(std::chrono::seconds(10), busy)) ... busy names what was still in flight
//   sync.quiet();   // settled, and the client has taken in all that arrived
//
// The handshake counts as in flight from the accept to the server's first write. A client
// whose receive queue is full has settled too: only the next frame's chunk moves it on.
// Only the main thread (the walker's) makes requests, so once settled nothing moves until
// the next frame. A caller that holds answers back (GameServer::setAnswerDelay) makes the
// settle wait for them.
#pragma once

#include <chrono>
#include <string>

namespace kt::services {
class GameServer;
class HttpServer;
}  // namespace kt::services

namespace kt::walks {

class SyncPoint {
public:
    // Either service may be null: it is not waited for.
    SyncPoint(kt::services::GameServer* game, kt::services::HttpServer* web);

    // Waits until nothing is in flight (true), at most `limit`; on false `busy` says what
    // still was. `waited`, when given, gets the real time waited: nothing, and no read of the
    // clock, when nothing was in flight to begin with.
    bool settle(std::chrono::steady_clock::duration limit, std::string& busy,
                std::chrono::steady_clock::duration* waited = nullptr) const;
    // What is in flight now; empty when nothing is.
    std::string inFlight() const;
    // Nothing in flight, and the client's received chunks and finished HTTP requests are
    // all taken in.
    bool quiet() const;

private:
    kt::services::GameServer* game_;
    kt::services::HttpServer* web_;
};

}  // namespace kt::walks
