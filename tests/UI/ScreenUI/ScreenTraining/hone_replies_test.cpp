// The strengthening and clear-out replies as the dispatcher applies them: which message
// each posts, the silver replaced or added (never past the int range), the changed and
// the fed things, and a cut reply that changes nothing and still answers the screen.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "framework/KTMessages.h"
#include "tests/UI/ScreenUI/ScreenTraining/HoneTestKit.h"
#include "tests/support/MessageLog.h"

namespace kt::test {
namespace {

using kt::services::Wire;

// No screen is opened in these tests: replies go straight to the dispatcher, and the document and
// the posted messages are checked.
class HoneRepliesTest : public HoneTest {};

TEST_F(HoneRepliesTest, EachReplyPostsItsOwnMessage) {
    addHero(1, 20301);
    addHero(2, 20101);
    addPiece(11, 40301, 0);
    addPiece(12, 40201, 0);
    Json::Value card = cardOf(1);
    card["card_level"] = 3;
    Json::Value piece = pieceOf(11);
    piece["props_level"] = 4;
    // Takes the new silver, the changed records, the ids fed to them, and true for cards or false
    // for equipment.
    const Bytes cardReply = honeReply(1234, {card}, {2}, true);
    const Bytes pieceReply = honeReply(2345, {piece}, {12}, false);
    // Starts like a good reply and breaks off. Silver, card and material must all stay as they
    // were, so nothing may be applied until the whole body has been read.
    const Bytes cut(cardReply.begin(), cardReply.begin() + 30);
    struct Case {
        const char* label;
        const char* code;
        int status;
        Bytes body;
        std::vector<int> messages;
        int silver;
        bool fed;  // the material is gone
    };
    const std::vector<Case> cases = {
        {"card", "hu", 0, cardReply, {kt::msg::kCardsChanged}, 1234, true},
        {"equipment", "iu", 0, pieceReply, {kt::msg::kEquipmentChanged}, 2345, true},
        {"refused", "hu", 9, cardReply, {kt::msg::kHoneRefused}, 5000, false},
        {"refused equipment", "iu", 2, {}, {kt::msg::kHoneRefused}, 5000, false},
        {"cut", "hu", 0, cut, {kt::msg::kHoneRefused}, 5000, false},
        {"empty", "iu", 0, {}, {kt::msg::kHoneRefused}, 5000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A good reply replaces the silver and removes the material, so all three are put back
        // before each case.
        doc()["silver"] = 5000;
        addHero(2, 20101);
        addPiece(12, 40201, 0);
        // Listens for all four messages, so an extra or wrong one fails the case as well as a
        // missing one.
        MessageLog log(
            {kt::msg::kCardsChanged, kt::msg::kEquipmentChanged, kt::msg::kHoneRefused, kt::msg::kClearedOut});
        dispatchReply(c.code, c.status, c.body);
        EXPECT_EQ(log.ids, c.messages);
        EXPECT_EQ(doc()["silver"].asInt(), c.silver);
        const bool gone = std::string(c.code) == "hu" ? cardOf(2).isNull() : pieceOf(12).isNull();
        EXPECT_EQ(gone, c.fed);
    }
    // Card 1 and piece 11 are not put back between cases: the levels set by the two good replies
    // must outlast the refused and cut ones.
    EXPECT_EQ(cardOf(1)["card_level"].asInt(), 3);
    EXPECT_EQ(pieceOf(11)["props_level"].asInt(), 4);
}

TEST_F(HoneRepliesTest, AClearOutAddsItsAmountWithoutOverflowing) {
    struct Case {
        int silver, status;
        Bytes body;
        int after;
        std::vector<int> messages;
    };
    // INT_MAX - 5 plus 100 would pass the top by 95, so the sum stops at INT_MAX. In the refused
    // case the body still holds 300, but the status decides. The cut body has two of the four
    // bytes of its integer. Neither of these posts a message.
    const Case cases[] = {
        {5000, 0, Wire().i32(300).bytes, 5300, {kt::msg::kClearedOut}},
        {INT_MAX - 5, 0, Wire().i32(100).bytes, INT_MAX, {kt::msg::kClearedOut}},
        {5000, 4, Wire().i32(300).bytes, 5000, {}},
        {5000, 0, {0, 1}, 5000, {}},  // cut
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        doc()["silver"] = c.silver;
        MessageLog log({kt::msg::kClearedOut});
        dispatchReply("eq", c.status, c.body);
        EXPECT_EQ(doc()["silver"].asInt(), c.after);
        EXPECT_EQ(log.ids, c.messages);
    }
}

}  // namespace
}  // namespace kt::test
