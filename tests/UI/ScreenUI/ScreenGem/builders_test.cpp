// The seven gem requests and the choices that send them, through the shared builder table.
#include <gtest/gtest.h>

#include <vector>

#include "Classes/UI/ScreenUI/ScreenGem/KTGemController.h"
#include "tests/support/NetHarness.h"

namespace kt::test {
namespace {

KTGemController* gems() { return KTGemController::shared(); }

// Puts a piece on show by writing the model alone, with no screen open. Slots past the end of the
// list get -1, so {5, 7} becomes {5, 7, -1, -1}.
void showPiece(int item, std::vector<int> gemsInSlots) {
    KTGemModel& m = *gems()->getModel();
    m.equipId = item;
    for (int i = 0; i < 4; ++i) m.slotGemIds[i] = i < static_cast<int>(gemsInSlots.size()) ? gemsInSlots[i] : -1;
}

// A row gives a name, the call, the expected code and the expected body. The bodies hold only the
// request's own fields; the composite tests, which compare whole payloads, put the user id in
// front.
std::vector<BuilderCase> gemCases() {
    return {
        {"ob_offer_and_count", [] { gems()->sendRequestExchange(43201, 10); }, "ob", Wire().i32(43201).i32(10)},
        {"od_result_batch_stones_gold", [] { gems()->sendRequestBatchComposite(43103, 4, 2, 1); }, "od",
         Wire().i32(43103).i32(4).i32(2).i32(1)},
        {"oe_result_and_batch", [] { gems()->sendRequestFuseTwo(43402, 1); }, "oe", Wire().i32(43402).i32(1)},
        {"of_gem_and_batch", [] { gems()->sendRequestSplit(43102, 3); }, "of", Wire().i32(43102).i32(3)},
        {"oi_fields_in_order", [] { gems()->sendRequestInlay(70, 3, 1, 8); }, "oi",
         Wire().i32(70).i32(3).i32(1).i32(8)},
        {"og_the_piece", [] { gems()->sendRequestQuickUnload(70); }, "og", Wire().i32(70)},
        {"or_three_slots_second_locked",
         [] {
             // The slot count goes out before the flags, and one flag follows for each slot. In
             // the next row one flag for two slots is filled up with 0.
             gems()->sendRequestRecast(70, {0, 1, 0}, 3);
         },
         "or", Wire().i32(70).i32(3).i32(0).i32(1).i32(0)},
        {"or_missing_flags_recast", [] { gems()->sendRequestRecast(70, {1}, 2); }, "or",
         Wire().i32(70).i32(2).i32(1).i32(0)},
        {"demount_sends_the_gem_in_the_slot",
         [] { gems()->demountGem(1); },
         "oi",
         Wire().i32(70).i32(1).i32(2).i32(7),
         true,
         {},
         [] {
             // Slot 1 holds gem 7, so 7 must close the body; a 5 there would mean that slot 0 was
             // read.
             showPiece(70, {5, 7});
         },
         [] {
             // Demounting leaves no gem chosen for setting but remembers which slot was touched.
             EXPECT_EQ(gems()->getModel()->inlayGemId, -1);
             EXPECT_EQ(gems()->getModel()->slotIndex, 1);
         }},
    };
}

class GemBuilders : public BuilderTableTest {
protected:
    void TearDown() override {
        // The demount row leaves a piece and its slots in the shared model, which would otherwise
        // reach the next case.
        gems()->resetForTests();
        BuilderTableTest::TearDown();
    }
};

TEST_P(GemBuilders, SendsItsLayout) { runCase(); }
INSTANTIATE_TEST_SUITE_P(Gems, GemBuilders, ::testing::ValuesIn(gemCases()), builderCaseName);

}  // namespace
}  // namespace kt::test
