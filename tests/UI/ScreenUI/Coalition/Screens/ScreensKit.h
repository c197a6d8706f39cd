// The coalition screens' fixture: the coalition test kit with the screens' own static data
// (levels with member limits, three tasks, a shop needing level 3, VIP rows, heroes and
// items of known grades, tips that echo their ids), the server clock at a known second,
// and helpers that read the requests the screens sent.
#pragma once

#include <string>
#include <vector>

#include "Classes/data/KTJson.h"
#include "Classes/widgets/MyScrollView.h"
#include "host/services/GameServer.h"
#include "tests/UI/ScreenUI/Coalition/CoalitionTestKit.h"
#include "tests/support/TouchHelpers.h"

namespace kt::test {

constexpr int kNow = 100000;

class ScreensTest : public CoalitionTest {
protected:
    void SetUp() override {
        CoalitionTest::SetUp();
        engine::FileUtils::shared()->setResourceRoot(fixturePath("coalitionscreens"));
        auto s = engine::adopt(new KTStatic());
        KTStatic::replaceShared(s);
        s->init();
        setServerNow(kNow);
    }
    // The ints after the user id of each request of that code, in order.
    static std::vector<std::vector<int>> intsOf(const SentFrames& sent, const std::string& code, int count) {
        std::vector<std::vector<int>> out;
        for (const GameFrame& f : sent.frames()) {
            if (f.code != code) continue;
            kt::services::WireReader in(f.payload);
            in.i32();
            std::vector<int> v;
            for (int i = 0; i < count; ++i) v.push_back(in.i32());
            out.push_back(v);
        }
        return out;
    }
    // The string after the user id and `ints` ints of the last request of that code.
    static std::string stringOf(const SentFrames& sent, const std::string& code, int ints = 0) {
        std::string text;
        for (const GameFrame& f : sent.frames()) {
            if (f.code != code) continue;
            kt::services::WireReader in(f.payload);
            in.i32();
            for (int i = 0; i < ints; ++i) in.i32();
            text = in.str();
        }
        return text;
    }
    template <class T>
    T* push(T* screen) {
        hub->addScreenUiChild(screen);
        stepFrames(2);
        return screen;
    }
    template <class T>
    T* popupOf() {
        engine::Array* popups = hub->getPopupStack();
        for (unsigned i = 0; popups && i < popups->count(); ++i) {
            if (auto* p = dynamic_cast<T*>(popups->objectAtIndex(i))) return p;
        }
        return nullptr;
    }
    void tapNamed(engine::Node* root, const std::string& name) {
        engine::Node* n = findByName(root, name);
        ASSERT_NE(n, nullptr) << name;
        tapNode(n);
        stepFrames(1);
    }
};

}  // namespace kt::test
