// The player record object: its life and the accessors over the record document.
#include "Classes/data/ReturnBaseData.h"

#include "Classes/data/KTJson.h"

// Creates the single player record on demand and names the keys its card lists are stored under.
// The pointer is set before init() and onEnter() run, so code they reach that asks for instance()
// gets this record instead of starting a second one.
ReturnBaseData* ReturnBaseData::instance_ = nullptr;

ReturnBaseData* ReturnBaseData::instance() {
    if (!instance_) {
        instance_ = new ReturnBaseData();
        instance_->init();
        // Never in a scene: entering itself lets its timers and actions run.
        instance_->onEnter();
    }
    return instance_;
}

void ReturnBaseData::resetForTests() {
    ReturnBaseData* old = instance_;
    // Cleared before the teardown, so instance() no longer hands out the record being dismantled.
    instance_ = nullptr;
    if (old) {
        old->onExit();
        old->cleanup();
        old->release();
    }
}

ReturnBaseData::ReturnBaseData() = default;

ReturnBaseData::~ReturnBaseData() = default;

bool ReturnBaseData::init() {
    setIsFirstLogin(1);
    mergeIndex = 0;
    return true;
}

int ReturnBaseData::recordInt(const char* key) const { return kt::json::intAt(baseDataJson, key); }

void ReturnBaseData::set_userLevelupRewardStatus(engine::String* status) { userLevelupRewardStatus = status; }

// Must cover the same kinds as idKeyOf, which names the id field inside the entries of these maps.
const char* ReturnBaseData::mapKeyOf(int kind) {
    switch (kind) {
    case 0:
    case 1:
    case 4:
    case 33:
    case 100: return "propsListJson";
    case 2: return "cardListJson";
    case 9: return "gemListJson";
    default: return nullptr;
    }
}

const char* ReturnBaseData::idKeyOf(int kind) {
    switch (kind) {
    case 0:
    case 1:
    case 4:
    case 33:
    case 100: return "props_id";
    case 2: return "card_id";
    case 9: return "gem_id";
    default: return nullptr;
    }
}
