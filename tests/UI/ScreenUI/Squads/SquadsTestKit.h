// The squad screens' fixture: a main game with its hub over the squads' static data, an
// empty record at level 10, and every screen closed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTStatic.h"
#include "Classes/net/KTServer.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "engine/FileUtils.h"
#include "engine/LabelTTF.h"
#include "tests/widgets/CardTestKit.h"

namespace kt::test {

class SquadsTest : public CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        engine::FileUtils::shared()->setResourceRoot(fixturePath("squads"));
        auto s = engine::adopt(new KTStatic());
        KTStatic::replaceShared(s);
        s->init();
        root->setGameState(GameLayer::kStateMainGame);
        hub = ScreenUI::existing();
        ASSERT_NE(hub, nullptr);
        KTServer::shared()->stopHeartBeat();
        ReturnCommandData::installRoutes();
        root->set_currentSelectedKeltoSlot(0);
        Json::Value& d = doc();
        d["level"] = 10;
        d["current_hero_group"] = 0;
        d["cardListJson"] = Json::Value(Json::objectValue);
        d["propsListJson"] = Json::Value(Json::objectValue);
    }
    void TearDown() override {
        hub->removeAllGameLayerChildren();
        hub->closeScreenChildrens();
        stepFrames(2);
        CardTest::TearDown();
    }
    // The texts of the toasts on the root layer, oldest first.
    std::vector<std::string> shownToasts() const {
        std::vector<std::string> out;
        for (MyMessageNotice* n : onRoot<MyMessageNotice>()) out.push_back(n->getTextLabel()->getString());
        return out;
    }
    // The text of the label of that name under root, "<none>" without one.
    static std::string labelText(engine::Node* root, const std::string& name) {
        auto* label = dynamic_cast<engine::LabelTTF*>(findByName(root, name));
        return label ? label->getString() : std::string("<none>");
    }
    ScreenUI* hub = nullptr;
};

}  // namespace kt::test
