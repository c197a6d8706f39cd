// The potential screens' fixture: the growth fixture over the conversion static data, the
// potential model emptied, and helpers for eligible cards.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/ReturnPotentialData.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "tests/UI/ScreenUI/ScreenTraining/TrainingTestKit.h"

namespace kt::test {

class PotentialTest : public TrainingTest {
public:
    using CardTest::doc;
    using CardTest::rec;
    using TrainingTest::addCard;
    using TrainingTest::addStack;
    using TrainingTest::cardOf;

    static constexpr int kGuard = 30101;   // star 4, atk 100 < def 120, no growth
    static constexpr int kBrute = 30102;   // star 5, atk 200 > def 150
    static constexpr int kTwin = 30103;    // star 4, atk = def, picture 30105
    static constexpr int kMirror = 30104;  // star 5
    static constexpr int kOrigin = 30105;  // star 3
    static constexpr int kPup = 30106;     // star 2

protected:
    const char* resourceRoot() const override { return "conversion"; }
    void SetUp() override {
        TrainingTest::SetUp();
        resetModel();
        for (MyMessageNotice* n : onRoot<MyMessageNotice>()) n->removeFromParent();
        // Sizes the layouts spread their controls by.
        const std::pair<const char*, engine::Size> sizes[] = {
            {"kfz_leitaidi.png", {320, 200}}, {"squadHeadBg_0.png", {50, 50}}, {"bg_yellow.png", {280, 300}},
            {"xlw_kuang.png", {30, 30}},      {"cardBgSmall.png", {80, 100}},
        };
        for (const auto& [name, size] : sizes) pictures.set(name, size);
    }
    static void resetModel() {
        ReturnPotentialData* m = ReturnPotentialData::shared();
        m->init();
        m->dropKeptRequests();
        m->PotentialItemId = Json::Value();
    }

public:
    // A card the potential list takes: level 60, the highest star step (1), style -1.
    static Json::Value eligible(int id, int index, int level = 60, int step = 1, int style = -1) {
        Json::Value c = card(id, index, level, step);
        c["card_style"] = style;
        return c;
    }
    ReturnPotentialData* model() { return ReturnPotentialData::shared(); }
    int uid() const { return GameLayer::instance()->getUserID(); }
};

}  // namespace kt::test
