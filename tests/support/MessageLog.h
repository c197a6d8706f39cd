// Records the messages posted on the bus while it lives (header-only: it uses the
// framework's bus, which kt_test_support does not link).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "framework/TMMessageManager.h"

namespace kt::test {

// Records the ids (and the objects as integers) of the messages posted while alive.
class MessageLog {
public:
    explicit MessageLog(std::initializer_list<int> ids) {
        for (int id : ids) {
            auto* w = new Watcher(this, id);
            TMMessageManager::shared()->registerObserver(id, w, &Watcher::on);
            watchers_.push_back(w);
        }
    }
    ~MessageLog() {
        for (Watcher* w : watchers_) {
            TMMessageManager::shared()->unregisterObserver(w->id, w, &Watcher::on);
            w->release();
        }
    }
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    std::vector<int> ids;
    std::vector<intptr_t> objects;

private:
    struct Watcher : engine::Object {
        Watcher(MessageLog* l, int i) : log(l), id(i) {}
        void on(engine::Object* o) {
            log->ids.push_back(id);
            log->objects.push_back(reinterpret_cast<intptr_t>(o));
        }
        MessageLog* log;
        int id;
    };
    std::vector<Watcher*> watchers_;
};

}  // namespace kt::test
