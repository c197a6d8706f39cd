// The reply codes one hand-off controller reads. A code whose reader the controller has
// not got yet still closes its wait, and the first such reply of each code is logged, so
// a request of that code never waits for its time-out in silence.
//
//   KTControllerCodes codes("KTGemController", {"ob", "oi"});
//   if (!codes.owns(code)) return;
//   codes.closeUnread(code);
#pragma once

#include <cstdint>
#include <initializer_list>
#include <set>
#include <span>
#include <string>
#include <vector>

class KTControllerCodes {
public:
    KTControllerCodes(const char* owner, std::initializer_list<const char*> codes);
    KTControllerCodes(const char* owner, std::span<const char* const> codes);

    // Every reply passes every controller: most codes are turned away here by their first
    // byte, without a call.
    bool owns(const char* code) const {
        if (!code) return false;
        const auto first = static_cast<unsigned char>(code[0]);
        return (firstBytes_[first / 64] >> (first % 64) & 1) != 0 && ownsListed(code);
    }
    const std::vector<std::string>& codes() const { return codes_; }

    // Closes the wait of the code; the first time for a code, logs that it is not read.
    void closeUnread(const char* code);

private:
    bool ownsListed(const char* code) const;

    std::string owner_;
    std::vector<std::string> codes_;
    std::vector<uint16_t> pairs_;  // the two-character codes of codes_, as numbers
    uint64_t firstBytes_[4] = {};  // a bit for each byte a code of codes_ begins with
    std::set<std::string> logged_;
};
