// What a screen keeps at send for the reply of one code (the card, ids or costs the reply
// will apply, when the reply itself does not name them): one entry per request, taken by
// its reply in send order. An entry belongs to the connection it was sent on: once that
// connection has ended its reply will not come, and the entry is dropped instead of being
// applied to a reply of a later request. A wait's time-out keeps it, so a late reply still
// applies what the server granted. Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <utility>

#include "Classes/net/KTServer.h"

template <class T>
class KTKeptRequests {
public:
    void keep(T value) { entries_.push_back({KTServer::shared()->sessionNumber(), std::move(value)}); }

    // The oldest entry of the current connection, removed; false when none is pending.
    bool take(T& out) {
        dropEnded();
        if (entries_.empty()) return false;
        out = std::move(entries_.front().value);
        entries_.pop_front();
        return true;
    }

    // Entries still waiting for a reply of the current connection.
    size_t pending() {
        dropEnded();
        return entries_.size();
    }
    void clear() { entries_.clear(); }

private:
    struct Entry {
        uint64_t session;
        T value;
    };
    // Sent in order, so the entries of ended connections are the oldest.
    void dropEnded() {
        const uint64_t now = KTServer::shared()->sessionNumber();
        while (!entries_.empty() && entries_.front().session != now) entries_.pop_front();
    }
    std::deque<Entry> entries_;
};
