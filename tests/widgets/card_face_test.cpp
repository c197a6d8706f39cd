// The card face: which pictures a kind, size and record give, the values it shows, the head
// and small-card parts, the empty slot, the count badge, the revive effect and the sheet a
// big card holds.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Classes/data/KTJson.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/PageOfCard.h"
#include "framework/platform/TMResource.h"
#include "tests/widgets/CardTestKit.h"

namespace kt::test {
namespace {

// Makes a card with its parts shown, its level on, no restriction to the current squad and no pet
// slot. Size 0 is the big card, 1 the head and 2 the small card. When a record is given the tests
// pass type id 0, since the record names its own type.
PageOfCard* face(int kind, int size, const Json::Value& record, int typeId, int extra = 0, int petVariant = 0,
                 int group = PageOfCard::kNoGroup) {
    return PageOfCard::create(kind, size, record, true, typeId, true, extra, group, true, false, -1, petVariant);
}

class CardFaceTest : public CardTest {};

// ---- naming -----------------------------------------------------------------------------------

struct NamingCase {
    // The cases use designated initialisers, which must follow the order of these members. Moving
    // a member means reordering every case that names it.
    std::string label;
    int kind;
    int size;
    std::string record;  // JSON, "null" for none
    int typeId;
    // Both defaults let a case leave these two out; only pet pieces use the first and only the
    // second pet picture uses the other.
    int extra = 0;
    int petVariant = 0;
    std::string background;
    std::string frame;
    std::string picture;
};

// The picture name need not contain the type id. Heroes and weapons can be sent to another id by
// "pid", as 10106 is to 10101. Boxes and shards share picture 47116, and boss pets 19961 to 19979
// borrow the ordinary pets' pictures. The cases sit on both sides of such limits: 47124 is
// redirected while 47125 keeps its own.
TEST_F(CardFaceTest, KindSizeAndRecordChooseThePictures) {
    // A pet piece's picture number is one more than its extra value: 2 gives 30001_3 and -1 gives
    // 30002_0. The largest int gives 2147483648, so the addition has to be done in a wider type.
    const NamingCase cases[] = {
        {.label = "big hero by id",
         .kind = 2,
         .size = 0,
         .record = "null",
         .typeId = 10101,
         .background = "cardBgBig.png",
         .frame = "publicCardRect_4.png",
         .picture = "10101_big.png"},
        {.label = "small hero redirected by pid",
         .kind = 2,
         .size = 2,
         .record = "null",
         .typeId = 10106,
         .background = "cardBgSmall.png",
         .frame = "squadRectNormal_0.png",
         .picture = "10101_small.png"},
        {.label = "big hero of style -1 at star step 2",
         .kind = 2,
         .size = 0,
         .record = R"({"card_id": 5, "card_index": 10108, "card_style": -1, "starStep": 2})",
         .typeId = 0,
         .background = "cardBgBig.png",
         .frame = "publicCardRect_7.png",
         .picture = "10108_big.png"},
        {.label = "big hero of style -3 at star step 1",
         .kind = 2,
         .size = 0,
         .record = R"({"card_id": 5, "card_index": 10108, "card_style": -3, "starStep": 1})",
         .typeId = 0,
         .background = "cardBgBig.png",
         .frame = "publicCardRect_6.png",
         .picture = "10108_big.png"},
        {.label = "big hero of style -1 below star 6",
         .kind = 2,
         .size = 0,
         .record = R"({"card_id": 5, "card_index": 10101, "card_style": -1, "starStep": 2})",
         .typeId = 0,
         .background = "cardBgBig.png",
         .frame = "publicCardRect_4.png",
         .picture = "10101_big.png"},
        {.label = "head hero",
         .kind = 2,
         .size = 1,
         .record = "null",
         .typeId = 10101,
         .background = "squadHeadBg_1.png",
         .frame = "squadRectNormal_1.png",
         .picture = "10101_small.png"},
        {.label = "big weapon",
         .kind = 0,
         .size = 0,
         .record = "null",
         .typeId = 40101,
         .background = "cardBgBig.png",
         .frame = "publicGemCardRect_3.png",
         .picture = "40101_small.png"},
        {.label = "weapon record redirected by pid",
         .kind = 0,
         .size = 2,
         .record = R"({"props_id": 9, "props_index": 40102})",
         .typeId = 0,
         .background = "cardBgSmall.png",
         .frame = "squadRectNormal_0.png",
         .picture = "40101_small.png"},
        {.label = "big gem",
         .kind = 9,
         .size = 0,
         .record = "null",
         .typeId = 43212,
         .background = "cardBgBig.png",
         .frame = "publicGemCardRect_4.png",
         .picture = "43201_small.png"},
        {.label = "old box",
         .kind = 4,
         .size = 2,
         .record = "null",
         .typeId = 47099,
         .background = "cardBgSmall.png",
         .frame = "squadRectNormal_0.png",
         .picture = "47116_small.png"},
        {.label = "new box",
         .kind = 4,
         .size = 1,
         .record = "null",
         .typeId = 47141,
         .background = "squadHeadBg_1.png",
         .frame = "squadRectNormal_1.png",
         .picture = "47116_small.png"},
        {.label = "last shard",
         .kind = 4,
         .size = 2,
         .record = "null",
         .typeId = 47124,
         .background = "cardBgSmall.png",
         .frame = "squadRectNormal_0.png",
         .picture = "47116_small.png"},
        {.label = "past the shards",
         .kind = 4,
         .size = 2,
         .record = "null",
         .typeId = 47125,
         .background = "cardBgSmall.png",
         .frame = "squadRectNormal_0.png",
         .picture = "47125_small.png"},
        {.label = "big pet",
         .kind = 3,
         .size = 0,
         .record = "null",
         .typeId = 30001,
         .background = "cardBgBig.png",
         .frame = "publicCardRect_5.png",
         .picture = "30001_big.png"},
        {.label = "small pet, second picture",
         .kind = 3,
         .size = 2,
         .record = "null",
         .typeId = 30001,
         .petVariant = 1,
         .background = "cardBgSmall.png",
         .frame = "squadRectNormal_0.png",
         .picture = "31001_small.png"},
        {.label = "first boss pet",
         .kind = 3,
         .size = 1,
         .record = "null",
         .typeId = 19961,
         .background = "squadHeadBg_1.png",
         .frame = "squadRectNormal_1.png",
         .picture = "30001_small.png"},
        {.label = "last boss pet",
         .kind = 3,
         .size = 1,
         .record = "null",
         .typeId = 19979,
         .background = "squadHeadBg_1.png",
         .frame = "squadRectNormal_1.png",
         .picture = "30003_small.png"},
        {.label = "past the boss pets",
         .kind = 3,
         .size = 1,
         .record = "null",
         .typeId = 19980,
         .background = "squadHeadBg_1.png",
         .frame = "squadRectNormal_1.png",
         .picture = "19980_small.png"},
        {.label = "silver on a head",
         .kind = 1000,
         .size = 1,
         .record = "null",
         .typeId = 11000,
         .background = "squadHeadBg_1.png",
         .frame = "squadRectNormal_1.png",
         .picture = "11000_other.png"},
        {.label = "big other thing",
         .kind = 1000,
         .size = 0,
         .record = "null",
         .typeId = 11001,
         .background = "cardBgBig.png",
         .frame = "publicCardRect_5.png",
         .picture = "11001_other.png"},
        {.label = "pet piece 2",
         .kind = 8,
         .size = 1,
         .record = "null",
         .typeId = 30001,
         .extra = 2,
         .background = "monsterPieceBg.png",
         .frame = "monsterPieceRect.png",
         .picture = "30001_3.png"},
        {.label = "pet piece below 0",
         .kind = 8,
         .size = 2,
         .record = "null",
         .typeId = 30002,
         .extra = -1,
         .background = "monsterPieceBg.png",
         .frame = "monsterPieceRect.png",
         .picture = "30002_0.png"},
        {.label = "pet piece at the int limit",
         .kind = 8,
         .size = 2,
         .record = "null",
         .typeId = 30002,
         .extra = 2147483647,
         .background = "monsterPieceBg.png",
         .frame = "monsterPieceRect.png",
         .picture = "30002_2147483648.png"},
        {.label = "a kind no screen makes",
         .kind = 7,
         .size = 2,
         .record = "null",
         .typeId = 7001,
         .background = "cardBgSmall.png",
         .frame = "squadRectNormal_0.png",
         .picture = "7001_other.png"},
    };
    for (const NamingCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The text "null" parses to a null value, which makes the face fall back on the type id.
        PageOfCard* f = face(c.kind, c.size, json(c.record), c.typeId, c.extra, c.petVariant);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->background->getPictureName(), c.background);
        EXPECT_EQ(f->frame->getPictureName(), c.frame);
        EXPECT_EQ(f->picture->getPictureName(), c.picture);
        // A face takes its size from its background, so callers that place faces in a row or grid
        // depend on the background picture.
        EXPECT_EQ(f->getContentSize(), f->background->getContentSize());
    }
}

// A big hero or pet card takes one use of its picture's sheet and gives it back when it is
// destroyed. The test follows the use count through creation, a pool drain and the end of the
// block.
TEST_F(CardFaceTest, OnlyBigHeroAndPetCardsHoldTheirOwnSheetWhileTheyLive) {
    TMResource* res = TMResource::shared();
    const std::string sheet = "TP/10101_big.png.plist";
    // Everything is measured against the count at the start, so the test does not depend on the
    // sheet being unused beforehand.
    const int before = res->getUseCount(sheet);
    {
        engine::RefPtr<PageOfCard> a(face(2, 0, Json::Value(), 10101));
        engine::RefPtr<PageOfCard> b(face(2, 0, Json::Value(), 10106));  // the same picture by "pid"
        // Draining drops the pool's references, so from here the two RefPtrs alone keep the cards
        // alive.
        engine::AutoreleasePool::drain();
        EXPECT_EQ(a->sheetName, sheet);
        // Two cards, two uses, although the second was made from another type id. The use follows
        // the picture and not the id.
        EXPECT_EQ(res->getUseCount(sheet), before + 2);
        // Small heroes and big weapons name no sheet, so they take no use.
        EXPECT_TRUE(face(2, 2, Json::Value(), 10101)->sheetName.empty());
        EXPECT_TRUE(face(0, 0, Json::Value(), 40101)->sheetName.empty());
        EXPECT_EQ(face(3, 0, Json::Value(), 30002)->sheetName, "TP/30002_big.png.plist");
        // The pet card above had no owner but the pool, so the drain destroys it and its sheet's
        // count returns to zero.
        engine::AutoreleasePool::drain();
        EXPECT_EQ(res->getUseCount("TP/30002_big.png.plist"), 0);
    }
    // Leaving the block destroyed both hero cards, and the count is back where it started.
    EXPECT_EQ(res->getUseCount(sheet), before);
}

// ---- values -------------------------------------------------------------------------------------

TEST_F(CardFaceTest, LevelsShownByKindAndRecord) {
    // Heroes and weapons are raised to at least level 1, so 0 and -5 both show 1. A pet at level 0
    // shows nothing. A stackable item shows 1 by type id, but no level once it has a record, even
    // if that record says 5.
    struct Row {
        const char* label;
        int kind;
        const char* record;
        int typeId;
        int level;  // 0: no label
    } rows[] = {
        {"hero at level 0 shows 1", 2, R"({"card_id": 1, "card_index": 10101, "card_level": 0})", 0, 1},
        {"hero at level 7", 2, R"({"card_id": 1, "card_index": 10101, "card_level": 7})", 0, 7},
        {"pet at level 0 shows none", 3, R"({"monster_id": 1, "monster_index": 30001, "monster_level": 0})", 0, 0},
        {"pet at level 3", 3, R"({"monster_id": 1, "monster_index": 30001, "monster_level": 3})", 0, 3},
        {"item without record shows 1", 4, "null", 47125, 1},
        {"item with its record shows none", 4, R"({"props_id": 4, "props_index": 47125, "props_level": 5})", 0, 0},
        {"weapon below level 1", 0, R"({"props_id": 4, "props_index": 40101, "props_level": -5})", 0, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        PageOfCard* f = face(r.kind, 2, json(r.record), r.typeId);
        EXPECT_EQ(f->shownLevel, r.level);
        // Asserted and not just expected, because the label's text is read below. The icon and the
        // label appear together or not at all.
        ASSERT_EQ(f->levelLabel != nullptr, r.level != 0);
        EXPECT_EQ(f->levelIcon != nullptr, r.level != 0);
        if (f->levelLabel) {
            EXPECT_EQ(textOf(f->levelLabel), std::to_string(r.level));
        }
    }
}

// A gem counts as in use from position 0 upwards, because -1 is its "not inlaid" value. For
// weapons, heroes and pets 0 means no place, so they need a position above it. A missing key
// counts as not in use for each kind.
TEST_F(CardFaceTest, InUseByThePositionKeysOfTheKind) {
    struct Row {
        const char* label;
        int kind;
        const char* record;
        int selector;
        bool inUse;
        const char* mark;
    } rows[] = {
        {"gem inlaid at 0", 9, R"({"gem_id": 1, "gem_index": 43205, "gem_pos": 0})", 0, true, "publicEquiped.png"},
        {"gem not inlaid", 9, R"({"gem_id": 1, "gem_index": 43205, "gem_pos": -1})", 0, false, ""},
        {"gem record without a place", 9, R"({"gem_id": 1, "gem_index": 43205})", 0, false, ""},
        {"weapon in no squad", 0, R"({"props_id": 2, "props_index": 40101, "props_pos0": 0, "props_pos5": 0})", 0,
         false, ""},
        {"weapon in squad 5", 0, R"({"props_id": 2, "props_index": 40101, "props_pos5": 3})", 0, true,
         "publicEquiped.png"},
        {"hero in squad 0", 2, R"({"card_id": 3, "card_index": 10101, "card_pos0": 2})", 0, true, "publicSquaded.png"},
        {"hero in squad 0 while fight team 1 is edited", 2, R"({"card_id": 3, "card_index": 10101, "card_pos0": 2})", 1,
         false, ""},
        {"hero in fight team 1", 2, R"({"card_id": 3, "card_index": 10101, "card_pos2": 1})", 1, true,
         "publicSquaded.png"},
        {"hero in fight team 2", 2, R"({"card_id": 3, "card_index": 10101, "card_pos2": 1, "card_pos3": 0})", 2, false,
         ""},
        {"pet called in the current squad", 3, R"({"monster_id": 4, "monster_index": 30001, "monster_pos0": 1})", 0,
         true, "publicCalled.png"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        // Set before the face is made, because the face picks its position keys at creation. View
        // 1 reads card_pos2 and view 2 reads card_pos3, so a hero placed only in card_pos0 is not
        // in use there.
        rec()->fightTeamView = r.selector;
        PageOfCard* f = face(r.kind, 2, json(r.record), 0);
        EXPECT_EQ(f->inUse, r.inUse);
        ASSERT_EQ(f->inUseMark != nullptr, r.inUse);
        if (f->inUseMark) {
            EXPECT_EQ(f->inUseMark->getPictureName(), r.mark);
        }
    }
    // The view lives on the shared record and not on the face, so it is set back when the rows are
    // done.
    rec()->fightTeamView = 0;
}

// Which position keys a face reads depends on three things in order: an active fight team view,
// then the request for the current squad only, and otherwise all six squads.
TEST_F(CardFaceTest, KeysFollowTheSelectorThenTheCurrentSquad) {
    rec()->setCurrentSquad(3);
    // Returns the keys of a weapon face made without a record, since the keys are chosen even when
    // there is nothing to look up.
    auto keys = [](bool current, int petSlot = -1) {
        const auto k = PageOfCard::create(0, 2, Json::Value(), false, 40101, false, 0, -2, false, current, petSlot, 0)
                           ->positionKeys;
        return std::vector<std::string>(k.begin(), k.end());
    };
    EXPECT_EQ(keys(false), (std::vector<std::string>{"props_pos0", "props_pos1", "props_pos2", "props_pos3",
                                                     "props_pos4", "props_pos5"}));
    EXPECT_EQ(keys(true), std::vector<std::string>{"props_pos3"});
    rec()->fightTeamView = 2;
    // Fight team view 2 leads to key 3, which is also the key of the current squad set above.
    EXPECT_EQ(keys(true), std::vector<std::string>{"props_pos3"});
    rec()->fightTeamView = 1;
    // The fight team narrows the choice to a single key even though the current squad was not
    // asked for; otherwise this would be the list of six.
    EXPECT_EQ(keys(false), std::vector<std::string>{"props_pos2"});
    rec()->fightTeamView = 0;
    // Pets follow another rule: a slot of 0 or more names the key directly, and -1 stands for the
    // current squad. The current-squad flag is false here, and still only one key comes back.
    auto petKeys = [](int slot) {
        const auto k =
            PageOfCard::create(3, 2, Json::Value(), false, 30001, false, 0, -2, false, false, slot, 0)->positionKeys;
        return std::vector<std::string>(k.begin(), k.end());
    };
    EXPECT_EQ(petKeys(-1), std::vector<std::string>{"monster_pos3"});
    EXPECT_EQ(petKeys(1), std::vector<std::string>{"monster_pos1"});
}

// A record read among members whose names sit next to the keys a face reads (one letter
// short, one longer, sorting just before or after) reads as the lean record: none of those
// neighbours is taken for a key, and no key is missed among them.
TEST_F(CardFaceTest, ValuesReadAmongNeighbouringKeys) {
    // Takes the record by value and fills the copy with near misses. From card_pos0 it derives
    // card_pos0_, card_pos00 and card_pos, then adds a fixed set of further names.
    auto crowded = [](Json::Value record) {
        std::vector<std::string> near;
        for (const std::string& name : record.getMemberNames()) {
            for (const std::string& n : {name + "_", name + "0", name.substr(0, name.size() - 1)}) near.push_back(n);
        }
        for (const char* n : {"a", "zz", "card_", "card_pos", "card_pos00", "props_pos00", "monster_pos00", "gem_pos0",
                              "starStep0", "starSte", "card_style0", "card_styl"})
            near.push_back(n);
        for (const std::string& n : near) {
            // Existing members are left alone. The filler is 7, a value no row expects as level,
            // step or group, so a neighbour taken for a key would show up in the checks. It would
            // also count as a position in use.
            if (!record.isMember(n)) record[n] = 7;
        }
        return record;
    };
    struct Row {
        const char* label;
        int kind;
        const char* record;
        // A hero without card_style reads as group 0, whereas weapons, gems and pets have
        // kNoGroup.
        int level, step, group;
        bool inUse;
    } rows[] = {
        {"hero in squad 0", 2,
         R"({"card_id": 3, "card_index": 10101, "card_level": 4, "card_pos0": 2, "card_style": 2, "starStep": 1})", 4,
         1, 2, true},
        {"hero out of every squad", 2,
         R"({"card_id": 3, "card_index": 10101, "card_level": 9, "card_pos0": 0, "card_pos5": 0})", 9, 0, 0, false},
        {"hero in squad 5 only", 2, R"({"card_id": 3, "card_index": 10101, "card_pos5": 1, "starStep": 2})", 1, 2, 0,
         true},
        {"weapon in squad 2", 0, R"({"props_id": 2, "props_index": 40101, "props_level": 6, "props_pos2": 1})", 6, 0,
         PageOfCard::kNoGroup, true},
        {"gem inlaid at 0", 9, R"({"gem_id": 1, "gem_index": 43205, "gem_level": 3, "gem_pos": 0})", 3, 0,
         PageOfCard::kNoGroup, true},
        {"gem not inlaid", 9, R"({"gem_id": 1, "gem_index": 43205, "gem_pos": -1})", 1, 0, PageOfCard::kNoGroup, false},
        {"pet called", 3, R"({"monster_id": 4, "monster_index": 30001, "monster_level": 2, "monster_pos0": 1})", 2, 0,
         PageOfCard::kNoGroup, true},
    };
    for (const Row& r : rows) {
        // Each row runs twice against the same expected values, first lean and then crowded, so a
        // failure in the second run alone points to the key lookup.
        for (bool crowd : {false, true}) {
            SCOPED_TRACE(std::string(r.label) + (crowd ? ", among neighbours" : ", lean"));
            const Json::Value record = crowd ? crowded(json(r.record)) : json(r.record);
            PageOfCard* f = face(r.kind, 2, record, 0);
            // The expected ids are looked up by the face's own key names, since those names differ
            // from kind to kind.
            EXPECT_EQ(f->shownUniqueId, kt::json::intAt(record, f->idKey));
            EXPECT_EQ(f->shownTypeId, kt::json::intAt(record, f->typeKey));
            EXPECT_EQ(f->shownLevel, r.level);
            EXPECT_EQ(f->starStep, r.step);
            EXPECT_EQ(f->shownGroup, r.group);
            EXPECT_EQ(f->inUse, r.inUse);
        }
    }
}

// What a face shows, part by part: kind, picture or text, place, scale, order and whether
// it shows.
std::vector<std::string> shown(const engine::Node* n, const std::string& at = "") {
    // Builds one line per node, with the node itself first and its children after it in drawing
    // order, each level indented by two more spaces. Two faces compare equal only if their trees
    // have the same shape and order.
    std::vector<std::string> out;
    std::string line = at + n->typeName();
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(n)) line += " " + sprite->getPictureName();
    // Numbers are written with six decimals, so positions and scales must agree to that precision
    // and not merely be close.
    line += " '" + textOf(n) + "' " + std::to_string(n->getPositionX()) + "," + std::to_string(n->getPositionY()) +
            " x" + std::to_string(n->getScale()) + " z" + std::to_string(n->getZOrder()) +
            (n->isVisible() ? "" : " hidden");
    out.push_back(line);
    for (const engine::Node* c : n->getChildren()) {
        for (std::string& l : shown(c, at + "  ")) out.push_back(std::move(l));
    }
    return out;
}

// A hero face given the values read with its record (as a list of draws keeps them) shows
// what a face reading the record shows, lean or whole, whichever squads the face reads.
TEST_F(CardFaceTest, GivenValuesShowAsTheRecordTheyWereReadFrom) {
    // Fills a lean record out with members a face might meet in a full one. Those already there
    // keep their values, so lean and whole records must look the same on screen.
    auto whole = [](Json::Value record) {
        for (const char* k : {"activate_atk", "activeSkills", "card_atk_plus", "card_exp", "card_magic", "card_type",
                              "skill0", "snake_atk", "toughExp", "trans_def", "zz"})
            if (!record.isMember(k)) record[k] = 0;
        return record;
    };
    // Between them the records cover level 0, a missing level, a type with a redirected picture, a
    // card id of 0 with renewals, and positions in different squads.
    const char* records[] = {
        R"({"card_id": 8, "card_index": 10101, "card_level": 0, "card_style": 12, "renewal_times": 3})",
        R"({"card_id": 9, "card_index": 10108, "card_level": 9, "card_style": -1, "starStep": 2, "card_pos0": 2})",
        R"({"card_id": 10, "card_index": 10101, "card_pos3": 1, "card_pos2": 0, "starStep": 1, "card_style": 0})",
        R"({"card_id": 11, "card_index": 10106, "card_pos2": 1, "renewal_times": 1})",
        R"({"card_id": 0, "card_index": 10101, "renewal_times": 2, "card_pos5": 4})",
    };
    struct View {
        const char* label;
        int selector;
        bool currentSquad;
    } views[] = {
        {"every squad", 0, false}, {"current squad 3", 0, true}, {"fight team 1", 1, false}, {"fight team 2", 2, true}};
    // The current squad is 3, so the third record, with card_pos3 at 1, is in use in the views
    // that read that key.
    rec()->setCurrentSquad(3);
    for (const View& view : views) {
        rec()->fightTeamView = view.selector;
        for (const char* text : records) {
            for (bool isWhole : {false, true}) {
                const Json::Value record = isWhole ? whole(json(text)) : json(text);
                SCOPED_TRACE(std::string(view.label) + (isWhole ? ", whole " : ", lean ") + text);
                // The owner holds a copy, and the values are read from an equal record. The pair
                // handed to createSharing must match, because the face shows the values and gives
                // back the record.
                const auto owner = std::make_shared<const Json::Value>(record);
                const PageOfCard::RecordValues values = PageOfCard::readHeroRecord(record);
                // Only the head and small sizes are compared here.
                for (int size : {1, 2}) {
                    PageOfCard* read = PageOfCard::create(2, size, record, true, 0, true, 0, PageOfCard::kNoGroup, true,
                                                          view.currentSquad, -1, 0);
                    // Takes no kind or type id: the values already say which hero it is.
                    PageOfCard* given = PageOfCard::createSharing(owner, values, size, true, true, PageOfCard::kNoGroup,
                                                                  true, view.currentSquad);
                    ASSERT_NE(given, nullptr);
                    EXPECT_EQ(shown(given), shown(read)) << "size " << size;
                    EXPECT_EQ(given->inUse, read->inUse) << "size " << size;
                    // The face still gives back the whole record, including the members that the
                    // read values leave out.
                    EXPECT_EQ(given->get_cardValue(), record);
                }
            }
        }
    }
    rec()->fightTeamView = 0;
}

// ---- head and small card ----------------------------------------------------------------------

TEST_F(CardFaceTest, HeadLaysItsPartsAroundTheFrame) {
    // Frame 56 x 56 at (0, 0); star 10 x 10; four stars.
    PageOfCard* f = face(2, 1, json(R"({"card_id": 8, "card_index": 10101, "card_level": 12, "starStep": 3})"), 0);
    // The frame is drawn at 0.8 of its size, yet the offsets checked below are worked out from the
    // full 56 x 56.
    EXPECT_FLOAT_EQ(f->frame->getScale(), 0.8f);
    ASSERT_NE(f->selectionFrame, nullptr);
    EXPECT_EQ(f->selectionFrame->getPictureName(), "squadRectNormal.png");
    // The selection frame is made together with the head but starts hidden, so selecting only has
    // to make it visible.
    EXPECT_FALSE(f->selectionFrame->isVisible());
    ASSERT_NE(f->starLayer, nullptr);
    const auto& stars = f->starLayer->getChildren();
    ASSERT_EQ(stars.size(), 5u);  // four stars and the star-step badge
    // x = -0.35 * 4 * 10 + 7 i + 3.5, y = -0.4 * 56 + 10.
    EXPECT_TRUE(near(stars[0]->getPosition(), engine::Vec2(-10.5f, -12.4f)));
    // For the fourth star x = -14 + 21 + 3.5 = 10.5, so the row is centred on the head.
    EXPECT_TRUE(near(stars[3]->getPosition(), engine::Vec2(10.5f, -12.4f)));
    // The badge is added to the star layer after the stars, and its picture number is the star
    // step. Code that counts stars through this layer's children has to allow for it.
    EXPECT_EQ(static_cast<engine::Sprite*>(stars[4])->getPictureName(), "kp_3.png");
    EXPECT_TRUE(near(stars[4]->getPosition(), engine::Vec2(5.5f, 7.6f)));
    ASSERT_NE(f->levelLabel, nullptr);
    EXPECT_EQ(textOf(f->levelLabel), "12");
    // The label sits up and to the right of the middle, at (17.36, 17.92).
    EXPECT_TRUE(near(f->levelLabel->getPosition(), engine::Vec2(0.31f * 56, 0.32f * 56)));
}

TEST_F(CardFaceTest, SmallHeroShowsRenewalsLevelAndGroup) {
    PageOfCard* f = face(2, 2, json(R"({"card_id": 8, "card_index": 10101, "card_style": 12, "renewal_times": 3})"), 0);
    // Frame 64 x 74; icon 8 x 12: x = 32 - 4, y = 37 - 5 - 7.68 i.
    ASSERT_EQ(f->renewalIcons.size(), 3u);
    // The icons run downwards from the upper right corner, at y = 32, 24.32 and 16.64.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(near(f->renewalIcons[i]->getPosition(), engine::Vec2(28, 32 - 7.68f * i))) << i;
        EXPECT_EQ(f->renewalIcons[i]->getZOrder(), 120);
        EXPECT_FLOAT_EQ(f->renewalIcons[i]->getScale(), 0.8f);
    }
    // Their z-order of 120 makes them the last children, whatever order the parts are created in.
    EXPECT_EQ(f->getChildren().back(), f->renewalIcons.back());  // above every other part
    EXPECT_FLOAT_EQ(f->picture->getScale(), 0.7f);
    ASSERT_NE(f->levelIcon, nullptr);
    // Icon and label share the height 0.45 x 70 = 31.5, with the label 12 to the right of the
    // icon.
    EXPECT_TRUE(near(f->levelIcon->getPosition(), engine::Vec2(-30, 0.45f * 70)));
    EXPECT_TRUE(near(f->levelLabel->getPosition(), engine::Vec2(-18, 0.45f * 70)));
    ASSERT_NE(f->groupBadge, nullptr);
    // Style 12 shows the same picture as style 2 and adds the backdrop behind it.
    EXPECT_EQ(f->groupBadge->getPictureName(), "kt_shui.png");
    ASSERT_NE(f->groupBackdrop, nullptr);
    EXPECT_EQ(f->groupBackdrop->getPosition(), f->groupBadge->getPosition());

    // A record without an id shows no renewals; a huge count stops at the icon limit.
    EXPECT_TRUE(
        face(2, 2, json(R"({"card_id": 0, "card_index": 10101, "renewal_times": 3})"), 0)->renewalIcons.empty());
    EXPECT_EQ(
        face(2, 2, json(R"({"card_id": 1, "card_index": 10101, "renewal_times": 2147483647})"), 0)->renewalIcons.size(),
        static_cast<size_t>(PageOfCard::kMostIcons));
}

TEST_F(CardFaceTest, GroupBadgesOfTheSmallCard) {
    struct Row {
        int group;
        const char* badge;  // "" for the "??" label
        bool backdrop;
    } rows[] = {{2, "kt_shui.png", false},
                {14, "kt_feng.png", true},
                {-1, "kt_quan.png", false},
                {-100, "kt_wu.png", false},
                {7, "", false},
                {PageOfCard::kNoGroup, nullptr, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.group);
        PageOfCard* f = face(2, 2, Json::Value(), 10101, 0, 0, r.group);
        if (!r.badge) {
            EXPECT_EQ(f->groupBadge, nullptr);
            EXPECT_EQ(findByText(f, "??"), nullptr);
            continue;
        }
        EXPECT_EQ(f->groupBackdrop != nullptr, r.backdrop);
        if (*r.badge) {
            ASSERT_NE(f->groupBadge, nullptr);
            EXPECT_EQ(f->groupBadge->getPictureName(), r.badge);
        } else {
            EXPECT_EQ(f->groupBadge, nullptr);
            EXPECT_NE(findByText(f, "??"), nullptr);
        }
    }
}

// A face made from the player's own entry gives that entry as the record holds it now, and
// null once it is gone; one made from any other record (a copy of an entry, another player's
// card) gives what it was given, whatever becomes of the record or of the value passed.
TEST_F(CardFaceTest, RecordGivenBackByWhereItCameFrom) {
    // Each row names the list and key where the entry is stored and one field to change, so the
    // same steps run for items, weapons, heroes and gems.
    struct Row {
        const char* label;
        int kind;
        const char* list;
        const char* key;
        const char* entry;
        const char* field;
    } rows[] = {
        {"item", 4, "propsListJson", "77", R"({"props_id": 77, "props_index": 47125, "props_count": 6})",
         "props_count"},
        {"weapon", 0, "propsListJson", "78", R"({"props_id": 78, "props_index": 40101, "props_level": 3})",
         "props_level"},
        {"hero", 2, "cardListJson", "501", R"({"card_id": 501, "card_index": 10101, "card_level": 4})", "card_level"},
        {"gem", 9, "gemListJson", "9001", R"({"gem_id": 9001, "gem_index": 43205, "gem_pos": -1})", "gem_pos"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        doc()[r.list][r.key] = json(r.entry);
        const int id = std::stoi(r.key);
        // The stored entry is handed over directly, with no copy in between. This is what lets the
        // face give back later changes.
        PageOfCard* own = face(r.kind, 2, rec()->getCardJson(r.kind, id), 0);
        PageOfCard* copied = nullptr;
        {
            // The copy dies at the end of this block, before the face is asked for its record. The
            // face must therefore keep its own value and not refer to the one it was given.
            const Json::Value copy = rec()->getCardJson(r.kind, id);
            copied = face(r.kind, 2, copy, 0);
        }
        PageOfCard* other = face(r.kind, 2, json(r.entry), 0);
        EXPECT_EQ(own->get_cardValue(), json(r.entry));

        // The change comes after all three faces were made. Only the first one, made from the live
        // entry, gives back 11.
        doc()[r.list][r.key][r.field] = 11;
        EXPECT_EQ(own->get_cardValue()[r.field].asInt(), 11);
        EXPECT_EQ(copied->get_cardValue(), json(r.entry));
        EXPECT_EQ(other->get_cardValue(), json(r.entry));

        // Once the entry is gone its face gives null, but the id it showed at creation remains.
        // Code that still needs to know which card it was can use shownUniqueId.
        doc()[r.list].removeMember(r.key);
        EXPECT_TRUE(own->get_cardValue().isNull());
        EXPECT_EQ(copied->get_cardValue(), json(r.entry));
        EXPECT_EQ(own->shownUniqueId, id);
    }
}

// A face over a shared record shows what a face over a copy of it shows, keeps the record
// alive once its owner lets it go, and gives it back; a kind that takes no record lets it go.
TEST_F(CardFaceTest, SharedRecordShowsAsACopyAndOutlivesItsOwner) {
    struct Row {
        const char* label;
        int kind;
        int size;
        const char* record;
    } rows[] = {
        {"small hero", 2, 2,
         R"({"card_id": 501, "card_index": 10101, "card_level": 4, "starStep": 1, "card_pos0": 2})"},
        {"head item", 4, 1, R"({"props_id": 77, "props_index": 47125, "props_count": 6, "props_level": 2})"},
        {"big weapon", 0, 0, R"({"props_id": 78, "props_index": 40101, "props_level": 3})"},
        {"small gem", 9, 2, R"({"gem_id": 9001, "gem_index": 43205, "gem_pos": 0})"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        auto owner = std::make_shared<const Json::Value>(json(r.record));
        // A weak pointer watches the record without keeping it alive, so it tells whether the face
        // holds a reference.
        const std::weak_ptr<const Json::Value> seen = owner;
        PageOfCard* shared = PageOfCard::createSharing(owner, r.kind, r.size, true, 0, true, 0, PageOfCard::kNoGroup,
                                                       true, false, -1, 0);
        // From here the face has to keep the record alive by itself. If it had stored only a plain
        // pointer, the reads below would touch freed memory.
        owner.reset();
        ASSERT_NE(shared, nullptr);
        // The same record passed by reference is the yardstick: the shared face must agree with it
        // on ids, level, name, use, stars, picture and number of parts.
        PageOfCard* copied = face(r.kind, r.size, json(r.record), 0);
        EXPECT_FALSE(seen.expired());
        EXPECT_EQ(shared->get_cardValue(), json(r.record));
        EXPECT_EQ(shared->shownTypeId, copied->shownTypeId);
        EXPECT_EQ(shared->shownUniqueId, copied->shownUniqueId);
        EXPECT_EQ(shared->shownLevel, copied->shownLevel);
        EXPECT_EQ(shared->shownName, copied->shownName);
        EXPECT_EQ(shared->inUse, copied->inUse);
        EXPECT_EQ(shared->starCount, copied->starCount);
        EXPECT_EQ(shared->starStep, copied->starStep);
        EXPECT_EQ(shared->picture->getPictureName(), copied->picture->getPictureName());
        EXPECT_EQ(shared->getChildrenCount(), copied->getChildrenCount());
    }
    // Kind 8 takes no record, so the face must not hold on to the one it is offered. Letting go of
    // the last owner here frees it at once, and the face gives back null.
    auto piece = std::make_shared<const Json::Value>(json(R"({"monster_id": 3})"));
    const std::weak_ptr<const Json::Value> seen = piece;
    PageOfCard* f =
        PageOfCard::createSharing(piece, 8, 2, false, 30001, false, 2, PageOfCard::kNoGroup, false, false, -1, 0);
    piece.reset();
    EXPECT_TRUE(seen.expired());
    EXPECT_TRUE(f->get_cardValue().isNull());
}

TEST_F(CardFaceTest, CountBadgesShowTheCount) {
    // The face below is made by type id alone, so its count of 6 comes from the player's own entry
    // with that index.
    doc()["propsListJson"]["77"] = json(R"({"props_id": 77, "props_index": 47125, "props_count": 6})");
    PageOfCard* item = face(4, 2, Json::Value(), 47125);
    ASSERT_NE(item->countLabel, nullptr);
    EXPECT_EQ(textOf(item->countLabel), "6");

    PageOfCard* hero = face(2, 1, Json::Value(), 10101);
    // A hero has no count badge of its own accord; showCardCount creates it. A count of 0 is still
    // written out and does not hide the badge.
    EXPECT_EQ(hero->countBadge, nullptr);
    hero->showCardCount(0);
    ASSERT_NE(hero->countLabel, nullptr);
    EXPECT_EQ(textOf(hero->countLabel), "0");
    EXPECT_EQ(hero->countBadge->getZOrder(), 1);
    // 28 - 9.6 on both axes from the frame's middle.
    EXPECT_TRUE(near(hero->countBadge->getPosition(), engine::Vec2(18.4f, 18.4f)));
}

// The extra value is a position in the list of words counted from 0, so 1 gives "Two". Stars and
// level are not created for a piece.
TEST_F(CardFaceTest, PetPieceShowsItsWordAndNothingElse) {
    PageOfCard* piece = face(8, 1, Json::Value(), 30001, 1);
    ASSERT_NE(piece->wordLabel, nullptr);
    EXPECT_EQ(textOf(piece->wordLabel), "Two");
    EXPECT_EQ(piece->wordLabel->getColor(), engine::Color3B(255, 127, 0));
    EXPECT_EQ(piece->starLayer, nullptr);
    EXPECT_EQ(piece->levelLabel, nullptr);
    // A piece number past the list shows an empty word.
    EXPECT_EQ(textOf(face(8, 1, Json::Value(), 30001, 99)->wordLabel), "");
}

// The placeholder depends on the kind, and kind 9 has none. In that case the question mark and the
// unlock frame are the only pictures.
TEST_F(CardFaceTest, EmptySlotShowsItsPlaceholder) {
    struct Row {
        int kind;
        const char* placeholder;
    } rows[] = {
        {0, "emptyWeapon.png"}, {1, "emptyArmor.png"}, {2, "emptyHead.png"}, {33, "emptyCowry.png"}, {9, nullptr}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        PageOfCard* f = PageOfCard::createEmptyCard(r.kind);
        ASSERT_NE(f, nullptr);
        // There is no background to take a size from, so an empty slot has a fixed size of 50 x
        // 50.
        EXPECT_EQ(f->background, nullptr);
        EXPECT_EQ(f->getContentSize(), engine::Size(50, 50));
        std::vector<std::string> names = pictureNames(f);
        std::vector<std::string> expected;
        if (r.placeholder) expected.push_back(r.placeholder);
        // The expected list is in drawing order: the placeholder at the back, then the question
        // mark, then the frame.
        expected.push_back("squadQueMark.png");
        expected.push_back("squadUnlockRect.png");
        EXPECT_EQ(names, expected);
    }
    EXPECT_FLOAT_EQ(PageOfCard::createEmptyCard(2)->picture->getScale(), 0.8205128f);
}

TEST_F(CardFaceTest, ReviveEffectPlaysOnceAndGoes) {
    PageOfCard* f = face(2, 2, Json::Value(), 10101);
    // The face has to be in the scene for stepSeconds to move its effect forward.
    scene()->addChild(f);
    f->openCardEffect();
    BoFlash* first = f->reviveEffect;
    ASSERT_NE(first, nullptr);
    // A second call while the first effect is still playing must leave a single flash on the face.
    // The test does not fix which of the two it is.
    f->openCardEffect();
    EXPECT_EQ(findAll<BoFlash>(f).size(), 1u);
    EXPECT_NE(f->reviveEffect, nullptr);
    EXPECT_EQ(f->reviveEffect->getZOrder(), 2);
    stepSeconds(0.7);
    // The field is cleared when the effect ends, so it does not point at a removed node, and the
    // flash is gone from the children too.
    EXPECT_EQ(f->reviveEffect, nullptr);
    EXPECT_TRUE(findAll<BoFlash>(f).empty());
}

TEST_F(CardFaceTest, ColourSetOnTheFaceTintsItsParts) {
    PageOfCard* f = face(4, 2, Json::Value(), 47125);
    f->setColor(engine::Color3B(110, 110, 110));
    // Read through the displayed colour, because the tint is passed down from the face to its
    // parts.
    EXPECT_EQ(f->picture->getDisplayedColor(), engine::Color3B(110, 110, 110));
    EXPECT_EQ(f->frame->getDisplayedColor(), engine::Color3B(110, 110, 110));
}

// ---- faces made in one go ---------------------------------------------------------------------

// Faces made while their pictures are shared are the faces made one by one, node by node,
// whichever pictures they show (one no file or size holds among them) and however often each
// picture comes.
TEST_F(CardFaceTest, FacesMadeInOneGoAreTheFacesMadeOneByOne) {
    struct Made {
        const char* label;
        // A function and not a finished card, since each case is built once on its own and twice
        // more while pictures are shared.
        std::function<PageOfCard*()> make;
    };
    const Made faces[] = {
        {"small hero with its level, group and renewals",
         [] {
             return face(2, 2, json(R"({"card_id": 8, "card_index": 10101, "card_level": 12, "card_style": 12,
                                  "starStep": 3, "renewal_times": 2, "card_pos0": 1})"),
                         0);
         }},
        {"small hero by id", [] { return face(2, 2, Json::Value(), 10106); }},
        {"small hero at a star step no picture holds",
         [] { return face(2, 2, json(R"({"card_id": 9, "card_index": 10101, "starStep": 7})"), 0); }},
        {"head of a hero",
         [] { return face(2, 1, json(R"({"card_id": 8, "card_index": 10101, "card_level": 12, "starStep": 3})"), 0); }},
        {"big hero", [] { return face(2, 0, Json::Value(), 10101); }},
        {"small item with its count", [] { return face(4, 2, Json::Value(), 47125); }},
        {"pet piece", [] { return face(8, 2, Json::Value(), 80101, 2); }},
        {"empty slot", [] { return PageOfCard::createEmptyCard(2); }},
    };
    // The reference dumps are taken before any sharing begins, so they describe faces made on
    // their own.
    std::vector<std::string> alone;
    for (const Made& m : faces) {
        PageOfCard* f = m.make();
        ASSERT_NE(f, nullptr) << m.label;
        alone.push_back(f->dump(99));
    }
    {
        // Sharing lasts as long as such an object lives. Two are alive at once here, to show that
        // opening a second scope inside the first changes nothing in the result.
        const PageOfCard::SharedPictures pictures;
        const PageOfCard::SharedPictures nested;
        // In the first round a face may be the first to ask for a picture; in the second those
        // pictures have already been asked for. Both must give the same tree.
        for (int round = 0; round < 2; ++round) {
            for (size_t i = 0; i < std::size(faces); ++i) {
                SCOPED_TRACE(std::string(faces[i].label) + (round ? ", again" : ""));
                EXPECT_EQ(faces[i].make()->dump(99), alone[i]);
            }
        }
    }
    // Made after both scopes have ended, to show that sharing leaves nothing behind that alters
    // later faces.
    EXPECT_EQ(faces[0].make()->dump(99), alone[0]) << "and after";
}

}  // namespace
}  // namespace kt::test
