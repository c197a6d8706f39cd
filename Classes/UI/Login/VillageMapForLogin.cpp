/*
 * Builds the login backdrop by filling the shared player record with ten sample buildings, placing
 * a slot for each, and panning the landscape without end.
 */
#include "Classes/UI/Login/VillageMapForLogin.h"

#include "Classes/data/ReturnBaseData.h"
#include "engine/Actions.h"

// Clears the icon state along with the icons, so no building is left marked as ready.
void VillageMapBuildForLogin::drawIncomeOrEffectIconsForBizBuild() {
    icons_->removeAllChildrenWithCleanup(true);
    iconState_ = kNothingReady;
}

void VillageMapBuildForLogin::drawEffectForBattleBuild() { icons_->removeAllChildrenWithCleanup(true); }

VillageMapForLogin* VillageMapForLogin::create() { return engine::createAutoreleased<VillageMapForLogin>(); }

bool VillageMapForLogin::init() {
    VillageMap::init();
    // Comes after the base init, so that this setting is the one that lasts.
    setTouchEnabled(false);
    // The two moves are relative and cancel out, so repeated cycles do not drift.
    parallax_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(kPanSeconds, engine::Vec2(-kPanDistance, 0)), engine::DelayTime::create(kPauseSeconds),
         engine::MoveBy::create(kPanSeconds, engine::Vec2(kPanDistance, 0)),
         engine::DelayTime::create(kPauseSeconds)})));
    return true;
}

void VillageMapForLogin::refreshBuilds() {
    removeBuilds();
    // The login answer later writes the player's own list over this one.
    KTRecordDocument& doc = ReturnBaseData::instance()->baseDataJson;
    doc.editMember("buildListNum") = kBuildings;
    Json::Value& list = doc.editMember("buildListJson");
    if (!list.isArray()) list = Json::Value(Json::arrayValue);
    // Entry 2, for example, gets id 2, position 2, type 92101 and level 1. jsoncpp's operator[]
    // adds a missing element, so an empty list grows as it is filled.
    for (int i = 0; i < kBuildings; ++i) {
        Json::Value& entry = list[i];
        entry["build_id"] = i;
        entry["build_index"] = kDemoTypes[static_cast<size_t>(i)];
        entry["build_level"] = 1;
        for (const char* key : {"build_last_tax_time_or_mode", "build_last_item_time_or_mode_limit", "build_loss",
                                "build_tax_accelerated_times_today", "build_item_accelerated_times_today"}) {
            entry[key] = 0;
        }
        entry["build_pos"] = i;
    }
    // A second loop, so the record holds all ten entries before the first slot is placed.
    for (int i = 0; i < kBuildings; ++i) {
        auto* build = new VillageMapBuildForLogin();
        build->autorelease();
        appendBuild(placeBuild(build, i));
    }
}
