// The HTTP client (libcurl) and JSON-RPC over it.
//
// A request is queued (run one after another by one worker on one reused transfer handle)
// or unqueued (run at once on a thread of its own). Finished requests wait in the callback
// queue; the client is a per-frame child of the task queue and delivers one per frame.
//
// Lifetimes: the callback target and the progress target are retained from `http` until
// the request is delivered, dropped or cancelled; all counts change on the main thread.
// A screen that goes away while its requests run calls cancelRequestsForTarget(this):
// its requests then call nothing more and give their references back at once.
//
// Transfers: IPv4 only, redirects followed, HTTP status 400 and above a failure, a
// whole-transfer time-out, no signals; peer verification stays libcurl's default. A body
// larger than the cap of its kind fails the request, with no body handed on: answers (the
// configuration, token checks, the server list, orders) are small, resource downloads large.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Node.h"

class TMData;

enum TMHttpStatus {
    TMHttpStatusSuccess = 1,
    TMHttpStatusFailure = 2,
    TMHttpStatusTimeout = 3,
};

// What a request's body is, for its cap.
enum class TMHttpBody { Answer, Download };

// Callback: status, response bytes (zero-terminated), response length, user data.
using SEL_HttpResponse = void (engine::Object::*)(TMHttpStatus, const char*, unsigned long, void*);

// One request. Owned by the client until its callback has returned.
struct TMHttpReqItem {
    uint64_t id = 0;
    std::atomic<int> status{-1};  // -1 created, 0 being transferred, then a TMHttpStatus
    std::string url;
    std::string postData;
    bool hasPostData = false;  // false: a GET
    engine::Object* target = nullptr;
    SEL_HttpResponse callback = nullptr;
    std::string response;  // written by the transferring thread only
    void* userData = nullptr;
    bool queued = false;
    bool callbackOnWorker = false;
    unsigned int timeout = 30;
    size_t maxBody = 0;     // the client's cap when the request was made
    bool tooLarge = false;  // the body passed the cap (transferring thread, then main)
    engine::Object* progressTarget = nullptr;
    engine::SelCallFuncO progressSelector = nullptr;
    // Cancellation also matches this object (not retained), e.g. the caller behind an RPC.
    engine::Object* owner = nullptr;

    // Set on the main thread; the transfer checks it and gives up early.
    std::atomic<bool> cancelled{false};
    bool wantsProgress = false;
    bool calledOnWorker = false;
    int64_t lastProgress = 0;  // transferring thread only
};

// Handed to the progress selector; autoreleased, valid until the end of the frame.
class TMHttpProgress : public engine::Object {
public:
    TMHttpReqItem* request = nullptr;  // the live request (do not keep it)
    int received = 0;
    int expected = 0;  // 0 while the total is not known
};

class TMHttp : public engine::Node {
public:
    // Main thread: created on first use (runs the transfer library's global set-up once).
    static TMHttp* shared();
    bool init() override;
    ~TMHttp() override;

    virtual bool getIsRunning() const { return isRunning_.load(); }
    virtual void setIsRunning(bool v) { isRunning_.store(v); }

    // Main thread: joins the task queue (which becomes the engine's notification node) as
    // a per-frame child and starts the queue worker.
    void start();
    // Main thread: ends every transfer at once and joins the threads, then frees the
    // shared handle. Requests that had not finished are dropped without a callback;
    // finished ones are still delivered, one per frame, and then the client leaves the
    // task queue: requests made while it is stopped wait for the next start.
    void stop();
    // Main thread: drops the queued requests that have not started (no callback).
    void clear();

    // Main thread. Returns the request's id.
    uint64_t http(const char* url, const char* postData, engine::Object* target, SEL_HttpResponse callback,
                  void* userData, bool queued, bool callbackOnWorker, unsigned int timeout,
                  engine::Object* progressTarget = nullptr, engine::SelCallFuncO progressSelector = nullptr,
                  TMHttpBody body = TMHttpBody::Answer);
    template <class T>
    uint64_t http(const char* url, const char* postData, T* target,
                  void (T::*callback)(TMHttpStatus, const char*, unsigned long, void*), void* userData, bool queued,
                  bool callbackOnWorker, unsigned int timeout) {
        return http(url, postData, static_cast<engine::Object*>(target), engine::selector(callback), userData, queued,
                    callbackOnWorker, timeout);
    }

    // Main thread: every pending request whose target, progress target or owner is the
    // object calls nothing more; references are given back. Returns how many.
    size_t cancelRequestsForTarget(engine::Object* target);
    // Main thread: cancelRequestsForTarget(owner) also cancels this request.
    void setOwner(uint64_t requestId, engine::Object* owner);
    // Requests created and not yet delivered, dropped or cancelled.
    size_t pendingRequestCount() const { return live_.size(); }
    // Finished requests waiting for their frame (any thread).
    size_t finishedCount() const;
    // Main thread: live requests whose transfer has not finished (queued or running).
    size_t transfersInFlight() const;
    // Transfers finished so far (any thread), and a wait until that count moves past the
    // one given (true) or the time-out passes (false).
    uint64_t finishedTransfers() const;
    bool waitForTransfers(uint64_t finished, std::chrono::milliseconds timeout) const;

    void visit() override;
    // Main thread: delivers at most one finished request.
    void handleCallback();

    // Transferring thread: appends a piece of the body that came, within the request's cap;
    // false (and the request marked too large) when the piece would pass it.
    static bool collectBody(TMHttpReqItem& item, const char* data, size_t length);

    // Percent-encodes a value for a URL query or form field (RFC 3986 unreserved kept).
    static std::string escape(const std::string& value);

    // The largest body a request of the kind takes; a larger one is a failed request.
    // Requests made from here on use it.
    static constexpr size_t kAnswerMaxBodyBytes = 4u * 1024u * 1024u;
    static constexpr size_t kDownloadMaxBodyBytes = 64u * 1024u * 1024u;
    void setMaxBodyBytes(TMHttpBody kind, size_t bytes) { maxBody_[index(kind)] = bytes; }
    size_t getMaxBodyBytes(TMHttpBody kind) const { return maxBody_[index(kind)]; }

    const char* typeName() const override { return "TMHttp"; }

private:
    using Item = std::shared_ptr<TMHttpReqItem>;
    struct RequestThread {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    TMHttp() = default;
    void handleRequestInQueue();
    void handleRequest(Item item);
    static void _sendRequest(void* handle, TMHttpReqItem* item);
    static size_t writer(char* data, size_t size, size_t count, void* item);
    static int progress(void* item, int64_t total, int64_t now, int64_t, int64_t);
    void deliver(const Item& item);
    void deliverProgress(uint64_t id, int received, int expected);
    void releaseTargets(TMHttpReqItem* item);
    void reapThreads(bool all);
    // Off the task queue once stopped with nothing finished left to deliver.
    void leaveLoopWhenDelivered();

    std::atomic<bool> isRunning_{false};
    void* transfer_ = nullptr;  // the shared handle of the queue worker
    std::thread worker_;
    std::vector<RequestThread> requestThreads_;

    std::mutex requestLock_;
    std::condition_variable requestSignal_;
    std::deque<Item> requestQueue_;
    mutable std::mutex callbackLock_;
    mutable std::condition_variable transferDone_;
    std::deque<Item> callbackQueue_;
    uint64_t finishedTransfers_ = 0;

    std::map<uint64_t, Item> live_;  // main thread only
    uint64_t nextId_ = 0;
    static size_t index(TMHttpBody kind) { return kind == TMHttpBody::Download ? 1 : 0; }
    size_t maxBody_[2] = {kAnswerMaxBodyBytes, kDownloadMaxBodyBytes};
};

// JSON-RPC 2.0 over TMHttp.
// Callback: status, the parsed result (null when there is none; valid until the end of
// the frame) and the call's parameters.
using SEL_RPCResponse = void (engine::Object::*)(TMHttpStatus, TMData*, TMData*);

class TMRPC;

// What one call carries: the caller's callbacks and the parameters, all retained.
class TMRPCCallback : public engine::Object {
public:
    ~TMRPCCallback() override;
    void onResponse(TMHttpStatus status, const char* body, unsigned long length, void* userData);

    engine::RefPtr<TMRPC> rpc;
    engine::RefPtr<engine::Object> target;
    SEL_RPCResponse callback = nullptr;
    engine::RefPtr<engine::Object> secondTarget;
    SEL_RPCResponse secondCallback = nullptr;
    engine::RefPtr<TMData> params;
};

class TMRPC : public engine::Object {
public:
    static TMRPC* create(const std::string& url);
    bool init() { return true; }

    const std::string& getURL() const { return url_; }
    void setURL(const std::string& url) { url_ = url; }

    // Posts {"method": method, "id": 1, "jsonrpc": "2.0", "params": params} to the URL.
    // The second target and callback, when given, hear the same answer after the first.
    // Cancel with TMHttp::cancelRequestsForTarget(target). Returns the request's id.
    uint64_t call(const char* method, TMData* params, engine::Object* target, SEL_RPCResponse callback,
                  unsigned int timeout = 30, engine::Object* progressTarget = nullptr,
                  engine::SelCallFuncO progressSelector = nullptr, bool queued = false,
                  engine::Object* secondTarget = nullptr, SEL_RPCResponse secondCallback = nullptr);
    // The HTTP answer of one call: a body that does not parse is a failure.
    void callback(TMHttpStatus status, const char* body, unsigned long length, void* record);

private:
    std::string url_;
};
