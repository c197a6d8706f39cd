#include "Classes/net/KTControllerCodes.h"

#include <algorithm>

#include "Classes/net/ReturnCommandData.h"
#include "engine/Log.h"

KTControllerCodes::KTControllerCodes(const char* owner, std::initializer_list<const char*> codes)
    : owner_(owner ? owner : ""), codes_(codes.begin(), codes.end()) {}

bool KTControllerCodes::owns(const char* code) const {
    return code && std::find(codes_.begin(), codes_.end(), code) != codes_.end();
}

void KTControllerCodes::closeUnread(const char* code) {
    if (!owns(code)) return;
    if (logged_.insert(code).second) engine::log("%s: \"%s\" is not read yet", owner_.c_str(), code);
    ReturnCommandData::closeWait(code);
}
