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
#include <string>
#include <vector>

class KTControllerCodes {
public:
    KTControllerCodes(const char* owner, std::initializer_list<const char*> codes);

    bool owns(const char* code) const;
    const std::vector<std::string>& codes() const { return codes_; }

    // Closes the wait of the code; the first time for a code, logs that it is not read.
    void closeUnread(const char* code);

private:
    std::string owner_;
    std::vector<std::string> codes_;
    std::vector<uint16_t> pairs_;  // the two-character codes of codes_, as numbers
    std::set<std::string> logged_;
};
