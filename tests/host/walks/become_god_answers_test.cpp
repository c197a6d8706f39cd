// The become-god road's answers, called as the embedded server calls them: the grant, the
// synthesis that consumes its materials, the god that takes its price, and the login answer
// that carries what is left, so a new login (a walk run again after a fault) finds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/services/Answers.h"
#include "host/services/GameServer.h"
#include "host/services/answers/BecomeGod.h"

namespace {

namespace god = kt::services::becomegod;
using kt::services::Bytes;
using kt::services::GameFrame;
using kt::services::Wire;
using kt::services::World;

class BecomeGodAnswers : public ::testing::Test {
protected:
    void SetUp() override {
        kt::services::addAllAnswers(table);
        world.player.hasRole = true;
        world.player.initialHero = 10001;
    }
    Bytes answer(const std::string& code, const std::vector<int32_t>& ints) {
        GameFrame f;
        f.code = code;
        Wire w;
        w.i32(world.player.userId);
        for (int32_t v : ints) w.i32(v);
        f.payload = w.bytes;
        std::vector<Bytes> replies = table.answers().at(code)(f, world);
        return replies.empty() ? Bytes() : replies.front();
    }
    // The bytes hold these ints one after the other, as the answers write them.
    static bool holds(const Bytes& bytes, const std::vector<int32_t>& ints) {
        Wire w;
        for (int32_t v : ints) w.i32(v);
        return std::search(bytes.begin(), bytes.end(), w.bytes.begin(), w.bytes.end()) != bytes.end();
    }
    // A reply's status: the payload's first int, where an empty payload's "End" would stand.
    static int32_t status(const std::string& code, const Bytes& reply) {
        const size_t at = kt::services::encodeGameFrame(code, {}).size() - 3;
        return reply.size() >= at + 4 ? kt::services::readInt32BE(reply.data() + at) : -1;
    }
    // A card as the login answer writes it: its id, hero and element lead.
    static std::vector<int32_t> card(int32_t id, int32_t style) { return {0, id, god::kHero, style}; }
    static std::vector<int32_t> fruit(int32_t count) { return {0, god::kFruitStack, 4, god::kFruit, 1, count}; }

    kt::services::AnswerTable table;
    World world;
};

TEST_F(BecomeGodAnswers, TheLoginCarriesTheGrantedCardsStillHeldAndTheFruitLeft) {
    world.feature("timedevents")["charms"] = 2;
    EXPECT_TRUE(holds(answer("ul", {}), fruit(2))) << "the lottery's charms are kept over a new login";
    EXPECT_FALSE(holds(answer("ul", {}), card(god::kMainCard, god::kBasicStyle)));

    god::grantChange()(world);
    EXPECT_EQ(god::fruitHeld(world), 2 + god::kGrantedFruit);
    Bytes login = answer("ul", {});
    EXPECT_TRUE(holds(login, card(god::kMainCard, god::kBasicStyle)));
    EXPECT_TRUE(holds(login, card(god::kTwoToOneMaterial, god::kAdvancedStyle)));
    EXPECT_TRUE(holds(login, fruit(6)));

    // Three-to-one (recipe 1), then two-to-one (recipe 0): the materials leave the login.
    answer("hc", {1, god::kMainCard, 2, god::kThreeToOneMaterials[0], god::kThreeToOneMaterials[1]});
    answer("hc", {0, god::kMainCard, 1, god::kTwoToOneMaterial});
    login = answer("ul", {});
    EXPECT_TRUE(holds(login, card(god::kMainCard, -1)));
    for (int32_t gone : {god::kThreeToOneMaterials[0], god::kThreeToOneMaterials[1], god::kTwoToOneMaterial})
        EXPECT_FALSE(holds(login, {0, gone, god::kHero})) << gone;

    const Bytes made = answer("3e", {god::kMainCard, god::kFruitStack});
    EXPECT_EQ(status("3e", made), 0);
    EXPECT_TRUE(holds(made, {god::kFruitStack, 6 - god::kGodPrice, 1, 0, god::kMainCard, god::kHero, -3}))
        << "the stack's count left, then the god";
    login = answer("ul", {});
    EXPECT_TRUE(holds(login, card(god::kMainCard, -3)));
    EXPECT_TRUE(holds(login, fruit(6 - god::kGodPrice)));
}

TEST_F(BecomeGodAnswers, AGodIsRefusedAndChangesNothingWithoutItsPriceStackOrElement) {
    god::grantChange()(world);
    answer("hc", {1, god::kMainCard, 2, god::kThreeToOneMaterials[0], god::kThreeToOneMaterials[1]});
    EXPECT_EQ(status("3e", answer("3e", {god::kMainCard, god::kFruitStack})), 1)
        << "advanced water is not all elements";
    answer("hc", {0, god::kMainCard, 1, god::kTwoToOneMaterial});
    EXPECT_EQ(status("3e", answer("3e", {god::kMainCard, god::kFruitStack + 1})), 1) << "not the fruit stack";
    world.feature("items")["bag"][std::to_string(god::kFruitStack)]["count"] = god::kGodPrice - 1;
    EXPECT_EQ(status("3e", answer("3e", {god::kMainCard, god::kFruitStack})), 1) << "too little fruit";
    EXPECT_EQ(god::fruitHeld(world), god::kGodPrice - 1);
    EXPECT_TRUE(holds(answer("ul", {}), card(god::kMainCard, -1)));
}

}  // namespace
