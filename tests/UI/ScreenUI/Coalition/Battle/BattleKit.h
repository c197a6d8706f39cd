// The coalition battle tests' fixture: the coalition screens' kit over a fixture set of its
// own (three levels with their defence positions and attack values, the stamina timing,
// score tiers with a gap, the tips), with the player the master of the kit's coalition.
#pragma once

#include <string>

#include "Classes/widgets/MyMenuItemSprite.h"
#include "engine/LabelBMFont.h"
#include "tests/UI/ScreenUI/Coalition/Screens/ScreensKit.h"

namespace kt::test {

class BattleTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        engine::FileUtils::shared()->setResourceRoot(fixturePath("coalitionbattle"));
        auto s = engine::adopt(new KTStatic());
        KTStatic::replaceShared(s);
        s->init();
        joinAsMaster();
    }
    void setRecord(const char* key, int value) { m->coalitionInfo[key] = value; }
    void setSelf(const char* key, int value) { m->selfInfo[key] = value; }
    static std::string labelOf(engine::Node* root, const std::string& name) {
        engine::Node* n = findByName(root, name);
        if (auto* l = dynamic_cast<engine::LabelTTF*>(n)) return l->getString();
        if (auto* b = dynamic_cast<engine::LabelBMFont*>(n)) return b->getString();
        return "<no " + name + ">";
    }
    // The alert still open, newest first.
    MyAlertView* lastAlert() {
        auto alerts = findAll<MyAlertView>(root);
        for (auto it = alerts.rbegin(); it != alerts.rend(); ++it) {
            if (!(*it)->isClosed()) return *it;
        }
        return nullptr;
    }
    // Answers the open alert as a player does, by its confirm or its cancel button.
    void answer(bool confirm) {
        MyAlertView* alert = lastAlert();
        ASSERT_NE(alert, nullptr);
        tapNode(confirm ? static_cast<engine::Node*>(alert->getConfirmButton()) : alert->getCancelButton());
        stepFrames(2);
    }
    // The screen on top of the hub's screen stack.
    template <class T>
    T* topScreen() {
        engine::Array* screens = hub->getScreenStack();
        if (!screens || screens->count() == 0) return nullptr;
        return dynamic_cast<T*>(screens->objectAtIndex(screens->count() - 1));
    }
};

}  // namespace kt::test
