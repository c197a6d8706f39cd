// The strengthen screen's fixture: the growth fixtures with the strengthen tables merged
// over them (tests/fixtures/hone), owned cards, equipment and gems made in a line, the
// screen opened as its openers open it, taps on its faces, the toasts and the top alert,
// and the effects played.
#pragma once

#include <gtest/gtest.h>
#include <json/json.h>

#include <fstream>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/ScreenHone.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "engine/AudioEngine.h"
#include "tests/UI/ScreenUI/ScreenTraining/CardGrowthTestKit.h"
#include "tests/support/NetHarness.h"

namespace kt::test {

class HoneTest : public CardGrowthTest {
protected:
    void SetUp() override {
        CardGrowthTest::SetUp();
        install({});
        doc()["gemListJson"] = Json::Value(Json::objectValue);
        doc()["level"] = 30;
        const std::pair<const char*, engine::Size> sizes[] = {
            {"publicUpUI.png", {320, 60}},    {"publicDownUI.png", {320, 60}}, {"squadHeadBg_0.png", {50, 50}},
            {"publicStarBar.png", {320, 20}}, {"publicStarBox.png", {80, 20}}, {"backButt.png", {40, 40}},
            {"publicMark.png", {12, 12}},     {"publicAllMark.png", {40, 16}}, {"publicStrengThenButt.png", {80, 30}},
            {"sell_normal.png", {80, 30}},    {"clean_normal.png", {80, 30}},  {"publicThingButt.png", {80, 30}},
        };
        for (const auto& [name, size] : sizes) pictures.set(name, size);
        engine::AudioEngine::shared()->clearCalls();
    }
    // The strengthen tables over the growth ones, then `overrides` (table -> keys).
    void install(const std::map<std::string, Json::Value>& overrides) {
        std::map<std::string, Json::Value> tables;
        for (const char* name : {"config", "tip", "hero", "item"})
            tables[name] = readJson(fixturePath("hone/") + name + ".json");
        Json::Value gems = readJson(fixturePath("training/localization_EN/static/gem.json"));
        merge(gems, readJson(fixturePath("hone/gem.json")));
        tables["gem"] = gems;
        tables["exp"] = readJson(fixturePath("hone/exp.json"));
        for (const auto& [name, keys] : overrides) merge(tables[name], keys);
        writable->write("localization_EN/metafile/gamebase.json",
                        Json::writeString(Json::StreamWriterBuilder(), readJson(fixturePath("hone/gamebase.json"))));
        mergeTables(tables);
    }

    Json::Value& addHero(int id, int index, int level = 1, int exp = 0, int step = 0) {
        Json::Value c = card(id, index, level, step);
        c["card_exp"] = exp;
        return addCard(c);
    }
    Json::Value& addPiece(int id, int index, int type, int level = 1, int exp = 0) {
        Json::Value p;
        p["props_id"] = id;
        p["props_index"] = index;
        p["props_type"] = type;
        p["props_level"] = level;
        p["props_exp"] = exp;
        p["props_count"] = 1;
        p["starStep"] = 0;
        for (int g = 0; g <= 5; ++g) p["props_pos" + std::to_string(g)] = 0;
        return doc()["propsListJson"][std::to_string(id)] = p;
    }
    Json::Value& addGem(int id, int index, int pos = -1, int host = -1) {
        Json::Value g;
        g["gem_id"] = id;
        g["gem_index"] = index;
        g["gem_level"] = 0;
        g["gem_pos"] = pos;
        g["gem_itemid"] = host;
        return doc()["gemListJson"][std::to_string(id)] = g;
    }
    const Json::Value& pieceOf(int id) { return doc()["propsListJson"][std::to_string(id)]; }

    ScreenHone* open(int kind, const Json::Value& target, int mode) {
        ScreenHone* screen = ScreenHone::instance();
        screen->initScreenHone(kind, target, false, mode);
        hub->addScreenUiChild(screen);
        stepFrames(1);
        return screen;
    }
    // A tap on face k of cell c, through the touch dispatcher.
    void tapFace(ScreenHone* screen, int c, int k) { tap(worldCenter(screen->cells.at(c)->faceFrames.at(k))); }
    // The same tap's hit test for a face that may lie outside the view (not scrolled to).
    void pickFace(ScreenHone* screen, int c, int k) {
        screen->touch.start = worldCenter(screen->cells.at(c)->faceFrames.at(k));
        screen->checkCollideByCellRect();
    }
    std::vector<int> ids(const Json::Value& list) {
        std::vector<int> out;
        for (const Json::Value& v : list) out.push_back(v.asInt());
        return out;
    }
    std::vector<int> selected(ScreenHone* screen) { return ids(KTStatic::finalJson(screen->selectedIds)); }
    std::vector<std::vector<int>> groupIds(const Json::Value& groups, const char* key) {
        std::vector<std::vector<int>> out;
        for (const Json::Value& g : groups) {
            out.emplace_back();
            for (const Json::Value& t : g) out.back().push_back(t[key].asInt());
        }
        return out;
    }

    std::string alertTag() {
        MyAlertView* a = lastAlert();
        return a ? a->alertTag : "";
    }
    // The top alert's button, as a press delivers it; then a frame.
    void press(int button) {
        CardGrowthTest::press(lastAlert(), button);
        stepFrames(1);
    }
    // One piece of equipment as a bag update block carries it, from its record.
    static kt::services::login::Item wireItem(const Json::Value& p) {
        kt::services::login::Item w;
        w.id = p["props_id"].asInt();
        w.type = p["props_type"].asInt();
        w.index = p["props_index"].asInt();
        w.level = p["props_level"].asInt();
        const char* equip[] = {"props_exp",         "props_pos0",     "props_pos1", "props_pos2",
                               "props_pos3",        "props_pos4",     "props_pos5", "props_skillIdx",
                               "props_tmpSkillIdx", "props_skillExp", "starStep"};
        for (int i = 0; i < 11; ++i) w.equip[i] = p.get(equip[i], 0).asInt();
        return w;
    }
    // A strengthening answer: the silver, the changed cards (or bag entries), the fed ids.
    static Bytes honeReply(int silver, const std::vector<Json::Value>& changed, const std::vector<int>& fed,
                           bool cards) {
        kt::services::Wire w;
        w.i32(silver);
        if (cards) {
            squadUpdate(w, changed);
        } else {
            std::vector<kt::services::login::Item> items;
            for (const Json::Value& p : changed) items.push_back(wireItem(p));
            kt::services::login::writeItems(w, items);
        }
        w.i32(static_cast<int32_t>(fed.size()));
        for (int id : fed) w.i32(id);
        return w.bytes;
    }
    std::string topScreenName() {
        engine::Array* stack = hub->getScreenStack();
        auto* top = stack && stack->count() > 0 ? dynamic_cast<engine::Node*>(stack->lastObject()) : nullptr;
        return top ? top->typeName() : "";
    }
    std::vector<std::string> effects() {
        std::vector<std::string> out;
        for (const auto& c : engine::AudioEngine::shared()->callsOf("playEffect")) out.push_back(c.file);
        return out;
    }
};

}  // namespace kt::test
