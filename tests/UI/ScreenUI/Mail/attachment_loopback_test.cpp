// The gift's attachment against the embedded game server over a real socket, its "mi"
// answer cut after the totals: the bag, the mail and the claim stay as they were, and the
// player can take the gift again once the answer comes whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <vector>

#include "Classes/UI/ScreenUI/Mail/KTMessageLayer.h"
#include "Classes/UI/ScreenUI/Mail/KTMessageMenus.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/MyScrollView.h"
#include "host/services/answers/MailBox.h"
#include "tests/UI/ScreenUI/Mail/MailTestKit.h"
#include "tests/support/AnswersLoopback.h"

namespace kt::test {
namespace {

namespace letters = kt::services::letters;

// Cuts the payload of the next "mi" answer to `keep` bytes (its status included) and
// follows it with a new-mail push, whose arrival tells the test the cut answer was read.
class CutAttachment : public TestGameServer::Tamper {
public:
    explicit CutAttachment(size_t keep) : keep_(keep) {}
    bool takeRequest(const GameFrame&) override { return true; }
    bool admit(int) override { return true; }
    void shapeAnswer(const GameFrame& request, std::vector<Bytes>& answer, bool&) override {
        if (request.code != "mi" || !armed.exchange(false) || answer.empty()) return;
        // "Start", the length, three ints, the code as a string, then the payload's length.
        const Bytes& frame = answer.front();
        constexpr size_t kPayloadAt = 5 + 4 + 12 + 4 + 2 + 4;
        if (frame.size() < kPayloadAt) return;
        const auto length = static_cast<size_t>(readInt32BE(frame.data() + kPayloadAt - 4));
        if (frame.size() < kPayloadAt + length) return;
        whole = length;
        Bytes payload(frame.begin() + kPayloadAt,
                      frame.begin() + static_cast<long>(kPayloadAt + std::min(keep_, length)));
        answer = {encodeGameFrame("mi", payload), encodeReply("m0", 0)};
    }
    std::atomic<bool> armed{true};
    std::atomic<size_t> whole{0};

private:
    size_t keep_;
};

class AttachmentLoopback : public MailTest {
protected:
    void SetUp() override {
        MailTest::SetUp();
        ASSERT_TRUE(net.connect());
        net.gameServer.setTamper(&cut);
    }
    void TearDown() override {
        net.gameServer.setTamper(nullptr);
        net.disconnect();
        MailTest::TearDown();
    }
    KTMessageLayer* box() {
        const std::vector<KTMessageLayer*> boxes = findAll<KTMessageLayer>(hub);
        return boxes.empty() ? nullptr : boxes.back();
    }
    int giftRow() const {
        for (Json::ArrayIndex i = 0; i < mail->normalMessages.size(); ++i)
            if (mail->normalMessages[i]["id"].asInt() == letters::kGift) return static_cast<int>(i);
        return -1;
    }
    // The request the gift menu's take button sends.
    void takeGift(KTMessageLayer*, int row) {
        KTServerProtocol::sendProtocol_messageFetchAttachment(row);
        stepFrames(1);
    }
    int seals() { return rec()->getItemCount(letters::kSealItem); }

    CutAttachment cut{26};
    AnswersLoopback net{[this] { stepFrames(1); }};
};

TEST_F(AttachmentLoopback, AnAnswerCutAfterItsTotalsChangesNeitherBagNorMailNorClaim) {
    KTServerProtocol::sendProtocol_ml();
    ASSERT_TRUE(net.pump([&] { return box() != nullptr; }));
    KTMessageLayer* b = box();
    tapNamed(b, "tab" + std::to_string(KTMessageLayer::kNormalTab));
    stepFrames(1);
    const int row = giftRow();
    ASSERT_GE(row, 0);
    const int sealsBefore = seals();
    const int goldBefore = rec()->getGold();
    ASSERT_NE(mail->normalMessages[static_cast<Json::ArrayIndex>(row)]["is_read"].asInt(), 2) << "starts untaken";

    Posted posted;
    takeGift(b, row);
    ASSERT_TRUE(net.pump([&] {
        return std::find(posted.ids.begin(), posted.ids.end(), msg::kMailArrived) != posted.ids.end();
    })) << "mi asked "
        << net.gameServer.framesOf("mi").size() << ", answer of " << cut.whole.load() << " bytes";
    ASSERT_GT(cut.whole.load(), 26u) << "the answer was longer than the cut";
    EXPECT_EQ(seals(), sealsBefore);
    EXPECT_EQ(rec()->getGold(), goldBefore);
    EXPECT_NE(mail->normalMessages[static_cast<Json::ArrayIndex>(row)]["is_read"].asInt(), 2) << "not taken";
    EXPECT_FALSE(b->rowIcons[static_cast<size_t>(row)]->isGrayScale());
    EXPECT_EQ(std::count(posted.ids.begin(), posted.ids.end(), msg::kMailAttachmentTaken), 0);

    // The server took the claim; the record still lets the player ask, and the whole
    // answer then brings what the server holds.
    net.gameServer.setTamper(nullptr);
    net.world.feature("mail")["giftTaken"] = 0;
    takeGift(b, row);
    ASSERT_TRUE(net.pump([&] { return mail->normalMessages[static_cast<Json::ArrayIndex>(row)]["is_read"] == 2; }));
    // The entry the server added for this claim.
    const Json::Value& items = net.world.feature("items");
    const Json::Value& last = items["bag"][std::to_string(items["nextId"].asInt() - 1)];
    ASSERT_EQ(last["index"].asInt(), letters::kSealItem);
    EXPECT_EQ(seals() - sealsBefore, last["count"].asInt());
}

}  // namespace
}  // namespace kt::test
