// The detail screen's section and action tests: the squad screens' main game over the
// detail fixtures, an empty gem list besides, and small builders of owned heroes, pieces
// and gems.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTStatic.h"
#include "Classes/net/KTServer.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "engine/FileUtils.h"
#include "engine/LabelTTF.h"
#include "tests/UI/ScreenUI/Squads/SquadsTestKit.h"

namespace kt::test {

// Builds on the squads fixture, swapping its static data for the detail set. A test puts records
// into the document with the add methods, opens a detail on one with show() or on a static entry
// with showStatic(), calls a handler, then reads the outcome from the hub's screen stack and from
// the toasts and alerts on the root layer.
class DetailTest : public SquadsTest {
protected:
    void SetUp() override {
        SquadsTest::SetUp();
        // The base SetUp has already loaded the squads data, so the root is changed after it and
        // before init(), and a new KTStatic takes the shared place.
        engine::FileUtils::shared()->setResourceRoot(fixturePath("detail"));
        auto s = engine::adopt(new KTStatic());
        KTStatic::replaceShared(s);
        s->init();
        doc()["gemListJson"] = Json::Value(Json::objectValue);
    }

    // Here id is the key of the owned record and index names its static entry. An id used twice
    // replaces the earlier record. The reference points into the document, so a test can still
    // alter fields before it opens the detail.
    Json::Value& addHero(int id, int index, int level = 10) {
        Json::Value c;
        c["card_id"] = id;
        c["card_index"] = index;
        c["card_level"] = level;
        c["card_style"] = 0;
        c["starStep"] = 0;
        c["skill0"] = 7001;
        c["skill1"] = 7002;
        c["activeSkills"] = 0;
        for (int g = 0; g <= 5; ++g) c["card_pos" + std::to_string(g)] = 0;
        return doc()["cardListJson"][std::to_string(id)] = c;
    }
    Json::Value& addPiece(int id, int index, std::vector<int> slots = {}) {
        Json::Value p;
        p["props_id"] = id;
        p["props_index"] = index;
        p["props_type"] = 0;
        p["props_level"] = 1;
        p["props_count"] = 1;
        p["starStep"] = 0;
        // Set before the loop so that a piece without slots holds an empty array and not null.
        p["props_slot"] = Json::Value(Json::arrayValue);
        for (int c : slots) p["props_slot"].append(c);
        for (int g = 0; g <= 5; ++g) p["props_pos" + std::to_string(g)] = 0;
        return doc()["propsListJson"][std::to_string(id)] = p;
    }
    // A gem set in `slot` of piece `item`, or in the bag without one.
    Json::Value& addGem(int id, int index, int item = -1, int slot = -1) {
        Json::Value g;
        g["gem_id"] = id;
        g["gem_index"] = index;
        g["gem_level"] = 1;
        g["gem_exp"] = 0;
        g["gem_itemid"] = item;
        g["gem_pos"] = slot;
        return doc()["gemListJson"][std::to_string(id)] = g;
    }
    // Meant for ids already added: indexing a non-const Json::Value with an unknown key inserts a
    // null member.
    const Json::Value& owned(const char* list, int id) { return doc()[list][std::to_string(id)]; }

    // Returns once two frames have run. When an action may have closed the screen, use the pointer
    // only to compare, as onStack() does.
    ScreenThings* show(int caller, int kind, const Json::Value& record, int pvpGroup = 0, bool skillLocked = false) {
        ScreenThings* s = ScreenThings::create();
        s->initScreenThings(caller, kind, record, false, 0, skillLocked, pvpGroup);
        hub->addScreenUiChild(s);
        stepFrames(2);
        return s;
    }
    ScreenThings* showStatic(int kind, int index) {
        ScreenThings* s = ScreenThings::create();
        s->initScreenThingsForHandbook(kind, index);
        hub->addScreenUiChild(s);
        stepFrames(2);
        return s;
    }
    // Gives null both for an empty stack and for a top screen of another type, so a test can use
    // it as a type check.
    template <class T>
    T* topScreen() const {
        engine::Array* stack = hub->getScreenStack();
        if (!stack || stack->count() == 0) return nullptr;
        return dynamic_cast<T*>(stack->lastObject());
    }
    std::string topScreenName() const {
        engine::Array* stack = hub->getScreenStack();
        if (!stack || stack->count() == 0) return "<none>";
        return dynamic_cast<engine::Node*>(stack->lastObject())->typeName();
    }
    bool onStack(engine::Node* n) const { return hub->getScreenStack()->containsObject(n); }
    // Every toast text and every open alert's first page, oldest first.
    std::vector<std::string> refusals() const {
        // Toasts come first and alerts after them, so the order by age holds within each group.
        // The "alert: " prefix lets one expected string also say which of the two was shown.
        std::vector<std::string> out;
        for (MyMessageNotice* n : onRoot<MyMessageNotice>()) out.push_back(n->getTextLabel()->getString());
        for (MyAlertView* a : onRoot<MyAlertView>()) {
            if (!a->isClosed()) out.push_back("alert: " + a->getMessages().front());
        }
        return out;
    }
    static std::string text(engine::Node* root, const std::string& name) {
        auto* label = dynamic_cast<engine::LabelTTF*>(findByName(root, name));
        return label ? label->getString() : std::string("<none>");
    }
};

}  // namespace kt::test
