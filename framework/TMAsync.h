// The main-loop task queue. Any thread may queue a call; the main thread runs one queued
// call per frame, oldest first, when the director visits this node (it is the engine's
// notification node, visited after the scene). Its children (the HTTP client, then the TCP
// socket) are visited right after the task, in the order they joined.
//
// A target queued from the main thread is retained until its call has run. Worker threads
// must not touch engine reference counts, so a target queued from another thread is not
// retained: such callers keep it alive themselves, or queue a plain function that carries
// only values (the std::function form).
#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/Node.h"

struct TMAsyncReqItem {
    engine::Object* target = nullptr;
    engine::SelCallFuncO selector = nullptr;
    void* userData = nullptr;
    bool retained = false;
    std::function<void()> task;
};

class TMAsync : public engine::Node {
public:
    // Main thread only: the first call creates the node and installs it in the director.
    static TMAsync* shared();
    bool init() override;

    // Any thread. The call receives the user data pointer as its argument.
    static void RunInMainLoopOnce(engine::Object* target, engine::SelCallFuncO selector, void* userData);
    template <class T>
    static void RunInMainLoopOnce(T* target, void (T::*handler)(engine::Object*), void* userData) {
        RunInMainLoopOnce(static_cast<engine::Object*>(target), engine::selector(handler), userData);
    }
    // Any thread: a call that holds no engine object.
    static void RunInMainLoopOnce(std::function<void()> task);

    // Main thread: the node is visited every frame after the queued task.
    void RunInMainLoopEveryFrame(engine::Node* node);

    void visit() override;
    // Runs at most one queued task.
    void _RunTaskInQueue();

    static size_t pendingTaskCount();
    // True on the thread that created the queue node.
    static bool isMainThread();

    const char* typeName() const override { return "TMAsync"; }

private:
    TMAsync() = default;
    static void enqueue(TMAsyncReqItem item);
};
