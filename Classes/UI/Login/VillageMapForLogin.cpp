#include "Classes/UI/Login/VillageMapForLogin.h"

#include <utility>

#include "Classes/data/ReturnBaseData.h"
#include "engine/Actions.h"

void VillageMapBuildForLogin::drawIncomeOrEffectIconsForBizBuild() {
    icons_->removeAllChildrenWithCleanup(true);
    iconState_ = kNothingReady;
}

void VillageMapBuildForLogin::drawEffectForBattleBuild() { icons_->removeAllChildrenWithCleanup(true); }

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
    // What the slots read; the timers and counters of a building read 0 when absent, as
    // they would be here.
    Json::Value list(Json::arrayValue);
    for (int i = 0; i < kBuildings; ++i) {
        Json::Value& entry = list.append(Json::Value(Json::objectValue));
        entry["build_id"] = i;
        entry["build_index"] = kDemoTypes[static_cast<size_t>(i)];
        entry["build_level"] = 1;
        entry["build_pos"] = i;
    }
    data->baseDataJson.editMember("buildListJson") = std::move(list);
    for (int i = 0; i < kBuildings; ++i) {
        auto* build = new VillageMapBuildForLogin();
        build->autorelease();
        appendBuild(placeBuild(build, i));
    }
}
