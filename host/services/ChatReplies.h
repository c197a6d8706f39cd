// The chat push "qr" and the broadcast "bc" as the game server writes them (after the
// status), shared by the chat tests, the fuzz corpus and the embedded server's answers.
// Header-only.
#pragma once

#include <string>
#include <vector>

#include "host/services/Wire.h"

namespace kt::services {

// One chat record: type 1-3 a player line (a origin key, b server name, c sender id, d
// sender name, e text); 4-6 a system line (only a and e are kept).
struct ChatRecord {
    int type = 2;
    std::string a = "s1";
    std::string b = "S1";
    int c = 0;
    std::string d;
    std::string e;
};

inline Wire chatPushWire(const std::vector<ChatRecord>& records) {
    Wire w;
    w.list(records, [](Wire& e, const ChatRecord& r) {
        e.ints({0, r.type}).str(r.a).str(r.b).i32(r.c).str(r.d).str(r.e);
    });
    return w;
}
inline Bytes chatPush(const std::vector<ChatRecord>& records) { return chatPushWire(records).bytes; }

// A broadcast of a type whose fields are a string and an int (types 1, 2, 6, 8, 9).
inline Wire broadcastWire(int type, const std::string& s, int a) { return Wire().ints({type, 0}).str(s).i32(a); }
inline Bytes broadcast(int type, const std::string& s, int a) { return broadcastWire(type, s, a).bytes; }
// A broadcast of one string: 0 replaces the base lines, 11 is queued as it stands.
inline Bytes broadcastText(int type, const std::string& s) { return Wire().ints({type, 0}).str(s).bytes; }

}  // namespace kt::services
