// The card-growth screens' fixture: the growth fixtures with the card-growth tables merged
// over them (tests/fixtures/cardgrowth), the pages of a screen's card list, and a card
// update block as the server writes one.
#pragma once

#include <gtest/gtest.h>
#include <json/json.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/ReturnRenewalData.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "host/services/LoginRecord.h"
#include "tests/UI/ScreenUI/ScreenTraining/TrainingTestKit.h"

namespace kt::test {

// Builds the static data of a test in layers: the growth tables, the card-growth tables over them,
// then the overrides of the call. mergeTables reads the files anew each time, so a test may call
// it again in its body and the overrides of an earlier call are gone. The static helpers turn card
// records into the bytes of a squad update, so a reply can be written from the same JSON a test
// stores in the player's record.
class CardGrowthTest : public TrainingTest {
protected:
    void SetUp() override {
        TrainingTest::SetUp();
        mergeTables({});
        ReturnRenewalData::shared()->init();
        ReturnRenewalData::shared()->dropSent();
        // A toast left from the setup would turn up in the first takeToasts of a test, which
        // compares the whole list.
        for (MyMessageNotice* n : onRoot<MyMessageNotice>()) n->removeFromParent();
        // Sizes the layouts spread their controls by.
        const std::pair<const char*, engine::Size> sizes[] = {
            {"bm_xian.png", {300, 400}},       {"xb_shiyanchangjing.png", {320, 220}},
            {"publicDownUI.png", {320, 120}},  {"squadHeadBg_0.png", {50, 50}},
            {"bg_yellow.png", {280, 300}},     {"spsj_di3.png", {320, 100}},
            {"sxhc_5he1fazhen.png", {80, 80}}, {"Normal Training.png", {80, 30}},
            {"Elite Training.png", {80, 30}},  {"activeBtnBg.png", {90, 30}},
            {"bshc_jia.png", {20, 20}},        {"bshc_jian.png", {20, 20}},
            {"bshc_MAX_1.png", {30, 20}},      {"xb_renzhe.png", {60, 30}},
            {"xb_zhuangbei.png", {60, 30}},    {"xb_baoshi.png", {60, 30}},
            {"xb_daoju.png", {60, 30}},        {"kfz_leitaidi.png", {320, 200}},
        };
        for (const auto& [name, size] : sizes) pictures.set(name, size);
    }
    // The merged tables, with `overrides` (table name -> keys) merged last.
    void mergeTables(const std::map<std::string, Json::Value>& overrides) {
        std::map<std::string, Json::Value> tables;
        for (const char* name : {"config", "tip", "hero", "item"}) {
            Json::Value t = readJson(fixturePath("training/localization_EN/static/") + name + ".json");
            // The card-growth file needs to hold just the keys it adds or changes; the rest of the
            // growth table stays.
            merge(t, readJson(fixturePath("cardgrowth/") + name + ".json"));
            tables[name] = t;
        }
        // These two have no growth table beneath them and are taken whole from the card-growth
        // fixtures.
        for (const char* name : {"bodyskill", "snakehome"})
            tables[name] = readJson(fixturePath("cardgrowth/") + name + ".json");
        // A name not loaded above starts as null here, and merge then takes the override as the
        // whole table. HoneTest hands in "gem" and "exp" this way.
        for (const auto& [name, keys] : overrides) merge(tables[name], keys);
        std::ifstream scene(fixturePath("cardgrowth/ccb/changeAtt.ccbi"));
        std::stringstream bytes;
        bytes << scene.rdbuf();
        writable->write("ccb/changeAtt.ccbi", bytes.str());
        installStatic(tables);
    }
    static Json::Value readJson(const std::string& path) {
        std::ifstream in(path);
        Json::Value v;
        Json::CharReaderBuilder b;
        std::string errors;
        // ADD_FAILURE marks the test failed without leaving the function, which a function
        // returning a value needs. The caller goes on with whatever was parsed.
        if (!Json::parseFromStream(b, in, &v, &errors)) ADD_FAILURE() << path << ": " << errors;
        return v;
    }
    // Objects merge key by key; arrays, numbers, strings and null replace what was there. With
    // {"a": {"x": 1, "y": 2}} and {"a": {"y": 3}} the result is {"a": {"x": 1, "y": 3}}. A key
    // can't be removed this way.
    static void merge(Json::Value& into, const Json::Value& from) {
        if (!from.isObject() || !into.isObject()) {
            into = from;
            return;
        }
        // into[k] creates a missing key as null, which the call below then replaces with the new
        // value.
        for (const std::string& k : from.getMemberNames()) merge(into[k], from[k]);
    }

    // One card as a squad update block carries it, from its record.
    static kt::services::login::Card wireCard(const Json::Value& c) {
        kt::services::login::Card w;
        w.id = c["card_id"].asInt();
        // The order is the wire order: the place of a name here is its index in w.head, so
        // toughExp goes to head[6]. The 18 and 10 in the loops are the lengths of these two lists
        // and must change with them.
        const char* head[] = {"card_index", "card_style", "card_level", "card_exp",  "card_atk_plus", "card_def_plus",
                              "toughExp",   "skill0",     "skill1",     "tmpSkill",  "activeSkills",  "starStep",
                              "card_pos0",  "card_pos1",  "card_pos2",  "card_pos3", "card_pos4",     "card_pos5"};
        const char* tail[] = {"snake_atk", "snake_def",    "snake_body",   "snake_skilly",   "trans_atk",
                              "trans_def", "activate_atk", "activate_def", "activate_times", "renewal_times"};
        // A field the record lacks goes out as 0, so a record from card() without toughExp is sent
        // with no experience.
        for (int i = 0; i < 18; ++i) w.head[i] = c.get(head[i], 0).asInt();
        for (int i = 0; i < 10; ++i) w.tail[i] = c.get(tail[i], 0).asInt();
        return w;
    }
    // Appends the block after whatever w already holds and returns the same w, so a reply can have
    // fields before and after it.
    static kt::services::Wire& squadUpdate(kt::services::Wire& w, const std::vector<Json::Value>& cards) {
        std::vector<kt::services::login::Card> wire;
        for (const Json::Value& c : cards) wire.push_back(wireCard(c));
        kt::services::login::writeCards(w, wire);
        return w;
    }
};

}  // namespace kt::test
