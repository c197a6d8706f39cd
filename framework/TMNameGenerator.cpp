#include "framework/TMNameGenerator.h"

#include "engine/Clock.h"
#include "engine/Random.h"
#include "framework/TMData.h"

namespace {

// The element at a random index of a string array; nothing for a missing or empty list.
std::string pick(const TMData* list) {
    uint32_t r = engine::Random::next32();
    if (!list || !list->isArray() || list->size() == 0) return {};
    const TMData* item = list->at(r % list->size());
    return item ? item->stringValue() : "";
}

}  // namespace

TMNameGenerator* TMNameGenerator::shared() {
    static TMNameGenerator* g = [] {
        auto* made = new TMNameGenerator();
        made->init();
        return made;
    }();
    return g;
}

TMNameGenerator::~TMNameGenerator() = default;

bool TMNameGenerator::init() {
    surnames_ = male_ = female_ = nullptr;
    return true;
}

void TMNameGenerator::loadNameFile(const std::string& path) {
    surnames_ = male_ = female_ = nullptr;
    tree_ = engine::adopt(tm_json_load_from_file(path));
    if (tree_ && tree_->isObject()) {
        surnames_ = tree_->member("surnames");
        male_ = tree_->member("male");
        female_ = tree_->member("female");
    }
    engine::Random::seed(static_cast<uint64_t>(engine::Clock::wallMillis() / 1000));
}

const char* TMNameGenerator::generateName(TM_GENDER gender) {
    std::string surname = pick(surnames_);
    std::string given = pick(gender == 0 ? male_ : female_);
    return engine::String::create(surname + given)->getCString();
}
