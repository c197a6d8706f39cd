#include "Classes/data/KTLaterFrees.h"

#include <deque>
#include <vector>

#include "engine/Director.h"

namespace {

// Past this many pieces held, each frame frees one more piece for every this many.
constexpr size_t kCatchUp = 32;

std::deque<std::shared_ptr<void>>& queue() {
    static std::deque<std::shared_ptr<void>> pieces;
    return pieces;
}

// Whether a drip waits in the director's releases.
bool dripping = false;

// Frees the pieces due at the start of a frame and, while any are left, waits for the next.
struct Drip {
    bool armed = true;
    Drip() = default;
    Drip(Drip&& other) noexcept : armed(std::exchange(other.armed, false)) {}
    Drip& operator=(Drip&&) = delete;
    ~Drip() {
        if (!armed) return;
        std::deque<std::shared_ptr<void>>& pieces = queue();
        for (size_t due = 1 + pieces.size() / kCatchUp; due > 0 && !pieces.empty(); --due) {
            // Off the queue before it goes: a piece that hands another on its way out queues it.
            std::shared_ptr<void> piece = std::move(pieces.front());
            pieces.pop_front();
            piece.reset();
        }
        if (pieces.empty()) {
            dripping = false;
            return;
        }
        engine::Director::shared()->releaseNextFrame(Drip());
    }
};

}  // namespace

void kt::frees::later(std::shared_ptr<void> piece) {
    if (!piece) return;
    queue().push_back(std::move(piece));
    if (dripping) return;
    dripping = true;
    engine::Director::shared()->releaseNextFrame(Drip());
}

void kt::frees::moveOut(std::initializer_list<Json::Value*> documents) {
    std::shared_ptr<std::vector<Json::Value>> piece;
    for (Json::Value* doc : documents) {
        if (!doc) continue;
        if (!detail::holdsMuch(*doc)) {
            *doc = Json::Value();
            continue;
        }
        if (!piece) {
            piece = std::make_shared<std::vector<Json::Value>>();
            piece->reserve(documents.size());
        }
        piece->push_back(std::exchange(*doc, Json::Value()));
    }
    if (piece) later(std::move(piece));
}

size_t kt::frees::held() { return queue().size(); }
