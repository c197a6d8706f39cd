/*
 * Runs HTTP requests with libcurl on other threads and normally hands the results back on the main
 * thread. http() enters a request in live_, then queues it for the single worker or gives it a
 * thread of its own; both ways lead through _sendRequest to deliver(), which fills callbackQueue_,
 * and visit() empties that in the main loop. live_ has no lock, so what touches it must stay on
 * the main thread, while each queue has its own lock. start() comes first, as it hooks visit()
 * into the loop and starts the worker. TMRPC builds JSON-RPC calls on top.
 */
#include "framework/TMHttp.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "engine/Log.h"
#include "framework/TMAsync.h"
#include "framework/TMData.h"

namespace {

// Set while stop() ends the transfers; every transfer gives up at its next progress call.
std::atomic<bool> gStopping{false};

// Takes the matching entries out in one pass, keeping the order of both the taken and the rest. It
// does not lock; callers hold the lock of the queue they pass.
template <class Queue, class Pred>
std::vector<typename Queue::value_type> takeIf(Queue& queue, Pred pred) {
    std::vector<typename Queue::value_type> taken;
    for (auto it = queue.begin(); it != queue.end();) {
        if (pred(*it)) {
            taken.push_back(std::move(*it));
            it = queue.erase(it);
        } else {
            ++it;
        }
    }
    return taken;
}

}  // namespace

// ---- TMHttp ----------------------------------------------------------------------------------

TMHttp* TMHttp::shared() {
    static TMHttp* http = [] {
        auto* h = new TMHttp();
        h->init();
        return h;
    }();
    return http;
}

bool TMHttp::init() {
    // Once, on the main thread, before any transfer thread exists.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_ALL); });
    if (!transfer_) transfer_ = curl_easy_init();
    return true;
}

TMHttp::~TMHttp() { stop(); }

void TMHttp::start() {
    // Each part is made only when it is missing, so start() may be repeated and also works after
    // stop().
    if (!getParent()) TMAsync::shared()->RunInMainLoopEveryFrame(this);
    if (!transfer_) transfer_ = curl_easy_init();
    // Must be set before the thread begins, since the worker returns as soon as it sees false.
    isRunning_ = true;
    if (!worker_.joinable()) worker_ = std::thread([this] { handleRequestInQueue(); });
}

void TMHttp::stop() {
    {
        // Changed under the lock, so that the worker cannot test its condition, miss the signal
        // and sleep on.
        std::lock_guard<std::mutex> lock(requestLock_);
        isRunning_ = false;
    }
    gStopping = true;
    requestSignal_.notify_all();
    if (worker_.joinable()) worker_.join();
    reapThreads(true);
    // Lowered only after both joins, as the running transfers must see it; left raised, it would
    // abort every transfer after a new start().
    gStopping = false;

    std::vector<Item> dropped;
    {
        std::lock_guard<std::mutex> lock(requestLock_);
        dropped.assign(requestQueue_.begin(), requestQueue_.end());
        requestQueue_.clear();
    }
    {
        std::lock_guard<std::mutex> lock(callbackLock_);
        // Transfers aborted by the stop arrive here marked as cancelled and are dropped without a
        // callback. Results that were complete stay queued and are still handed on.
        for (auto& item : takeIf(callbackQueue_, [](const Item& i) { return i->cancelled.load(); })) {
            dropped.push_back(std::move(item));
        }
    }
    // Released with no lock held: a release can run a destructor that cancels requests here, which
    // takes the same locks.
    for (const auto& item : dropped) {
        if (live_.erase(item->id)) releaseTargets(item.get());
    }
    // Freed only now: no thread can be using it any more.
    if (transfer_) curl_easy_cleanup(static_cast<CURL*>(transfer_));
    transfer_ = nullptr;
    leaveLoopWhenDelivered();
}

void TMHttp::leaveLoopWhenDelivered() {
    // finishedCount() takes callbackLock_, so this must not be called with that lock held.
    if (isRunning_ || !getParent() || finishedCount() > 0) return;
    removeFromParent();
}

// Drops only requests that have not begun, without a callback; running transfers and finished
// results are not touched.
void TMHttp::clear() {
    std::deque<Item> dropped;
    {
        std::lock_guard<std::mutex> lock(requestLock_);
        dropped.swap(requestQueue_);
    }
    for (const auto& item : dropped) {
        if (live_.erase(item->id)) releaseTargets(item.get());
    }
}

uint64_t TMHttp::http(const char* url, const char* postData, engine::Object* target, SEL_HttpResponse callback,
                      void* userData, bool queued, bool callbackOnWorker, unsigned int timeout,
                      engine::Object* progressTarget, engine::SelCallFuncO progressSelector, TMHttpBody body) {
    auto item = std::make_shared<TMHttpReqItem>();
    item->id = ++nextId_;
    item->url = url ? url : "";
    // An empty text is still a POST; only a null pointer makes a GET.
    if (postData) {
        item->postData = postData;
        item->hasPostData = true;
    }
    item->target = target;
    item->callback = callback;
    item->userData = userData;
    item->queued = queued;
    item->callbackOnWorker = callbackOnWorker;
    item->timeout = timeout;
    item->maxBody = getMaxBodyBytes(body);
    item->progressTarget = progressTarget;
    item->progressSelector = progressSelector;
    // A flag of its own, so that progress() on the transfer thread need not read progressTarget,
    // which the main thread clears on a cancel.
    item->wantsProgress = progressTarget && progressSelector;
    // One reference for each role, even when both are the same object; releaseTargets gives back
    // as many.
    if (target) target->retain();
    if (progressTarget) progressTarget->retain();
    // Being in live_ means that the references are still out. Whoever erases the id gives them
    // back, so this happens once.
    live_[item->id] = item;

    if (queued) {
        {
            std::lock_guard<std::mutex> lock(requestLock_);
            requestQueue_.push_back(item);
        }
        requestSignal_.notify_all();
    } else {
        // The thread sets this last, so reapThreads can join it without making a frame wait for a
        // transfer. The thread also shares ownership of the item, which may leave live_ while curl
        // still writes to it.
        auto done = std::make_shared<std::atomic<bool>>(false);
        std::thread t([this, item, done] {
            handleRequest(item);
            done->store(true);
        });
        requestThreads_.push_back(RequestThread{std::move(t), done});
    }
    return item->id;
}

// The owner is one more key for cancelRequestsForTarget and gets no callback. An id that is no
// longer live is ignored.
void TMHttp::setOwner(uint64_t requestId, engine::Object* owner) {
    auto it = live_.find(requestId);
    if (it != live_.end()) it->second->owner = owner;
}

void TMHttp::handleRequestInQueue() {
    for (;;) {
        Item item;
        {
            std::unique_lock<std::mutex> lock(requestLock_);
            requestSignal_.wait(lock, [this] { return !isRunning_.load() || !requestQueue_.empty(); });
            // What is still queued stays there for stop() to release.
            if (!isRunning_) return;
            item = std::move(requestQueue_.front());
            requestQueue_.pop_front();
        }
        item->response.clear();
        item->status = 0;
        // Sent without a lock, so requests can be added or cancelled meanwhile. Queued requests
        // run one at a time, in order, on this one reused handle.
        _sendRequest(transfer_, item.get());
        deliver(item);
    }
}

void TMHttp::handleRequest(Item item) {
    // A handle of its own, since curl allows a handle in only one thread at a time.
    CURL* handle = curl_easy_init();
    item->response.clear();
    item->status = 0;
    _sendRequest(handle, item.get());
    if (handle) curl_easy_cleanup(handle);
    deliver(item);
}

void TMHttp::_sendRequest(void* handle, TMHttpReqItem* item) {
    auto* h = static_cast<CURL*>(handle);
    // Without a handle the item still goes on to deliver(), so the caller learns of the failure.
    if (!h) {
        item->status = TMHttpStatusFailure;
        return;
    }
    // Nothing of the previous request on a reused handle carries over (a GET after a POST
    // is a GET); the connection cache stays.
    curl_easy_reset(h);
    curl_easy_setopt(h, CURLOPT_URL, item->url.c_str());
    curl_easy_setopt(h, CURLOPT_IPRESOLVE, static_cast<long>(CURL_IPRESOLVE_V4));
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    // Answers with a status of 400 or more become curl errors and so end as failures.
    curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    // Seconds for the whole transfer; curl takes 0 as no limit.
    curl_easy_setopt(h, CURLOPT_TIMEOUT, static_cast<long>(item->timeout));
    if (item->hasPostData) {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        // curl keeps this pointer and makes no copy; the item holds the text until the transfer is
        // over.
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, item->postData.c_str());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE, static_cast<long>(item->postData.size()));
    } else {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    }
    // A stated length over the cap fails at once; a body without one fails in the writer.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(item->maxBody));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &TMHttp::writer);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, item);
    // Keeps curl's timeouts from using signals, which do not suit a program with several threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &TMHttp::progress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, item);
    // Without this curl would not call progress(), and neither a cancel nor stop() could end a
    // running transfer.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);

    const CURLcode rc = curl_easy_perform(h);
    if (rc == CURLE_FILESIZE_EXCEEDED) item->tooLarge = true;
    // Tested before rc, because a refusal by the writer comes back as a plain write error. The
    // part already received is dropped here, while a timeout keeps its part.
    if (item->tooLarge) {
        item->response.clear();
        item->response.shrink_to_fit();
        item->status = TMHttpStatusFailure;
    } else if (rc == CURLE_OK) {
        item->status = TMHttpStatusSuccess;
    } else if (rc == CURLE_OPERATION_TIMEDOUT) {
        item->status = TMHttpStatusTimeout;
    } else {
        item->status = TMHttpStatusFailure;
    }
    // Only aborts made by stop() need the mark; a cancelled item carries it already. A transfer
    // that completed during the stop keeps its result.
    if (rc == CURLE_ABORTED_BY_CALLBACK && gStopping) item->cancelled = true;
}

size_t TMHttp::writer(char* data, size_t size, size_t count, void* userData) {
    auto* item = static_cast<TMHttpReqItem*>(userData);
    if (!item) return 0;
    const size_t n = size * count;
    // A short count ends the transfer.
    return collectBody(*item, data, n) ? n : 0;
}

bool TMHttp::collectBody(TMHttpReqItem& item, const char* data, size_t length) {
    // The room left is the cap less what is held, and min keeps the subtraction from wrapping.
    // With a cap of 100 and 90 bytes held, 10 more fit and 11 do not.
    if (length > item.maxBody - std::min(item.maxBody, item.response.size())) {
        item.tooLarge = true;
        return false;
    }
    item.response.append(data, length);
    return true;
}

int TMHttp::progress(void* userData, int64_t total, int64_t now, int64_t, int64_t) {
    auto* item = static_cast<TMHttpReqItem*>(userData);
    if (gStopping || item->cancelled) return 1;  // ends the transfer
    // curl calls this often without new bytes, so only a changed count is passed on.
    if (item->wantsProgress && now > 0 && now != item->lastProgress) {
        item->lastProgress = now;
        // Only the id crosses to the main thread. If the request is handled or cancelled before
        // the report runs, the lookup in live_ finds nothing.
        const uint64_t id = item->id;
        // Counts past the int range stay at 2147483647, and an unknown total is passed as 0.
        const int received = static_cast<int>(std::min<int64_t>(now, INT32_MAX));
        const int expected = static_cast<int>(std::min<int64_t>(std::max<int64_t>(total, 0), INT32_MAX));
        TMAsync::RunInMainLoopOnce(
            [id, received, expected] { TMHttp::shared()->deliverProgress(id, received, expected); });
    }
    return 0;
}

void TMHttp::deliver(const Item& item) {
    // No lock is held during the call. The target is still retained, because a cancel leaves the
    // references of such a request alone until it is back.
    if (item->callbackOnWorker && !item->cancelled && item->target && item->callback) {
        // The caller asked for it: its target is called on this thread.
        (item->target->*item->callback)(static_cast<TMHttpStatus>(item->status.load()), item->response.c_str(),
                                        static_cast<unsigned long>(item->response.size()), item->userData);
        // Tells handleCallback to give the references back without calling a second time.
        item->calledOnWorker = true;
    }
    {
        std::lock_guard<std::mutex> lock(callbackLock_);
        // Cancelled items are queued too; handleCallback sorts them out.
        callbackQueue_.push_back(item);
        ++finishedTransfers_;
    }
    transferDone_.notify_all();
}

size_t TMHttp::transfersInFlight() const {
    std::lock_guard<std::mutex> lock(callbackLock_);
    size_t waiting = 0;
    // A finished item stays in live_ until it is handed on, so it is taken off here; a cancelled
    // one has left live_ and counts 0. Three live items with one waiting give 2.
    for (const Item& item : callbackQueue_) waiting += live_.count(item->id);
    return live_.size() - waiting;
}

uint64_t TMHttp::finishedTransfers() const {
    std::lock_guard<std::mutex> lock(callbackLock_);
    return finishedTransfers_;
}

bool TMHttp::waitForTransfers(uint64_t finished, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(callbackLock_);
    // finished is a count read earlier from finishedTransfers(), so a transfer that ended between
    // that read and this call is not missed. False means that the time ran out.
    return transferDone_.wait_for(lock, timeout, [&] { return finishedTransfers_ != finished; });
}

void TMHttp::deliverProgress(uint64_t id, int received, int expected) {
    auto it = live_.find(id);
    if (it == live_.end() || it->second->cancelled || !it->second->progressTarget) return;
    TMHttpReqItem* item = it->second.get();
    auto* record = new TMHttpProgress();
    record->autorelease();
    record->request = item;
    record->received = received;
    record->expected = expected;
    engine::invokeRetained(item->progressTarget, item->progressSelector, static_cast<engine::Object*>(record));
}

void TMHttp::releaseTargets(TMHttpReqItem* item) {
    engine::Object* target = item->target;
    engine::Object* progressTarget = item->progressTarget;
    // Cleared before the releases, which may destroy a target whose destructor comes back here; a
    // second call then finds nothing to release.
    item->target = nullptr;
    item->progressTarget = nullptr;
    if (target) target->release();
    if (progressTarget) progressTarget->release();
}

// Hands on at most one result a call: the loop continues only past cancelled items and those
// already called on their thread.
void TMHttp::handleCallback() {
    for (;;) {
        Item item;
        {
            std::lock_guard<std::mutex> lock(callbackLock_);
            if (callbackQueue_.empty()) return;
            item = std::move(callbackQueue_.front());
            callbackQueue_.pop_front();
        }
        // Out of the live set first, so the callback cannot cancel it under our feet.
        const bool live = live_.erase(item->id) > 0;
        if (!live) continue;  // cancelled earlier; its references are back already
        if (item->cancelled || item->calledOnWorker) {
            releaseTargets(item.get());
            continue;
        }
        // Not the address: its query may carry what is not for a log.
        if (item->tooLarge) engine::log("TMHttp: an answer over %zu bytes, the request failed", item->maxBody);
        // The references move to locals and go back after the call, so the target outlives its own
        // callback.
        engine::Object* target = item->target;
        engine::Object* progressTarget = item->progressTarget;
        item->target = nullptr;
        item->progressTarget = nullptr;
        if (target && item->callback) {
            engine::invokeRetained(target, item->callback, static_cast<TMHttpStatus>(item->status.load()),
                                   item->response.c_str(), static_cast<unsigned long>(item->response.size()),
                                   item->userData);
        }
        if (target) target->release();
        if (progressTarget) progressTarget->release();
        return;
    }
}

size_t TMHttp::cancelRequestsForTarget(engine::Object* target) {
    if (!target) return 0;
    // Ids are collected first, because a release below can run destructors that change live_
    // during a walk over it.
    std::vector<uint64_t> ids;
    for (const auto& [id, item] : live_) {
        if (item->target == target || item->progressTarget == target || item->owner == target) ids.push_back(id);
    }
    size_t cancelled = 0;
    for (uint64_t id : ids) {
        auto it = live_.find(id);  // a released target may have cancelled more meanwhile
        if (it == live_.end()) continue;
        Item item = it->second;
        // A running transfer sees this at its next progress call and ends.
        item->cancelled = true;
        ++cancelled;
        // True once the item was found in a queue, not yet begun or already finished, so that no
        // thread is using it.
        bool outOfThreads = false;
        {
            std::lock_guard<std::mutex> lock(requestLock_);
            outOfThreads |= !takeIf(requestQueue_, [&](const Item& i) { return i == item; }).empty();
        }
        {
            std::lock_guard<std::mutex> lock(callbackLock_);
            outOfThreads |= !takeIf(callbackQueue_, [&](const Item& i) { return i == item; }).empty();
        }
        // A transfer that calls back on its own thread keeps its target until it is back.
        if (item->callbackOnWorker && !outOfThreads) continue;
        // For other requests the references go back even during the transfer: its thread does not
        // touch the targets, and handleCallback drops the late result as no longer live.
        live_.erase(id);
        releaseTargets(item.get());
    }
    return cancelled;
}

size_t TMHttp::finishedCount() const {
    std::lock_guard<std::mutex> lock(callbackLock_);
    return callbackQueue_.size();
}

void TMHttp::reapThreads(bool all) {
    for (auto it = requestThreads_.begin(); it != requestThreads_.end();) {
        if (all || it->done->load()) {
            // A std::thread destroyed while joinable ends the program, so each is joined before it
            // is erased.
            if (it->thread.joinable()) it->thread.join();
            it = requestThreads_.erase(it);
        } else {
            ++it;
        }
    }
}

void TMHttp::visit() {
    reapThreads(false);
    handleCallback();
    // Stopped: visited only until what had come before the stop is handed on.
    leaveLoopWhenDelivered();
}

// Encodes each byte except letters, digits and - _ . ~, so "a b/c" gives "a%20b%2Fc".
std::string TMHttp::escape(const std::string& value) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size() * 3);
    // Unsigned, so that bytes from 128 up index the hex table with 8 to 15 and not below zero.
    for (unsigned char c : value) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// ---- JSON-RPC --------------------------------------------------------------------------------

TMRPCCallback::~TMRPCCallback() = default;

// The record passes itself on as user data, which leads callback() to the caller's targets and
// params.
void TMRPCCallback::onResponse(TMHttpStatus status, const char* body, unsigned long length, void*) {
    if (rpc) rpc->callback(status, body, length, this);
}

TMRPC* TMRPC::create(const std::string& url) {
    TMRPC* rpc = engine::createAutoreleased<TMRPC>();
    if (rpc) rpc->setURL(url);
    return rpc;
}

uint64_t TMRPC::call(const char* method, TMData* params, engine::Object* target, SEL_RPCResponse callback,
                     unsigned int timeout, engine::Object* progressTarget, engine::SelCallFuncO progressSelector,
                     bool queued, engine::Object* secondTarget, SEL_RPCResponse secondCallback) {
    // http() retains the record as the request's target, so it lives until the answer although
    // this reference ends with the call.
    auto record = engine::adopt(new TMRPCCallback());
    record->rpc = this;
    record->target = target;
    record->callback = callback;
    record->secondTarget = secondTarget;
    record->secondCallback = secondCallback;
    record->params = params;

    TMDict* body = TMDict::create();
    body->set("method", TMData::createString(method ? method : ""));
    // A constant id is enough: each call has its own HTTP exchange, and callback() does not look
    // at the id.
    body->set("id", TMData::createNumber(1));
    body->set("jsonrpc", TMData::createString("2.0"));
    body->set("params", params ? params : TMNull::create());
    const char* text = tm_json_dump(body);

    TMHttp* http = TMHttp::shared();
    // The text lasts only for this frame, but http() copies it. The answer must come on the main
    // thread, where the value tree belongs, hence the false for callbackOnWorker.
    const uint64_t id = http->http(url_.c_str(), text, record, engine::selector(&TMRPCCallback::onResponse),
                                   record.get(), queued, false, timeout, progressTarget, progressSelector);
    // Lets cancelRequestsForTarget find the call by the caller's object, since the request's own
    // target is the record.
    http->setOwner(id, target);
    return id;
}

void TMRPC::callback(TMHttpStatus status, const char* body, unsigned long length, void* userData) {
    auto* record = static_cast<TMRPCCallback*>(userData);
    if (!record) return;
    TMData* result = body && length ? tm_json_load(body, length) : nullptr;
    // The loaded tree is ours to release; a receiver that needs it after its callback must retain
    // it.
    if (result) result->autorelease();
    // A success whose body is not JSON is a failure; other statuses stay as they came.
    if (status == TMHttpStatusSuccess && !result) status = TMHttpStatusFailure;
    // Both receivers get the same tree, so a change made by the first is seen by the second.
    engine::invokeRetained(record->target, record->callback, status, result, record->params);
    engine::invokeRetained(record->secondTarget, record->secondCallback, status, result, record->params);
}
