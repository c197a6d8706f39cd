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
};

}  // namespace kt::test
