// A small HTTP server on a loopback port, for the tests of the HTTP client and the
// services built on it, and for the web services kt-client embeds. It runs on threads of
// its own (cpp-httplib) and records every request.
//
// Built-in routes:
//   GET  /ok                200, body "hello"
//   GET  /empty             200, empty body
//   GET  /missing           404, body "not found"
//   GET  /slow?ms=N         waits N ms (default 3000), then 200 "slow"; a stop cuts it short
//   POST /echo              200, the request body as it came
//   GET|POST /method        200, "GET", or "POST:" followed by the body
//   GET  /redirect          302 to /ok
//   GET  /query             200, the query parameters as "k=v&k2=v2" (decoded, sorted by key)
//   GET  /chunked?bytes=N   200, N bytes of 'x' (default 1000) in chunks, with no stated length
//   any  /custom/<name>     what setRoute("<name>", ...) scripted; 404 when not scripted
//   any  other paths        the handler given for the exact path, else the one of the
//                           longest prefix given with handlePrefix; 404 when none
//
// Usage:
//   HttpServer http;
//   http.start();
//   std::string url = http.url("/ok");     // "http://127.0.0.1:<port>/ok"
//   http.setRoute("config.json", 200, "{...}");
//   http.waitForRequests(1, 2s); http.requests()[0].path == "/ok";
//   http.stop();                           // also done by the destructor
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace kt::services {

class HttpServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::string query;  // decoded parameters, as /query answers them
        std::string body;
        std::chrono::steady_clock::time_point at;
    };

    HttpServer();
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Listens on 127.0.0.1 with a port of the system's choice; returns it (0 on failure).
    int start();
    // Ends slow answers, closes the sockets and joins the threads. Idempotent.
    void stop();
    int port() const { return port_; }
    // "http://127.0.0.1:<port>" + path.
    std::string url(const std::string& path) const;

    // Scripts /custom/<name>: status, body and content type.
    void setRoute(const std::string& name, int status, const std::string& body,
                  const std::string& contentType = "text/plain");

    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "text/plain";
    };
    // Called on a server thread: keep what they touch thread-safe.
    using Handler = std::function<Reply(const Request&)>;
    void handle(const std::string& path, Handler handler);
    void handlePrefix(const std::string& prefix, Handler handler);

    std::vector<Request> requests() const;
    size_t requestCount() const;
    bool waitForRequests(size_t n, std::chrono::milliseconds timeout) const;
    // Slow answers currently being held back.
    int slowInFlight() const { return slowInFlight_.load(); }

    // Requests read and not yet answered (their answer not yet written), and a count that
    // moves whenever that number does.
    struct Traffic {
        uint64_t changes = 0;
        size_t unanswered = 0;
    };
    Traffic traffic() const;
    // Returns once the figures have changed since the reading with this change count (true),
    // or after the time-out (false).
    bool waitForTraffic(uint64_t changes, std::chrono::milliseconds timeout) const;

private:
    struct Route {
        int status;
        std::string body;
        std::string contentType;
    };
    void record(Request r);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> slowInFlight_{0};
    mutable std::mutex mu_;
    mutable std::condition_variable cv_;
    std::vector<Request> requests_;
    uint64_t changes_ = 0;
    uint64_t requestsIn_ = 0;
    uint64_t requestsDone_ = 0;
    std::map<std::string, Route> routes_;
    std::map<std::string, Handler> handlers_;
    std::map<std::string, Handler> prefixHandlers_;
};

}  // namespace kt::services
