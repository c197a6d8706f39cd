// The hub tests' fixture: the root layer running on the hub fixtures (tips, config, level
// rows), a fresh player record at a chosen level, and the main game entered.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenVillage/VillageLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMenu.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "tests/support/NetHarness.h"
#include "tests/support/TouchHelpers.h"
#include "tests/support/Wire.h"
#include "tests/widgets/KitTest.h"

namespace kt::test {

// Brings the root layer up with the hub's tables and a player past the tutorial, then lets a test
// enter the main game and ask what is on screen. Setup loads the tables, gives the pictures sizes
// and resets the player record; a derived fixture that merges in its own tables does so after
// calling it. enterMainGame() returns the hub, whose screen and popup stacks the name helpers
// read. Toasts are found among the root's children.
class HubTest : public RootLayerTest {
protected:
    void SetUp() override {
        RootLayerTest::SetUp();
        // Set before the tables are initialised below, so that they load from the hub's fixtures.
        engine::FileUtils::shared()->setResourceRoot(fixturePath("hub"));
        auto s = engine::adopt(new KTStatic());
        // Made the shared instance before init(), so any code that asks for the shared tables
        // meanwhile gets the new ones.
        KTStatic::replaceShared(s);
        s->init();
        const float W = win().width;
        pictures.set("downUIBg.png", engine::Size(W, 50));
        pictures.set("noticeBarBg.png", engine::Size(W, 30));
        pictures.set("upUIBg.png", engine::Size(W, 60));
        for (const char* tab : {"villageButtDown.png", "squadButtDown.png", "taskButtDown.png", "fightButtDown.png",
                                "beastButtDown.png", "unionButtDown.png"})
            pictures.set(tab, engine::Size(W / 6 - 2, 48));
        pictures.set("squadHeadBg_0.png", engine::Size(60, 60));
        pictures.set("squadBgMark_0.png", engine::Size(30, 70));
        // The reset comes before the level, as it would otherwise wipe the level just set.
        ReturnBaseData::resetForTests();
        setLevel(30);
        // The tutorial is behind the player.
        TutorialManager::shared()->setProgressFromServer(999);
        TutorialManager::shared()->setTutEnd();
    }
    void TearDown() override {
        // Waiting indicators are closed before the base fixture takes the root layer down.
        WaitForNetwork::closeAllNetwork();
        RootLayerTest::TearDown();
    }
    static void setLevel(int level) { ReturnBaseData::instance()->setLevel(level); }
    // Enters the main game; the hub's first request ("al") is taken as answered.
    ScreenUI* enterMainGame() {
        root->setGameState(GameLayer::kStateMainGame);
        // The wait is closed without any reply being dispatched, so a test that needs data from
        // one must dispatch it itself.
        WaitForNetwork::closeAllNetwork();
        stepFrames(1);
        return ScreenUI::existing();
    }
    // In the order of the root's children, including delayed toasts that are still hidden. Tests
    // take back() as the latest, which is undefined on an empty result.
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        for (engine::Node* child : root->getChildren())
            if (auto* n = dynamic_cast<MyMessageNotice*>(child)) out.push_back(n->getTextLabel()->getString());
        return out;
    }
    // The toasts showing now (a delayed one is there but hidden until its time).
    std::vector<std::string> shownToasts() const {
        std::vector<std::string> out;
        for (engine::Node* child : root->getChildren())
            if (auto* n = dynamic_cast<MyMessageNotice*>(child); n && n->getTextLabel()->getParent()->isVisible())
                out.push_back(n->getTextLabel()->getString());
        return out;
    }
    static std::string mainName(ScreenUI* hub) {
        return hub->getMainScreen() ? hub->getMainScreen()->typeName() : "none";
    }
    // The last entry of the stack is the one on top. An empty stack gives "none", so tests can
    // compare strings without a null check.
    static std::string topName(ScreenUI* hub) {
        engine::Array* s = hub->getScreenStack();
        if (s->count() == 0) return "none";
        return dynamic_cast<engine::Node*>(s->lastObject())->typeName();
    }
    // Works like topName(), but on the popups, which the hub keeps in a stack of their own.
    static std::string popupName(ScreenUI* hub) {
        engine::Array* s = hub->getPopupStack();
        if (s->count() == 0) return "none";
        return dynamic_cast<engine::Node*>(s->lastObject())->typeName();
    }
};

}  // namespace kt::test
