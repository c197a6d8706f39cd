#include "Classes/UI/Login/VillageMapForLogin.h"

#include "Classes/data/ReturnBaseData.h"
#include "engine/Actions.h"

void VillageMapBuildForLogin::drawIncomeOrEffectIconsForBizBuild() {
    icons_->removeAllChildrenWithCleanup(true);
    iconState_ = kNothingReady;
}

void VillageMapBuildForLogin::drawEffectForBattleBuild() { icons_->removeAllChildrenWithCleanup(true); }

namespace {

// The demonstration list, made once: each backdrop copies it into the record instead of
// writing its members key by key.
const Json::Value& demoList() {
    static const Json::Value list = [] {
        Json::Value entry(Json::objectValue);
        entry["build_level"] = 1;
        for (const char* key : {"build_last_tax_time_or_mode", "build_last_item_time_or_mode_limit", "build_loss",
                                "build_tax_accelerated_times_today", "build_item_accelerated_times_today"}) {
            entry[key] = 0;
        }
        Json::Value out(Json::arrayValue);
        for (int i = 0; i < VillageMapForLogin::kBuildings; ++i) {
            entry["build_id"] = i;
            entry["build_index"] = VillageMapForLogin::kDemoTypes[static_cast<size_t>(i)];
            entry["build_pos"] = i;
            out.append(entry);
        }
        return out;
    }();
    return list;
}

}  // namespace

VillageMapForLogin* VillageMapForLogin::create() {
    VillageMapForLogin* map = createLandscape();
    if (map) map->addDemoBuildings();
    return map;
}

VillageMapForLogin* VillageMapForLogin::createLandscape() {
    auto* map = new VillageMapForLogin();
    map->landscapeOnly_ = true;
    const bool ok = map->init();
    map->landscapeOnly_ = false;
    if (!ok) {
        delete map;
        return nullptr;
    }
    map->autorelease();
    return map;
}

bool VillageMapForLogin::init() {
    VillageMap::init();
    setTouchEnabled(false);
    parallax_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(kPanSeconds, engine::Vec2(-kPanDistance, 0)), engine::DelayTime::create(kPauseSeconds),
         engine::MoveBy::create(kPanSeconds, engine::Vec2(kPanDistance, 0)),
         engine::DelayTime::create(kPauseSeconds)})));
    return true;
}

void VillageMapForLogin::refreshBuilds() {
    if (!landscapeOnly_) addDemoBuildings();
}

void VillageMapForLogin::addDemoBuildings() {
    removeBuilds();
    // The login answer later writes the player's own list over this one. Only these two
    // members are stamped, so what is derived from the rest of the record stays.
    ReturnBaseData* data = ReturnBaseData::instance();
    data->baseDataJson.editMember("buildListNum") = kBuildings;
    data->baseDataJson.editMember("buildListJson") = demoList();
    for (int i = 0; i < kBuildings; ++i) {
        auto* build = new VillageMapBuildForLogin();
        build->autorelease();
        appendBuild(placeBuild(build, i));
    }
}
