// The big card (size 0) of the card face: the hero frame's decorations, the corner badge,
// stars, level and name, and the block of four numbers (attack, defence, body value, skill
// value). A hero's numbers are its current strength worked out from the player record.
#include <algorithm>
#include <climits>

#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/PageOfCardParts.h"
#include "engine/Log.h"
#include "framework/TMUtils.h"

using namespace kt::card;
using kt::json::element;
using kt::json::intAt;
using kt::json::member;

namespace {

// Pins a sum to the int range, so 3,000,000,000 becomes 2,147,483,647 instead of wrapping to a
// negative number on the card.
int saturate(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }
// Drops the fraction toward zero: 12.9 gives 12 and -12.9 gives -12. The clamp comes before the
// cast because converting a double outside the long long range is undefined; 9.2e18 lies just
// inside that range, and saturate() then narrows to int.
int truncated(double v) { return saturate(static_cast<long long>(std::clamp(v, -9.2e18, 9.2e18))); }

engine::LabelTTF* statLabel(const std::string& text) { return stroke(text, 10, engine::Color3B::white()); }
engine::LabelTTF* unknownLabel() { return BoFont::create("??", kFont, 12, engine::Color3B::white()); }

// Equipment shows its hidden property, when its item record names three.
engine::Node* propertyBadge(int typeId) {
    // The entries are tested in order and the first one above 0 picks the picture. The third entry
    // is not read: it is what remains, so 0, 0, 0 also gives bs_shu.png. A null result leaves the
    // card without a corner badge.
    const Json::Value& hidden = member(KTStatic::shared()->getItemJson(typeId), "hideProperty");
    if (!hidden.isArray() || hidden.size() != 3) return nullptr;
    if (kt::json::toInt(element(hidden, 0)) > 0) return fromFile("bs_gong.png");
    if (kt::json::toInt(element(hidden, 1)) > 0) return fromFile("bs_fang.png");
    return fromFile("bs_shu.png");
}

// A group word's badge; "??" for a group without a word.
engine::Node* groupWordBadge(int group) {
    const std::string word = KTStatic::getKeltoGroupName(group);
    if (word.empty()) return unknownLabel();
    return fromFile("kt_" + word + ".png");
}

int petStyle(int petId) {
    const Json::Value& rows = KTStatic::shared()->getGameBaseJson("monsterStyle");
    // The scan does not stop at a match, so the last row for a pet wins: rows (7, 2) and (7, 5)
    // give 5 for pet 7. A pet without a row keeps 0, which the caller treats as an ordinary group,
    // not as the unknown -1.
    int style = 0;
    for (int i = 0; i < kt::json::size(rows); ++i) {
        const Json::Value& row = element(rows, i);
        if (kt::json::toInt(element(row, 0)) == petId) style = kt::json::toInt(element(row, 1));
    }
    return style;
}

// The attack and defence of a fight team's first piece of one kind.
void teamPiece(const Json::Value& list, double& attack, double& defense) {
    // Both outputs are cleared before the early return because heroStats() passes uninitialised
    // doubles and sums them whether or not a piece was found.
    attack = defense = 0;
    const Json::Value& piece = element(list, 0);
    if (!piece.isObject()) return;
    ReturnBaseData::instance()->getInsetEquipTotalAttackAndDefenseFromFightTeam(
        intAt(piece, "props_id"), intAt(piece, "props_index"), intAt(piece, "props_level"), attack, defense);
}

}  // namespace

// Everything made here is a child of the frame and is placed from the frame's own size, so it
// moves along when layoutBig() shifts the frame.
void PageOfCard::decorateBigHeroFrame(const Json::Value& record, int typeId) {
    const engine::Size fs = frame->getContentSize();
    KTStatic* data = KTStatic::shared();
    const bool withRecord = !record.isNull();
    const int style = intAt(record, "card_style");
    const int star = data->getCardJsonByInt(2, shownTypeId, "star");
    // All conditions must hold: an owned record, style -1 or -3, a static star above 5 and a
    // starStep of exactly 2. The star comes from the static table, not from the record.
    if (withRecord && (style == -1 || style == -3) && star > 5 && intAt(record, "starStep") == 2) {
        const int m = ReturnBaseData::instance()->getCardMagicLevel(record);
        const Json::Value& magic = member(record, "card_magic");
        for (int i = 0; i < m; ++i) {
            engine::Sprite* gem = fromFrame(TMFormat("groupGem%i.png", kt::json::toInt(element(magic, i))));
            const float w = gem->getContentSize().width;
            gem->setAnchorPoint(engine::Vec2(1, 0));
            // The anchor is the gem's lower right corner, and the offset reserves three steps
            // however many gems there are. With a frame 200 wide and gems 20 wide, the right edges
            // fall at 113, 140 and 167, each step being 27.
            gem->setPosition(fs.width - 6 - 3 * 1.35f * w + 1.35f * i * w, 4);
            frame->addChild(gem);
        }
    }
    // With a record the type is read from its card_index and the typeId argument is ignored. A
    // type of 0 or less skips the table lookup and gets no flash.
    const int t = withRecord ? intAt(record, "card_index") : typeId;
    if (t > 0 && data->getCardJsonByInt(2, t, "mark") > 1) {
        BoFlash* flash = BoFlash::create("flash_gold_big");
        flash->setPosition(0.5f * fs.width, 0.5f * fs.height);
        flash->playTo("play");
        frame->addChild(flash);
    }
    if (!withRecord || intAt(record, "card_id") == 0) return;
    // The count comes from data, so it is capped to keep a bad value from filling the frame with
    // sprites; zero or a negative count simply runs no loop.
    const int n = std::min(intAt(record, "renewal_times"), static_cast<int>(kMostIcons));
    for (int i = 0; i < n; ++i) {
        engine::Sprite* icon = fromFrame("renewalIcon.png");
        const engine::Size s = icon->getContentSize();
        // Icons stack downward along the right edge. With a frame 300 high and icons 20 high, they
        // sit at y 260, 240, 220 and so on.
        icon->setPosition(fs.width - s.width + 3, fs.height - 2 * s.height - i * s.height);
        frame->addChild(icon);
        renewalIcons.push_back(icon);
    }
}

void PageOfCard::layoutBig(const Json::Value& record, bool showStars, bool showLevel, int typeId) {
    // The frame is lowered before framePos() is read, so the positions below are worked out after
    // the shift.
    frame->setPosition(frame->getPositionX(), frame->getPositionY() - 5);
    const engine::Vec2 f = framePos();
    const engine::Size fs = frameSize();
    picture->setScale(isEquipmentKind(kind) ? 1.2f : 1.f);

    addBigCornerBadge(typeId);

    if (showStars) {
        // Remembers where the last star went, since the star-step badge is placed beside it. Stars
        // run downward, overlapping slightly: with f.y at 0 and a star 20 high they sit at y 70,
        // 51 and 32.
        engine::Vec2 last;
        for (int i = 0; i < starCount; ++i) {
            engine::Sprite* star = fromFile("squadHeadStar.png");
            const engine::Size s = star->getContentSize();
            last = engine::Vec2(s.width - 0.5f * fs.width, f.y + 3.5f * s.height - 0.95f * i * s.height);
            star->setPosition(last);
            starLayer->addChild(star);
        }
        // Without stars the first star's position is worked out from the image size alone, so the
        // star-step badge still has a place to go.
        if (starCount == 0) {
            const engine::Size s = engine::Sprite::sizeOfImage("squadHeadStar.png");
            last = engine::Vec2(s.width - 0.5f * fs.width, f.y + 3.5f * s.height);
        }
        if (starStep > 0 && showsStarStep(kind)) {
            engine::Sprite* plate = fromFile("kp.png");
            plate->setPosition(last.x + 10, last.y);
            // Depth -1 puts the plate behind the stars and the step number, which share the
            // default depth of this layer.
            starLayer->addChild(plate, -1);
            engine::Sprite* step = fromFile(TMFormat("kp_%i.png", starStep));
            step->setPosition(last.x + 15, last.y + 1);
            starLayer->addChild(step);
        }
    }

    levelLabel = stroke(shownLevel == 0 ? std::string("??") : TMFormat("%i", shownLevel), 12, engine::Color3B::white());
    levelLabel->setPosition(f.x - 0.37f * fs.width, f.y + 0.42f * fs.height);
    if (showLevel) addChild(levelLabel);

    engine::log("big card name:%s", shownName.c_str());
    nameLabel = stroke(shownName, 12, engine::Color3B::white());
    // The two terms add up to 0.22 of the frame height below f.y, which is 66 for a frame 300
    // high.
    nameLabel->setPosition(f.x, f.y - 0.5f * fs.height + 0.28f * fs.height);
    addChild(nameLabel);

    addBigStats(record, typeId);
}

// Picks one badge by kind; kinds not listed, such as 8 and 1000, get none. In that case
// cornerBadge and groupBackdrop stay as they were, so screens must allow for null.
void PageOfCard::addBigCornerBadge(int typeId) {
    engine::Node* badge = nullptr;
    if (kind == 0 || kind == 1 || kind == 33 || kind == 100) {
        badge = propertyBadge(typeId);
    } else if (kind == 4) {
        badge = stroke("??", 12, engine::Color3B::white());
    } else if (kind == 9) {
        badge = fromFile(TMFormat("gem_color_%i.png", KTStatic::getGemColor(typeId)));
    } else if (kind == 2) {
        badge = (shownGroup == -3 || shownGroup >= -1) ? groupWordBadge(shownGroup) : unknownLabel();
    } else if (kind == 3) {
        const int style = petStyle(shownTypeId);
        badge = style == -1 ? unknownLabel() : groupWordBadge(style);
    }
    if (!badge) return;
    const engine::Vec2 f = framePos();
    const engine::Size fs = frameSize();
    const engine::Vec2 at(f.x + 0.37f * fs.width, f.y + 0.42f * fs.height);
    // The backdrop shares the badge's position and is added first, so that it is drawn beneath the
    // badge.
    if (KTStatic::getStyleType(shownGroup) == 1) {
        groupBackdrop = fromFile("kt_bg.png");
        groupBackdrop->setPosition(at);
        addChild(groupBackdrop);
    }
    badge->setPosition(at);
    addChild(badge);
    cornerBadge = badge;
}

// Attack and defence come either from the player's computed squad totals or from a sum built here;
// the body value is chosen separately afterwards. The owner's fightTeamView selects the source: 0
// for the current squad, 1 or 2 for a fight team.
void PageOfCard::heroStats(const Json::Value& record, int& attack, int& defense, int& body) {
    ReturnBaseData* owner = ReturnBaseData::instance();
    KTStatic* data = KTStatic::shared();
    const bool withRecord = !record.isNull();
    const bool known = withRecord && shownUniqueId != 0;
    const int selector = owner->fightTeamView;
    const int squad = owner->getCurrentSquad();

    // Squad membership is looked up in the player's own list by unique id, not in the record
    // passed in. For squad 3 the key read is card_pos3, and only positions 1 to 99 count as
    // placed.
    const Json::Value& owned = member(member(owner->baseDataJson, "cardListJson"), shownUniqueId);
    const int slot = intAt(owned, ("card_pos" + std::to_string(squad)).c_str());
    const bool inSquad = owned.isObject() && slot >= 1 && slot <= 99;

    if (inSquad && selector == 0) {
        // The recalculation must come before the read, which then fetches this hero's totals. None
        // of the bonuses summed in the other branch are added on this path.
        owner->calculateAttackAndDefense();
        owner->getArmedHeroTotalAttackAndDefense(shownUniqueId, attack, defense);
    } else {
        // Both readers return long long so the sums below cannot overflow int before saturate()
        // narrows them. value() yields 0 unless the record has a non-zero unique id; plus() needs
        // only a record, and also yields 0 when the kind has no such key.
        auto value = [&](const char* key) -> long long { return known ? intAt(record, key) : 0; };
        auto plus = [&](const char* key) -> long long { return withRecord && *key ? intAt(record, key) : 0; };
        long long snakeAtk = 0, snakeDef = 0;
        if (known) {
            snakeAtk = truncated(
                owner->getCardSnakeEffectByType(owner->getCardSnakeLevelByType(shownUniqueId, 1, record, 0), 1));
            snakeDef = truncated(
                owner->getCardSnakeEffectByType(owner->getCardSnakeLevelByType(shownUniqueId, 2, record, 0), 2));
        }
        double baseAtk = 0, baseDef = 0;
        data->getHeroStaticAttackAndDefenseByLevel(shownTypeId, shownLevel, baseAtk, baseDef,
                                                   static_cast<int>(value("renewal_times")));
        // The trans values move strength between the two numbers: each is added to its own side
        // and subtracted from the other. With base 1200.7, plus 50, snake 30, trans_atk 100,
        // activate_atk 20 and trans_def 40, attack is 1200 + 50 + 30 + 100 + 20 - 40 = 1360.
        long long atk = truncated(baseAtk) + plus(atkPlusKey) + snakeAtk + value("trans_atk") + value("activate_atk") -
                        value("trans_def");
        long long def = truncated(baseDef) + plus(defPlusKey) + snakeDef + value("trans_def") + value("activate_def") -
                        value("trans_atk");
        // Views 1 and 2 map to team indexes 0 and 1. The first weapon, armour and cowry of that
        // team are added to the hero's own numbers.
        if (selector == 1 || selector == 2) {
            double wa, wd, aa, ad, ca, cd;
            teamPiece(owner->getFightTeamWeapons(selector - 1), wa, wd);
            teamPiece(owner->getFightTeamArmor(selector - 1), aa, ad);
            teamPiece(owner->getFightTeamCowry(selector - 1), ca, cd);
            engine::log("weaponsAtk= %f , weaponsDef= %f , armorAtk= %f, armorDef= %f, cowryAtk= %f , cowryDef= %f", wa,
                        wd, aa, ad, ca, cd);
            // The three pieces are summed as doubles and truncated once: 10.6 + 5.6 + 0 adds 16,
            // where truncating each would add 15.
            atk += truncated(wa + aa + ca);
            def += truncated(wd + ad + cd);
        }
        attack = saturate(atk);
        defense = saturate(def);
    }

    // In a fight team view the body value takes the team's first cowry plus the hero's own total;
    // otherwise an owned hero uses its equipment value instead. Without a record only the static
    // value for type and level is left.
    if (selector == 1 || selector == 2) {
        const Json::Value& cowry = element(owner->getFightTeamCowry(selector - 1), 0);
        body = truncated(data->getEquipTishuValue(intAt(cowry, "props_index"), intAt(cowry, "props_level"),
                                                  intAt(cowry, "props_id")) +
                         owner->getTotalBodyArtValue(shownUniqueId));
    } else if (withRecord) {
        body = truncated(owner->getTotalBodyArtValue(shownUniqueId) + owner->getEquipArtValue(shownUniqueId));
    } else {
        body = truncated(data->getBodySkillByLevel(shownTypeId, shownLevel));
    }
}

void PageOfCard::addBigStats(const Json::Value& record, int typeId) {
    int attack = 0, defense = 0, body = 0;
    double skill = 0;
    // A gem's body value as its table gives it: a fraction above 0 still shows its whole part.
    double gemBody = 0;
    ReturnBaseData* owner = ReturnBaseData::instance();
    KTStatic* data = KTStatic::shared();
    if (kind == 0 || kind == 1 || kind == 33 || kind == 100) {
        double a = 0, d = 0;
        if (owner->fightTeamView != 0) {
            owner->getInsetEquipTotalAttackAndDefenseFromFightTeam(shownUniqueId, shownTypeId, shownLevel, a, d);
        } else {
            owner->getInsetEquipTotalAttackAndDefense(shownUniqueId, shownTypeId, shownLevel, a, d);
        }
        attack = truncated(a);
        defense = truncated(d);
        body = truncated(data->getEquipTishuValue(shownTypeId, shownLevel, shownUniqueId));
        skill = data->getEquipSkillEffectValue(shownUniqueId);
    } else if (kind == 9) {
        const Json::Value& gem = data->getGemJson(typeId);
        attack = intAt(gem, "atk");
        defense = intAt(gem, "def");
        gemBody = kt::json::doubleAt(gem, "bodyskill");
        body = truncated(gemBody);
        skill = kt::json::doubleAt(gem, "y");
    } else if (kind == 2) {
        heroStats(record, attack, defense, body);
    }

    const engine::Vec2 f = framePos();
    const engine::Size fs = frameSize();
    auto place = [this](engine::Node* node, float x, float y, float scale = 1.f) {
        node->setPosition(x, y);
        node->setScale(scale);
        addChild(node);
        return node;
    };
    // The caller decides whether a value counts as known. Gems require it to be above 0, other
    // kinds only that it is not 0, so a hero whose defence falls to -25 shows -25.
    auto number = [](int v, bool shown) { return shown ? TMStringFromInteger(v) : std::string("??"); };

    // Gems use fixed horizontal offsets and always get all four numbers in two rows, then return
    // before the general layout.
    if (kind == 9) {
        engine::Sprite* atkIcon = fromFile("gongjiIcon.png");
        const engine::Size a = atkIcon->getContentSize();
        place(atkIcon, f.x - 40, f.y - 0.5f * fs.height + 1.4f * a.height + 2);
        place(statLabel(number(attack, attack > 0)), atkIcon->getPositionX() + a.width, atkIcon->getPositionY() - 2);
        engine::Sprite* defIcon = fromFile("fangyuIcon.png");
        const engine::Size d = defIcon->getContentSize();
        place(defIcon, f.x + 5, f.y - 0.5f * fs.height + 1.4f * d.height + 2);
        engine::Node* defText = place(statLabel(number(defense, defense > 0)), defIcon->getPositionX() + d.width,
                                      defIcon->getPositionY() - 2);
        engine::Sprite* bodyIcon = fromFrame("common_bodyArt.png");
        const engine::Size b = bodyIcon->getContentSize();
        place(bodyIcon, atkIcon->getPositionX(), f.y - 0.5f * fs.height + 1.4f * b.height - b.height + 2);
        place(statLabel(number(body, gemBody > 0)), bodyIcon->getPositionX() + b.width, bodyIcon->getPositionY());
        engine::Sprite* skillIcon = fromFile("renshuIcon.png");
        place(skillIcon, defIcon->getPositionX(), bodyIcon->getPositionY(), 0.9f);
        place(statLabel(skill > 0 ? TMFormat("%g", skill) : std::string("??")), defText->getPositionX(),
              skillIcon->getPositionY());
        return;
    }

    // Here the columns follow the frame width: on a frame 200 wide the attack icon sits 70 left of
    // f.x and the defence icon 16 right of it.
    engine::Sprite* atkIcon = fromFile("gongjiIcon.png");
    const engine::Size a = atkIcon->getContentSize();
    place(atkIcon, f.x - 0.35f * fs.width, f.y - 0.5f * fs.height + 1.4f * a.height + 2);
    engine::Node* atkText = place(statLabel(number(attack, attack != 0)), atkIcon->getPositionX() + 1.15f * a.width,
                                  atkIcon->getPositionY() - 2);
    engine::Sprite* defIcon = fromFile("fangyuIcon.png");
    const engine::Size d = defIcon->getContentSize();
    place(defIcon, f.x + 0.08f * fs.width, atkIcon->getPositionY());
    engine::Node* defText = place(statLabel(number(defense, defense != 0)), defIcon->getPositionX() + 1.15f * d.width,
                                  defIcon->getPositionY() - 2);
    engine::Sprite* bodyIcon = fromFrame("common_bodyArt.png");
    place(bodyIcon, atkIcon->getPositionX(), atkIcon->getPositionY() - 0.85f * a.height);
    const bool bodyShown = body != 0 && (kind == 2 || (isEquipmentKind(kind) && kind != 4));
    place(statLabel(bodyShown ? TMFormat("%i", body) : std::string("??")), atkText->getPositionX(),
          bodyIcon->getPositionY());
    // Heroes and other kinds that are not equipment end with three numbers. The skill value is
    // printed with %g, so 12.50 appears as 12.5.
    if (!isEquipmentKind(kind)) return;
    engine::Sprite* skillIcon = fromFile("renshuIcon.png");
    place(skillIcon, defIcon->getPositionX(), bodyIcon->getPositionY(), 0.9f);
    place(statLabel(skill != 0 ? TMFormat("%g", skill) : std::string("??")), defText->getPositionX(),
          skillIcon->getPositionY());
}
