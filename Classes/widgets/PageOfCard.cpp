/*
 * Builds the face of a hero, pet, gem, piece of equipment or other thing from stacked sprites:
 * background, picture and frame, with stars, labels and badges on top. The making functions that
 * take a record or type id lead to initPageOfCard, which picks the record keys for the kind, reads
 * the values, settles how the record is kept, chooses the picture names and adds the parts. Those
 * steps depend on members the earlier ones filled, so their order matters. The record is then
 * reread from the player's data, shared with the caller or copied, and get_cardValue hides which.
 * While a SharedPictures object lives, faces made on its thread reuse its textures.
 */
#include "Classes/widgets/PageOfCard.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/PageOfCardParts.h"
#include "engine/Actions.h"
#include "engine/TextureCache.h"
#include "framework/TMUtils.h"
#include "framework/platform/TMResource.h"

using kt::json::has;
using kt::json::intAt;
using kt::json::member;
using kt::json::textToInt;
using kt::json::toInt;

namespace kt::card {

engine::LabelTTF* stroke(const std::string& text, float size, const engine::Color3B& colour) {
    return BoFont::createStroke(text.c_str(), kFont, size, colour, 1.f, engine::Color3B::black());
}

// File pictures go through the shared list, whereas fromFrame needs the sheet holding the frame to
// be loaded already.
engine::Sprite* fromFile(const std::string& name) { return PageOfCard::SharedPictures::sprite(name); }
engine::Sprite* fromFrame(const std::string& name) { return engine::Sprite::createWithSpriteFrameName(name); }

// These kinds share the "props_" record keys and the item table, so a kind added here changes its
// keys, static record and big frame together.
bool isEquipmentKind(int kind) { return kind == 0 || kind == 1 || kind == 4 || kind == 33 || kind == 100; }
// Differs from the equipment list by taking heroes (2) and leaving out kind 4.
bool showsStarStep(int kind) { return kind == 0 || kind == 1 || kind == 2 || kind == 33 || kind == 100; }

}  // namespace kt::card

using namespace kt::card;

namespace {

// The six squads' keys of one stem, spelled once: a page makes hundreds of faces.
struct SlotKeyTable {
    std::string stem;
    std::vector<std::string> all;
    std::vector<std::string> one[6];
    // For "card_pos", all holds card_pos0 to card_pos5 and one[2] holds just card_pos2. Index and
    // squad number agree, which lets bit i of a mask stand for squad i.
    explicit SlotKeyTable(const char* prefix) : stem(prefix) {
        for (int g = 0; g < 6; ++g) {
            all.push_back(stem + std::to_string(g));
            one[g] = {all.back()};
        }
    }
    // A squad outside the six spells its key into `spare`.
    std::span<const std::string> of(int squad, std::vector<std::string>& spare) const {
        if (squad >= 0 && squad < 6) return one[squad];
        spare = {stem + std::to_string(squad)};
        return spare;
    }
};

const SlotKeyTable& pieceSlots() {
    // Static because the faces' positionKeys point into it for as long as they live.
    static const SlotKeyTable keys("props_pos");
    return keys;
}
const SlotKeyTable& cardSlots() {
    static const SlotKeyTable keys("card_pos");
    return keys;
}
const SlotKeyTable& petSlots() {
    static const SlotKeyTable keys("monster_pos");
    return keys;
}

// The equipment keys "props_pos%i" and the card keys "card_pos%i", and the squads they stand
// for a bit each (none for a squad outside the six).
std::span<const std::string> slotKeys(const SlotKeyTable& keys, bool useCurrentSquad, std::vector<std::string>& spare,
                                      unsigned& squads) {
    // The fight team view outranks useCurrentSquad: with fightTeamView 1 the squad is 2, the mask
    // 1 << 2 = 4 and the only key "props_pos2" or "card_pos2". With no squad chosen, a place in
    // any of the six counts and the mask is 0x3f.
    const ReturnBaseData* record = ReturnBaseData::instance();
    int squad = -1;
    if (record->fightTeamView == 1) squad = 2;
    else if (record->fightTeamView == 2) squad = 3;
    else if (useCurrentSquad) squad = record->getCurrentSquad();
    if (squad == -1) {
        squads = 0x3f;
        return keys.all;
    }
    squads = squad >= 0 && squad < 6 ? 1u << squad : 0u;
    return keys.of(squad, spare);
}

// Two member names in the order an object keeps them: byte by byte, a prefix first (<0, 0,
// >0). Written out, since the names a face compares differ within their first bytes.
int order(std::string_view a, std::string_view b) {
    // "card_id" against "card_index" is settled at 'd' < 'n' and gives -1; "card" against
    // "card_id" runs out first and also gives -1. Bytes are compared unsigned, since plain char
    // may be signed and would put bytes above 127 first.
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// Boxes and their shards share one picture.
int sharedBoxPicture(int id) { return (id == 47099 || id == 47141 || (id >= 47116 && id <= 47124)) ? 47116 : id; }

// A face that loses its revive effect by itself: run on the actor when its movement ends.
class ReviveOver : public engine::ActionInstant {
public:
    static ReviveOver* create() {
        auto* a = new ReviveOver();
        a->autorelease();
        return a;
    }
    ReviveOver* clone() const override { return create(); }
    void update(float) override {
        if (!target_) return;
        // The action runs on the effect, whose parent is the face. The call stays last because it
        // removes the very node this action runs on.
        if (auto* face = dynamic_cast<PageOfCard*>(target_->getParent())) face->closeCardEffect();
    }
};

// The record is the player's own entry of that kind itself, not a copy of one nor another
// player's: the face can read it again from the record when asked.
bool isOwnEntry(int kind, const Json::Value& record, int id) {
    const bool keyedList = kind == 0 || kind == 1 || kind == 2 || kind == 4 || kind == 9 || kind == 33;
    if (!keyedList) return false;
    // Addresses are compared, not contents, so an equal copy fails. Kinds outside the list, such
    // as pets (3), never count as own entries and their records are shared or copied.
    return &ReturnBaseData::instance()->getCardJson(kind, id) == &record;
}

// The keys of a kind a face reads from its record.
struct RecordKeys {
    std::string_view id, type, level;
    std::span<const std::string> positions;
    bool hero = false;
    int threshold = 0;  // a position above it is placed
};

// The values under the keys; bit i of placedSquads is positions[i] above the threshold.
PageOfCard::RecordValues readWith(const RecordKeys& keys, const Json::Value& record) {
    PageOfCard::RecordValues v;
    // Anything but an object leaves the default values, with no squad bit set.
    if (!record.isObject()) return v;
    const auto stop = record.end();
    if (record.size() <= PageOfCard::kLeanMembers) {
        // A lean record's few members each matched against the keys, no look-up per key.
        for (auto it = record.begin(); it != stop; ++it) {
            const char* end = nullptr;
            const char* begin = it.memberName(&end);
            const std::string_view name(begin, static_cast<size_t>(end - begin));
            if (!keys.id.empty() && name == keys.id) {
                v.id = toInt(*it);
            } else if (!keys.type.empty() && name == keys.type) {
                v.type = toInt(*it);
            } else if (!keys.level.empty() && name == keys.level) {
                v.level = toInt(*it);
            } else if (name == "starStep") {
                v.starStep = toInt(*it);
            } else if (name == "card_style") {
                v.style = toInt(*it);
            } else if (keys.hero && name == "renewal_times") {
                v.renewals = toInt(*it);
            } else {
                for (size_t i = 0; i < keys.positions.size(); ++i) {
                    // For heroes and equipment the threshold is 0, so position 0 means not placed;
                    // for gems it is -1, so 0 already counts. A hero at position 3 in squad 2 sets
                    // bit 2, value 4.
                    if (name == keys.positions[i] && toInt(*it) > keys.threshold) v.placedSquads |= 1u << i;
                }
            }
        }
        return v;
    }
    // A whole record (a card as the player record keeps it has dozens of members): the keys
    // wanted, in the order an object keeps its members (byte order, a prefix first), met in
    // one walk that stops past the last, rather than each member matched against every key.
    // Every kind's keys come in this order as written: "card_style" (before any other kind's
    // stem, after the hero's position keys), then id, type, level, the position keys, a
    // hero's "card_style" and "renewal_times", "starStep".
    struct Want {
        std::string_view key;
        int* value;  // null for a position key
        unsigned bit;
    };
    // Room for the six single keys (style, id, type, level, renewals, star step) and six position
    // keys. A further key needs a larger array, or want would leave it out silently.
    Want wants[6 + 6];
    size_t n = 0;
    auto want = [&](std::string_view key, int* value, unsigned bit = 0) {
        // A kind without keys passes empty ones. They are skipped, as an empty key sorts before
        // "card_style" and would break the rising order the walk relies on.
        if (!key.empty() && n < std::size(wants)) wants[n++] = {key, value, bit};
    };
    if (!keys.hero) want("card_style", &v.style);
    want(keys.id, &v.id);
    want(keys.type, &v.type);
    want(keys.level, &v.level);
    for (size_t i = 0; i < keys.positions.size(); ++i) want(keys.positions[i], nullptr, 1u << i);
    if (keys.hero) {
        want("card_style", &v.style);
        want("renewal_times", &v.renewals);
    }
    want("starStep", &v.starStep);
    // The walk never turns back, so a key out of order would be missed without any sign in builds
    // where assert is off.
    assert(std::is_sorted(wants, wants + n, [](const Want& x, const Want& y) { return order(x.key, y.key) < 0; }));
    size_t next = 0;
    for (auto it = record.begin(); next < n && it != stop; ++it) {
        const char* end = nullptr;
        const char* begin = it.memberName(&end);
        const std::string_view name(begin, static_cast<size_t>(end - begin));
        // Negative means the wanted key is absent and is passed over; positive means the member is
        // not wanted. Wanting card_id, card_index, card_level from members card_atk, card_id,
        // card_level: card_atk is skipped, card_id matches, then card_index is passed over and
        // card_level matches. When the keys run out, c stays negative, so wants[n] is not read.
        int c = order(wants[next].key, name);
        while (c < 0 && ++next < n) c = order(wants[next].key, name);
        if (c != 0) continue;
        const int value = toInt(*it);
        if (wants[next].value) *wants[next].value = value;
        else if (value > keys.threshold) v.placedSquads |= wants[next].bit;
        ++next;
    }
    return v;
}

}  // namespace

// ---- shared pictures -------------------------------------------------------------------------

namespace {
// One pointer per thread, so faces made on another thread do not touch this list.
thread_local PageOfCard::SharedPictures* gSharedPictures = nullptr;
}  // namespace

PageOfCard::SharedPictures::SharedPictures() {
    // A nested object registers nothing, and sprites keep using the list of the outer one.
    if (gSharedPictures) return;
    gSharedPictures = this;
    outermost_ = true;
}

PageOfCard::SharedPictures::~SharedPictures() {
    // Only the object that registered clears the pointer; otherwise the end of a nested one would
    // stop the sharing for the rest of the outer one's life.
    if (outermost_) gSharedPictures = nullptr;
}

// With no SharedPictures alive, this is a plain Sprite::create. Otherwise the first request for a
// name asks the texture cache and later ones find it in the list by a linear search, which suits
// the few names faces use.
engine::Sprite* PageOfCard::SharedPictures::sprite(const std::string& file) {
    SharedPictures* shared = gSharedPictures;
    if (!shared) return engine::Sprite::create(file);
    engine::Texture2D* texture = nullptr;
    for (const auto& [name, held] : shared->textures_) {
        if (name == file) {
            texture = held.get();
            break;
        }
    }
    if (!texture) {
        texture = engine::TextureCache::shared()->addImage(file);
        // The reference keeps the texture alive until the SharedPictures object goes, even if no
        // sprite shows it in between.
        shared->textures_.emplace_back(file, engine::RefPtr<engine::Texture2D>(texture));
    }
    // A texture first made under another name of the same file would name the sprite so.
    if (texture->getName() != file) return engine::Sprite::create(file);
    return engine::Sprite::createWithTexture(texture);
}

PageOfCard::PageOfCard() = default;

PageOfCard::RecordValues PageOfCard::readHeroRecord(const Json::Value& record) {
    // All six squads are read whatever the current one is, so one result can serve faces for
    // different squads; resolveValues masks out those that do not matter.
    return readWith({"card_id", "card_index", "card_level", cardSlots().all, true, 0}, record);
}

// An own entry is looked up anew, so later changes in the player record show here, while a copy
// stays as it was when the face was made.
Json::Value PageOfCard::get_cardValue() const {
    if (fromOwnEntry) return ReturnBaseData::instance()->getCardJson(kind, shownUniqueId);
    return sharedRecord ? *sharedRecord : cardValue;
}

PageOfCard::~PageOfCard() {
    // Gives back the sheet that buildPicture took. The name is set only there, together with the
    // use, so the two calls stay paired.
    if (!sheetName.empty()) TMResource::shared()->unuseResource(sheetName);
}

PageOfCard* PageOfCard::create(int kind, int size, const Json::Value& record, bool showStars, int typeId,
                               bool showCount, int extra, int group, bool showLevel, bool useCurrentSquad, int petSlot,
                               int petVariant) {
    auto* face = new PageOfCard();
    if (!face->initPageOfCard(kind, size, record, showStars, typeId, showCount, extra, group, showLevel,
                              useCurrentSquad, petSlot, petVariant)) {
        // Deleted directly, which is right only before autorelease; after it the pool would
        // release the face a second time.
        delete face;
        return nullptr;
    }
    face->autorelease();
    return face;
}

PageOfCard* PageOfCard::createSharing(std::shared_ptr<const Json::Value> record, int kind, int size, bool showStars,
                                      int typeId, bool showCount, int extra, int group, bool showLevel,
                                      bool useCurrentSquad, int petSlot, int petVariant) {
    auto* face = new PageOfCard();
    // Stored before the init, which recognises sharing by comparing the address of the given
    // record with this one. A null pointer becomes a null record, so the face is drawn from
    // typeId.
    face->sharedRecord = std::move(record);
    const Json::Value& given = face->sharedRecord ? *face->sharedRecord : kt::json::null();
    if (!face->initPageOfCard(kind, size, given, showStars, typeId, showCount, extra, group, showLevel, useCurrentSquad,
                              petSlot, petVariant)) {
        delete face;
        return nullptr;
    }
    face->autorelease();
    return face;
}

// For heroes only: the kind is fixed at 2. The values must come from this same record, as
// readHeroRecord gives them, because the big and small hero layouts still read the record itself.
PageOfCard* PageOfCard::createSharing(std::shared_ptr<const Json::Value> record, const RecordValues& values, int size,
                                      bool showStars, bool showCount, int group, bool showLevel, bool useCurrentSquad) {
    auto* face = new PageOfCard();
    face->sharedRecord = std::move(record);
    face->givenValues = &values;
    const Json::Value& given = face->sharedRecord ? *face->sharedRecord : kt::json::null();
    const bool made =
        face->initPageOfCard(2, size, given, showStars, 0, showCount, 0, group, showLevel, useCurrentSquad, -1, 0);
    // The pointer leads to the caller's struct, which may be gone after this call, so it is
    // cleared on success and failure alike.
    face->givenValues = nullptr;
    if (!made) {
        delete face;
        return nullptr;
    }
    face->autorelease();
    return face;
}

PageOfCard* PageOfCard::createEmptyCard(int kind) {
    auto* face = new PageOfCard();
    if (!face->initEmptyPageOfCard(kind)) {
        delete face;
        return nullptr;
    }
    face->autorelease();
    return face;
}

bool PageOfCard::initPageOfCard(int kind_, int size, const Json::Value& record, bool showStars, int typeId,
                                bool showCount, int extra, int group, bool showLevel, bool useCurrentSquad, int petSlot,
                                int petVariant) {
    if (!engine::Sprite::init()) return false;
    setCascadeColorEnabled(true);
    kind = kind_;
    cardSize = size;
    // Pet pieces and other things never take a record.
    const bool withRecord = !record.isNull() && kind != 8 && kind != 1000;
    const Json::Value& given = withRecord ? record : kt::json::null();
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    inUse = false;
    positionKeys = {};

    chooseKeys(useCurrentSquad, petSlot);
    // With a record the type id comes from resolveValues instead, and typeId does not replace it.
    if (!withRecord) shownTypeId = typeId;
    resolveValues(given, group);
    // Must follow resolveValues, as the look-up needs shownUniqueId. The test of idKey rules out
    // kinds without an id key.
    fromOwnEntry = withRecord && *idKey && !sharedRecord && isOwnEntry(kind, given, shownUniqueId);
    // A shared record stands for the copy; one the face does not take is let go.
    const bool shares = withRecord && !fromOwnEntry && sharedRecord && &given == sharedRecord.get();
    if (!shares) sharedRecord.reset();
    // The copy is the last resort, for a record that is neither an own entry nor shared. For
    // example, a temporary record passed to create may be destroyed right after the call.
    if (withRecord && !fromOwnEntry && !shares) cardValue = given;
    else if (!cardValue.isNull()) cardValue = Json::Value();
    // Must follow resolveValues: the big frames depend on the star of shownTypeId.
    choosePictures(size, extra, given);

    // Children of equal depth are drawn in the order they are added, so the picture covers the
    // background and the frame covers the picture's edge.
    background = fromFile(bgName);
    background->setPosition(0, 0);
    addChild(background);

    buildPicture(size, petVariant);

    frame = fromFile(frameName);
    frame->setPosition(background->getPosition());
    addChild(frame);

    if (size == kBigCard && kind == 2) decorateBigHeroFrame(given, typeId);
    // Pet pieces end here with their word label, without stars, level or count.
    if (kind == 8) {
        addWordLabel(extra);
        return true;
    }
    if (size == kSmallCard && kind == 2) addSmallRenewalIcons(given);
    // Made before the layouts, which get the same showStars flag.
    if (showStars) {
        starLayer = engine::Layer::create();
        starLayer->setCascadeColorEnabled(true);
        addChild(starLayer);
    }
    switch (size) {
    case kBigCard: layoutBig(given, showStars, showLevel, typeId); break;
    case kHead: layoutHead(showStars, showCount, showLevel); break;
    case kSmallCard: layoutSmall(showStars, showCount, showLevel); break;
    default: break;
    }
    return true;
}

// Kinds 8, 1000 and other unlisted ones match no branch, so resolveValues finds no keys for them.
void PageOfCard::chooseKeys(bool useCurrentSquad, int petSlot) {
    if (isEquipmentKind(kind)) {
        idKey = "props_id";
        typeKey = "props_index";
        levelKey = "props_level";
        expKey = "props_exp";
        styleKey = "props_style";
        positionKeys = slotKeys(pieceSlots(), useCurrentSquad, spareKeys, positionSquads);
    } else if (kind == 2) {
        idKey = "card_id";
        typeKey = "card_index";
        levelKey = "card_level";
        expKey = "card_exp";
        styleKey = "card_style";
        atkPlusKey = "card_atk_plus";
        defPlusKey = "card_def_plus";
        positionKeys = slotKeys(cardSlots(), useCurrentSquad, spareKeys, positionSquads);
    } else if (kind == 3) {
        idKey = "monster_id";
        typeKey = "monster_index";
        levelKey = "monster_level";
        expKey = "monster_exp";
        styleKey = "monster_style";
        // A petSlot of -1 means the current squad. Unlike heroes and equipment, pets ignore
        // fightTeamView.
        const int squad = petSlot != -1 ? petSlot : ReturnBaseData::instance()->getCurrentSquad();
        positionKeys = petSlots().of(squad, spareKeys);
    } else if (kind == 9) {
        idKey = "gem_id";
        typeKey = "gem_index";
        levelKey = "gem_level";
        expKey = "gem_exp";
        styleKey = "gem_style";
        // Static because positionKeys only views the string and outlives this call.
        static const std::string gemKey = "gem_pos";
        positionKeys = {&gemKey, 1};
    }
}

void PageOfCard::choosePictures(int size, int extra, const Json::Value& record) {
    if (kind == 8) {
        bgName = "monsterPieceBg.png";
        frameName = "monsterPieceRect.png";
        // An extra of 0 gives "_1" and 3 gives "_4", while a negative one gives "_0". The sum is
        // made in long long so that the largest int does not overflow.
        const long long number = extra < 0 ? 0 : static_cast<long long>(extra) + 1;
        pictureSuffix = "_" + std::to_string(number);
        return;
    }
    // Kinds no screen creates (5, 6, 7...) are drawn as other things.
    const bool known = isEquipmentKind(kind) || kind == 2 || kind == 3 || kind == 9 || kind == 1000;
    const int as = known ? kind : 1000;
    if (size == kBigCard) {
        bgName = "cardBgBig.png";
        if (as == 2) {
            const int star = KTStatic::shared()->getCardJsonByInt(2, shownTypeId, "star");
            const int style = intAt(record, "card_style");
            // The special frame needs all of it: style -1 or -3, more than 5 stars and star step
            // 2. A six-star hero at step 1 keeps publicCardRect_6.png.
            const bool magic =
                !record.isNull() && (style == -1 || style == -3) && star > 5 && intAt(record, "starStep") == 2;
            bigFrameName = magic ? "publicCardRect_7.png" : TMFormat("publicCardRect_%i.png", star);
            // frameName only points into bigFrameName, so that string must not change until the
            // frame sprite has been made.
            frameName = bigFrameName.c_str();
            pictureSuffix = "_big";
        } else if (as == 3 || as == 1000) {
            frameName = "publicCardRect_5.png";
            pictureSuffix = as == 3 ? "_big" : "_other";
        } else {
            const int star = KTStatic::shared()->getCardJsonByInt(as, shownTypeId, "star");
            bigFrameName = TMFormat("publicGemCardRect_%i.png", star);
            frameName = bigFrameName.c_str();
            // Big equipment and gem faces still use the small picture; only the background and
            // frame are the big ones.
            pictureSuffix = "_small";
        }
        return;
    }
    if (size == kHead) {
        bgName = "squadHeadBg_1.png";
        frameName = "squadRectNormal_1.png";
    } else {
        bgName = "cardBgSmall.png";
        frameName = "squadRectNormal_0.png";
    }
    pictureSuffix = as == 1000 ? "_other" : "_small";
}

void PageOfCard::resolveValues(const Json::Value& record, int group) {
    const bool withRecord = !record.isNull();
    KTStatic* data = KTStatic::shared();
    RecordValues read;
    bool placed = false;
    // Given values can be used only if the squad has a bit. A squad outside the six has mask 0, so
    // the record is read again with that squad's own key.
    if (withRecord && givenValues && kind == 2 && positionSquads != 0) {
        read = *givenValues;
        // Placed in squads 2 and 4 gives bits 4 + 16 = 20; a face for squad 2 masks with 4 and is
        // in use, one for squad 3 masks with 8 and is not.
        placed = (read.placedSquads & positionSquads) != 0;
    } else if (withRecord) {
        // An inlaid gem has "gem_pos" 0 or more; a record without the key is not placed.
        read = readWith({idKey, typeKey, levelKey, positionKeys, kind == 2, kind == 9 ? -1 : 0}, record);
        placed = read.placedSquads != 0;
    }
    const int id = read.id, type = read.type, level = read.level, step = read.starStep, style = read.style;
    shownRenewals = read.renewals;
    if (withRecord) shownTypeId = type;
    shownUniqueId = id;
    shownLevel = 1;
    // Level rules by kind: 4 always shows 0, pets (3) keep whatever the record says, and the rest
    // are raised to at least 1. Without a record or a level key it stays 1.
    if (withRecord && *levelKey) {
        shownLevel = level;
        if (kind != 3 && shownLevel < 1) shownLevel = 1;
        if (kind == 4) shownLevel = 0;
    }
    starStep = step;
    starCount = 0;
    staticRecord = nullptr;
    shownName.clear();
    if (kind == 2 || kind == 9 || isEquipmentKind(kind)) {
        // The static record found once for both of its fields.
        const Json::Value& meta = kind == 2   ? data->getHeroJson(shownTypeId)
                                  : kind == 9 ? data->getGemJson(shownTypeId)
                                              : data->getItemJson(shownTypeId);
        // Kept as a pointer for buildPicture, which clears it once the picture is made.
        staticRecord = &meta;
        starCount = toInt(member(meta, "star"));
        shownName = kt::json::toString(member(meta, "name"));
    } else if (kind == 3) {
        shownName = data->getCardJsonByString(3, shownTypeId, "name");
    }
    if (starCount < 0) starCount = 0;
    // Bounds the number of star icons whatever the static data says.
    if (starCount > kMostIcons) starCount = kMostIcons;
    // A hero's own style from the record wins over the group the caller passed.
    shownGroup = (kind == 2 && withRecord) ? style : group;
    inUse = placed;
}

void PageOfCard::buildPicture(int size, int petVariant) {
    KTStatic* data = KTStatic::shared();
    int number = sharedBoxPicture(shownTypeId);
    // From here the number may differ from shownTypeId. The static record found earlier then
    // belongs to another thing, and a new look-up is made for the number.
    number = data->getPetBossIndex(number);
    // Most things show their own picture: their static record was found already.
    const Json::Value* own = number == shownTypeId ? staticRecord : nullptr;
    if (kind == 9) {
        number = textToInt(member(own ? *own : data->getGemJson(number), "imgpath"));
    } else if (kind == 2 || isEquipmentKind(kind)) {
        const Json::Value& record = own ? *own : kind == 2 ? data->getHeroJson(number) : data->getItemJson(number);
        const int pid = textToInt(member(record, "pid"));
        // A pid of 0, or one that reads as 0, means the thing is drawn under its own number.
        if (pid != 0) number = pid;
    }
    // Pet 2001 in variant 1 shows picture 3001, so with the small suffix the name becomes
    // "3001_small.png". The bound keeps the addition from overflowing.
    if (kind == 3 && petVariant == 1 && number <= INT_MAX - 1000) number += 1000;
    pictureName = std::to_string(number);
    pictureName += pictureSuffix;
    pictureName += ".png";

    if (kind == 8) {
        picture = fromFile(pictureName);
    } else if (size == kBigCard && (kind == 2 || kind == 3)) {
        // Big pictures live in sheets of their own, held only while a big card shows them.
        sheetName = "TP/" + pictureName + ".plist";
        // The sheet must be in use before the next line asks for a frame in it. The destructor
        // gives it back.
        TMResource::shared()->useResource(sheetName);
        picture = fromFrame(pictureName);
    } else {
        picture = fromFrame(pictureName);
    }
    picture->setPosition(background->getPosition());
    addChild(picture);
    staticRecord = nullptr;
}

void PageOfCard::addWordLabel(int extra) {
    const Json::Value& words = KTStatic::shared()->getGameBaseJson("wordNum");
    wordLabel = stroke(kt::json::toString(kt::json::element(words, extra)), 12, engine::Color3B(255, 127, 0));
    const engine::Vec2 f = framePos();
    // Centred 0.4 of the height below the frame's middle, inside its lower edge: 40 below for a
    // frame 100 high.
    wordLabel->setPosition(f.x, f.y - 0.4f * frameSize().height);
    addChild(wordLabel);
}

// An empty slot face has no frame: its badges go by its own picture.
engine::Vec2 PageOfCard::framePos() const {
    if (frame) return frame->getPosition();
    const engine::Size& own = engine::Sprite::getContentSize();
    return engine::Vec2(own.width / 2, own.height / 2);
}

engine::Size PageOfCard::frameSize() const { return frame ? frame->getContentSize() : getContentSize(); }

// The face itself is initialised without a picture, so its size is taken from the background once
// there is one. Layouts that ask the face for its size rely on this.
engine::Size PageOfCard::getContentSize() const {
    return background ? background->getContentSize() : engine::Sprite::getContentSize();
}

// ---- count badge and revive effect ----------------------------------------------------------

void PageOfCard::addCountBadge(float inset, int z, int count) {
    const engine::Vec2 f = framePos();
    const engine::Size fs = frameSize();
    static const std::string badge = "common_jiaobiao.png";
    countBadge = fromFile(badge);
    const engine::Size b = countBadge->getContentSize();
    // An inset of 0.5 is the frame's upper right corner. With the frame at x 0 and 100 wide and a
    // badge 20 wide, x is 0 + 50 - 12 = 38, which leaves the badge 2 inside the edge.
    countBadge->setPosition(f.x + inset * fs.width - 0.6f * b.width, f.y + inset * fs.height - 0.6f * b.height);
    addChild(countBadge, z);
    countLabel = stroke(std::to_string(count), 10, engine::Color3B::white());
    const engine::Size l = countLabel->getContentSize();
    countLabel->setPosition(countBadge->getPositionX() + 0.1f * l.width, countBadge->getPositionY() + 0.1f * l.height);
    addChild(countLabel, z);
}

void PageOfCard::showCardCount(int count) { addCountBadge(0.5f, 1, count); }

void PageOfCard::openCardEffect() {
    // Closing first keeps at most one effect on the face, and a second call starts the movement
    // anew.
    closeCardEffect();
    reviveEffect = BoFlash::create(kReviveAnimation);
    if (!reviveEffect) return;
    reviveEffect->setPosition(picture ? picture->getPosition() : engine::Vec2(0, 0));
    // Depth 2 puts the effect above the count badge, which showCardCount adds at depth 1.
    addChild(reviveEffect, 2);
    reviveEffect->playTo("play", false);
    reviveEffect->returnFunc(ReviveOver::create(), false);
}

void PageOfCard::closeCardEffect() {
    if (!reviveEffect) return;
    BoFlash* effect = reviveEffect;
    // Cleared before the removal, so a call that comes in while the effect is being taken off
    // finds nothing left to close.
    reviveEffect = nullptr;
    effect->removeFromParentAndCleanup(true);
}
