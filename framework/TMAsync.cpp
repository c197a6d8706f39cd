/*
 * Calls queued from any thread wait in one mutex-guarded deque, and visit() takes out the oldest
 * and runs it before the node's children are visited. The queue and the main-thread mark are
 * file-level state, so queueing works even before shared() has made the node. Until that first
 * shared() call nothing drains the queue.
 */
#include "framework/TMAsync.h"

#include <atomic>

#include "engine/Director.h"

namespace {

// The queue lives apart from the node so that queueing never creates an engine object.
struct TaskQueue {
    std::mutex lock;
    std::deque<TMAsyncReqItem> tasks;
};

TaskQueue& queue() {
    static TaskQueue q;
    return q;
}

// Publishes gMainThread: the id is written before the release store, so a thread that reads true
// with acquire also reads the finished id. While it is false, isMainThread() answers false on
// every thread.
std::atomic<bool> gHaveMain{false};
std::thread::id gMainThread;

}  // namespace

TMAsync* TMAsync::shared() {
    static TMAsync* node = [] {
        gMainThread = std::this_thread::get_id();
        gHaveMain.store(true, std::memory_order_release);
        auto* n = new TMAsync();
        n->init();
        return n;
    }();
    return node;
}

bool TMAsync::init() {
    engine::Director::shared()->setNotificationNode(this);
    return true;
}

bool TMAsync::isMainThread() {
    return gHaveMain.load(std::memory_order_acquire) && std::this_thread::get_id() == gMainThread;
}

void TMAsync::enqueue(TMAsyncReqItem item) {
    auto& q = queue();
    std::lock_guard<std::mutex> guard(q.lock);
    q.tasks.push_back(std::move(item));
}

void TMAsync::RunInMainLoopOnce(engine::Object* target, engine::SelCallFuncO selector, void* userData) {
    if (!target || !selector) return;
    TMAsyncReqItem item;
    item.target = target;
    item.selector = selector;
    item.userData = userData;
    // The retained flag travels with the item, so _RunTaskInQueue releases exactly those targets
    // that were retained here. Before the first shared() call no target is retained, whichever
    // thread queues it.
    if (isMainThread()) {
        target->retain();
        item.retained = true;
    }
    enqueue(std::move(item));
}

void TMAsync::RunInMainLoopOnce(std::function<void()> task) {
    if (!task) return;
    TMAsyncReqItem item;
    item.task = std::move(task);
    enqueue(std::move(item));
}

void TMAsync::RunInMainLoopEveryFrame(engine::Node* node) {
    if (node) addChild(node);
}

size_t TMAsync::pendingTaskCount() {
    auto& q = queue();
    std::lock_guard<std::mutex> guard(q.lock);
    return q.tasks.size();
}

void TMAsync::_RunTaskInQueue() {
    TMAsyncReqItem item;
    {
        auto& q = queue();
        std::lock_guard<std::mutex> guard(q.lock);
        if (q.tasks.empty()) return;
        item = std::move(q.tasks.front());
        q.tasks.pop_front();
    }
    // No lock held: the task may queue further tasks, which run in later frames.
    if (item.task) {
        item.task();
        return;
    }
    engine::invokeRetained(item.target, item.selector, static_cast<engine::Object*>(item.userData));
    if (item.retained) item.target->release();
}

void TMAsync::visit() {
    _RunTaskInQueue();
    engine::Node::visit();
}
