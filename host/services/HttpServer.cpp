/*
 * Runs a loopback cpp-httplib server whose routes log a request before answering it. The listen
 * loop has its own thread and handlers run on the library's workers, so the request log, the
 * counters and the scripted answers are shared under mu_, and cv_ wakes callers waiting for a new
 * request or a traffic change. The pre-routing hook and the logger bracket a request to count it
 * in and out. start and stop change server_ and port_ without the lock, so they must not run on
 * two threads at once.
 */
#include "host/services/HttpServer.h"

#include <httplib.h>

#include <algorithm>
#include <cstdlib>

namespace kt::services {

namespace {

// Set by the routing of a request on the thread that serves it, cleared when its answer has
// been written: an answer the server writes on its own (a request that did not parse) is
// not one of the counted requests.
thread_local bool tRouted = false;

// Sorts a copy of the parameters as pairs, so a repeated key is ordered by its value:
// "?b=2&a=3&a=1" gives "a=1&a=3&b=2". Nothing is encoded again, so a value holding '&' or '='
// stays as it is in the text.
std::string joinParams(const httplib::Request& req) {
    std::vector<std::pair<std::string, std::string>> params(req.params.begin(), req.params.end());
    std::sort(params.begin(), params.end());
    std::string out;
    for (const auto& [k, v] : params) {
        if (!out.empty()) out += '&';
        out += k + "=" + v;
    }
    return out;
}

}  // namespace

// Defined here, like the destructor, because the header only forward-declares httplib::Server and
// unique_ptr needs the complete type to delete it.
HttpServer::HttpServer() = default;

HttpServer::~HttpServer() { stop(); }

// Stamps the arrival time itself, which is why callers leave the last field as {}. It wakes
// everyone because waiters for requests and for traffic share cv_.
void HttpServer::record(Request r) {
    r.at = std::chrono::steady_clock::now();
    std::lock_guard<std::mutex> lock(mu_);
    requests_.push_back(std::move(r));
    cv_.notify_all();
}

int HttpServer::start() {
    // A non-null server_ marks a started server, so a second call returns the same port and
    // registers nothing twice.
    if (server_) return port_;
    server_ = std::make_unique<httplib::Server>();
    auto& s = *server_;
    // Short keep-alive, so a stop never waits long on an idle client connection.
    s.set_keep_alive_timeout(1);
    // An answer's head and body are separate writes: without this the body waits for the
    // client's delayed acknowledgement (tens of milliseconds a request).
    s.set_tcp_nodelay(true);
    // A request counts from its routing until its answer is written (the logger runs then).
    s.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
        tRouted = true;
        std::lock_guard<std::mutex> lock(mu_);
        ++requestsIn_;
        ++changes_;
        cv_.notify_all();
        // Unhandled lets the library go on to the routes below; Handled would end the request
        // here.
        return httplib::Server::HandlerResponse::Unhandled;
    });
    s.set_logger([this](const httplib::Request&, const httplib::Response&) {
        if (!tRouted) return;
        tRouted = false;
        std::lock_guard<std::mutex> lock(mu_);
        ++requestsDone_;
        ++changes_;
        cv_.notify_all();
    });

    // Captures only this and is copied into each route's lambda, since the local itself is gone
    // once start returns.
    auto log = [this](const httplib::Request& req) { record({req.method, req.path, joinParams(req), req.body, {}}); };

    s.Get("/ok", [log](const httplib::Request& req, httplib::Response& res) {
        log(req);
        res.set_content("hello", "text/plain");
    });
    s.Get("/empty", [log](const httplib::Request& req, httplib::Response& res) {
        log(req);
        res.status = 200;
        res.set_content("", "text/plain");
    });
    s.Get("/missing", [log](const httplib::Request& req, httplib::Response& res) {
        log(req);
        res.status = 404;
        res.set_content("not found", "text/plain");
    });
    s.Get("/slow", [this, log](const httplib::Request& req, httplib::Response& res) {
        log(req);
        int ms = 3000;
        // Negative or non-numeric text becomes 0, which answers at once.
        if (req.has_param("ms")) ms = std::max(0, std::atoi(req.get_param_value("ms").c_str()));
        ++slowInFlight_;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        // Sleeps in 5 ms steps instead of once for the whole time, so that stop, which joins the
        // threads, is held up only briefly.
        while (!stopping_ && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        --slowInFlight_;
        res.set_content("slow", "text/plain");
    });
    s.Post("/echo", [log](const httplib::Request& req, httplib::Response& res) {
        log(req);
        res.set_content(req.body, "text/plain");
    });
    auto method = [log](const httplib::Request& req, httplib::Response& res) {
        log(req);
        res.set_content(req.method == "POST" ? "POST:" + req.body : req.method, "text/plain");
    };
    s.Get("/method", method);
    s.Post("/method", method);
    s.Get("/redirect", [log](const httplib::Request& req, httplib::Response& res) {
        log(req);
        res.set_redirect("/ok");
    });
    s.Get("/query", [log](const httplib::Request& req, httplib::Response& res) {
        log(req);
        res.set_content(joinParams(req), "text/plain");
    });
    s.Get("/chunked", [this, log](const httplib::Request& req, httplib::Response& res) {
        log(req);
        size_t total = 1000;
        if (req.has_param("bytes")) total = std::strtoull(req.get_param_value("bytes").c_str(), nullptr, 10);
        // The library calls this again with a growing offset after the route's lambda has
        // returned, hence total by value. With bytes=10000 it writes 4096, 4096 and 1808, then
        // finds offset 10000 and finishes. A stop also finishes it, with a shorter body.
        res.set_chunked_content_provider("text/plain", [this, total](size_t offset, httplib::DataSink& sink) {
            if (stopping_ || offset >= total) {
                sink.done();
                return true;
            }
            const std::string block(std::min<size_t>(4096, total - offset), 'x');
            return sink.write(block.data(), block.size());
        });
    });
    auto custom = [this, log](const httplib::Request& req, httplib::Response& res) {
        log(req);
        Route route{404, "not scripted", "text/plain"};
        {
            std::lock_guard<std::mutex> lock(mu_);
            // The name is the whole rest of the path, slashes included: /custom/a/b looks up
            // "a/b". The route is copied out under the lock, so setRoute may replace it while the
            // answer is being built.
            auto it = routes_.find(req.matches.size() > 1 ? req.matches[1].str() : std::string());
            if (it != routes_.end()) route = it->second;
        }
        res.status = route.status;
        res.set_content(route.body, route.contentType.c_str());
    };
    s.Get(R"(/custom/(.+))", custom);
    s.Post(R"(/custom/(.+))", custom);
    auto other = [this, log](const httplib::Request& req, httplib::Response& res) {
        log(req);
        Handler handler;
        {
            std::lock_guard<std::mutex> lock(mu_);
            // An exact match ends the search even if its handler is an empty function; that
            // request then gets the 404 below.
            auto exact = handlers_.find(req.path);
            if (exact != handlers_.end()) {
                handler = exact->second;
            } else {
                size_t best = 0;
                for (const auto& [prefix, h] : prefixHandlers_) {
                    // Compares plain text, not path segments: "/a" also matches "/abc". For
                    // "/a/b/c" with prefixes "/a" and "/a/b", best goes from 2 to 4 and the second
                    // handler wins. The >= lets an empty prefix match as a fallback.
                    if (prefix.size() >= best && req.path.compare(0, prefix.size(), prefix) == 0) {
                        best = prefix.size();
                        handler = h;
                    }
                }
            }
        }
        Reply reply{404, "not found", "text/plain"};
        // Runs on the copy with mu_ released, so a handler may call back into this object, for
        // example requests() or handle(), without deadlocking on the non-recursive mutex.
        if (handler) reply = handler({req.method, req.path, joinParams(req), req.body, {}});
        res.status = reply.status;
        res.set_content(reply.body, reply.contentType.c_str());
    };
    // Must stay registered last: the library tries patterns in order and this one matches every
    // path. It also means a handler set for "/ok" is not reached by GET, while a POST to "/ok"
    // does come here.
    s.Get(R"(/.*)", other);
    s.Post(R"(/.*)", other);

    port_ = s.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        // Dropping the server lets a later start try again.
        server_.reset();
        port_ = 0;
        return 0;
    }
    // Cleared before the thread starts, because after an earlier stop it is still true and would
    // cut /slow and /chunked short.
    stopping_ = false;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop that came before the listen loop runs would be lost, so wait for it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_->is_running() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return port_;
}

void HttpServer::stop() {
    if (!server_) return;
    // Set before the join so that handlers still in /slow or /chunked see it and return. server_
    // is released only after the join, as the listening thread uses it.
    stopping_ = true;
    server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
    std::lock_guard<std::mutex> lock(mu_);
    // Requests cut off before their logger ran would otherwise count as unanswered for good. The
    // request log and the scripted routes survive a stop.
    requestsDone_ = requestsIn_;
    ++changes_;
    cv_.notify_all();
}

HttpServer::Traffic HttpServer::traffic() const {
    // Both figures are read under one lock, so the change count belongs to the unanswered number
    // returned with it.
    std::lock_guard<std::mutex> lock(mu_);
    return {changes_, static_cast<size_t>(requestsIn_ - requestsDone_)};
}

bool HttpServer::waitForTraffic(uint64_t changes, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(mu_);
    // The condition is tested before sleeping, so a change between the traffic() reading and this
    // call is not missed: with reading 7 and the count now 8, it returns true at once.
    return cv_.wait_for(lock, timeout, [&] { return changes_ != changes; });
}

std::string HttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void HttpServer::setRoute(const std::string& name, int status, const std::string& body,
                          const std::string& contentType) {
    std::lock_guard<std::mutex> lock(mu_);
    routes_[name] = Route{status, body, contentType};
}

void HttpServer::handle(const std::string& path, Handler handler) {
    std::lock_guard<std::mutex> lock(mu_);
    handlers_[path] = std::move(handler);
}

void HttpServer::handlePrefix(const std::string& prefix, Handler handler) {
    std::lock_guard<std::mutex> lock(mu_);
    prefixHandlers_[prefix] = std::move(handler);
}

std::vector<HttpServer::Request> HttpServer::requests() const {
    std::lock_guard<std::mutex> lock(mu_);
    return requests_;
}

size_t HttpServer::requestCount() const {
    std::lock_guard<std::mutex> lock(mu_);
    return requests_.size();
}

bool HttpServer::waitForRequests(size_t n, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(mu_);
    // Counts from the object's creation, not from this call. Requests are logged before they are
    // answered, so true does not mean the answer has gone out.
    return cv_.wait_for(lock, timeout, [&] { return requests_.size() >= n; });
}

}  // namespace kt::services
