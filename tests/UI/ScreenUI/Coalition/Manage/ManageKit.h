// The coalition management tests' fixture: the coalition screens' kit over a fixture set of
// its own (three levels with their limits, the stamina and allocation timings, the tips),
// with the player the master of the kit's coalition.
#pragma once

#include <string>

#include "Classes/UI/ScreenUI/Coalition/Manage/KTCoalitonDetailLayer.h"
#include "engine/LabelBMFont.h"
#include "tests/UI/ScreenUI/Coalition/Screens/ScreensKit.h"

namespace kt::test {

class Details : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        engine::FileUtils::shared()->setResourceRoot(fixturePath("coalitionmanage"));
        auto s = engine::adopt(new KTStatic());
        KTStatic::replaceShared(s);
        s->init();
        joinAsMaster();
    }
    void setRecord(const char* key, int value) { m->coalitionInfo[key] = value; }
    void setDuty(int duty) { m->selfInfo["selfDuty"] = duty; }
    KTCoalitonDetailLayer* open() { return push(KTCoalitonDetailLayer::create()); }
    static std::string textOf(engine::Node* root, const std::string& name) {
        engine::Node* n = findByName(root, name);
        if (auto* l = dynamic_cast<engine::LabelTTF*>(n)) return l->getString();
        if (auto* b = dynamic_cast<engine::LabelBMFont*>(n)) return b->getString();
        return "<no " + name + ">";
    }
    static size_t countNamed(engine::Node* root, const std::string& name) {
        size_t n = 0;
        for (engine::Node* node : findAll<engine::Node>(root)) n += node->getName() == name ? 1 : 0;
        return n;
    }
    // The screen on top of the hub's stack when it is a T.
    template <class T>
    T* screenOnTop() {
        engine::Array* screens = hub->getScreenStack();
        if (!screens || screens->count() == 0) return nullptr;
        return dynamic_cast<T*>(screens->objectAtIndex(screens->count() - 1));
    }
    MyAlertView* lastAlert() {
        auto alerts = findAll<MyAlertView>(root);
        return alerts.empty() ? nullptr : alerts.back();
    }
};

}  // namespace kt::test
