/*
 * Keeps a controller's reply codes in forms that are quick to search: a 256-bit map of first
 * bytes, numbers for two-character codes, and the full strings for codes of another length. The
 * map is tested first, then ownsListed decides.
 */
#include "Classes/net/KTControllerCodes.h"

#include <algorithm>

#include "Classes/net/ReturnCommandData.h"
#include "engine/Log.h"

namespace {

// A code of two characters as one number; -1 for any other code.
int pairKey(const char* code) {
    // Stops at the first NUL, so nothing past the end of a shorter code is read.
    if (!code[0] || !code[1] || code[2]) return -1;
    return (static_cast<unsigned char>(code[0]) << 8) | static_cast<unsigned char>(code[1]);
}

}  // namespace

KTControllerCodes::KTControllerCodes(const char* owner, std::initializer_list<const char*> codes)
    : KTControllerCodes(owner, std::span<const char* const>(codes.begin(), codes.size())) {}

KTControllerCodes::KTControllerCodes(const char* owner, std::span<const char* const> codes)
    : owner_(owner ? owner : ""), codes_(codes.begin(), codes.end()) {
    for (const std::string& c : codes_) {
        const auto first = static_cast<unsigned char>(c.empty() ? 0 : c[0]);
        // "ob" begins with byte 111, so it sets bit 47 of word 1.
        firstBytes_[first / 64] |= uint64_t{1} << (first % 64);
        if (pairKey(c.c_str()) >= 0) pairs_.push_back(static_cast<uint16_t>(pairKey(c.c_str())));
    }
}

// The usual two-character code is one number to find among a few.
bool KTControllerCodes::ownsListed(const char* code) const {
    const int key = pairKey(code);
    if (key >= 0) return std::find(pairs_.begin(), pairs_.end(), static_cast<uint16_t>(key)) != pairs_.end();
    return std::find(codes_.begin(), codes_.end(), code) != codes_.end();
}

void KTControllerCodes::closeUnread(const char* code) {
    if (!owns(code)) return;
    if (logged_.insert(code).second) engine::log("%s: \"%s\" is not read yet", owner_.c_str(), code);
    // Runs for repeated replies too; only the log line is once per code.
    ReturnCommandData::closeWait(code);
}
