// Squad skills of the hero table ("skill0" = [[name, condition, effect], ...]): whether a
// skill's condition holds for a squad, with or without the love-room heroes, and how its
// percentages are handed out.
#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"

using kt::json::element;
using kt::json::intAt;
using kt::json::member;
using kt::json::toInt;

namespace {

// A comparison's mode: non-zero asks for at least the threshold, zero for fewer.
bool compare(int count, int threshold, int mode) { return mode != 0 ? count >= threshold : count < threshold; }

int strength(const KTHero& h, int measure) {
    double v = measure == 0 ? h.cardAtkPlus + h.baseAtk : h.cardDefPlus + h.baseDef;
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
}

// A hero answers to two numbers, and a match on either one is enough.
bool isCharacter(const KTHero& h, int id) { return h.cardIndex == id || h.pid == id; }

bool anyHeroIs(const std::vector<KTHero>& list, int id) {
    for (const KTHero& h : list) {
        if (isCharacter(h, id)) return true;
    }
    return false;
}

// One group of a type-9 condition: some hero is one of its ids.
bool anyHeroIn(const std::vector<KTHero>& list, const std::vector<int>& group) {
    // An empty group matches nobody, so a type-9 condition containing one fails.
    for (int id : group) {
        if (anyHeroIs(list, id)) return true;
    }
    return false;
}

// Another card of the owner's character.
bool sameCharacterOther(const KTHero& h, const KTHero& owner) {
    // With an owner of cardIndex 10 and pid 7, a hero of cardIndex 7 or of pid 10 counts, and so
    // does a second card of cardIndex 10. Two equal pids alone do not count.
    return h.cardId != owner.cardId &&
           (h.cardIndex == owner.cardIndex || h.cardIndex == owner.pid || h.pid == owner.cardIndex);
}

// The owner fails the first test against itself, so type 5 needs no separate check to leave it
// out.
bool notOwnersCharacter(const KTHero& h, const KTHero& owner) {
    return h.cardIndex != owner.cardIndex && h.cardIndex != owner.pid && h.pid != owner.cardIndex;
}

// The counting conditions (3, 4, 5, 6, 8): heroes of `list` that count; `team` marks the
// love-room list, whose heroes all count as others in the strength test.
int countFor(int type, const KTSkillRule& c, const KTHero& owner, const std::vector<KTHero>& list, bool team) {
    int n = 0;
    // Worked out once for the whole list, and only for type 6, where the first parameter names the
    // measure; in the other types it means something else.
    const int ownerStrength = type == 6 ? strength(owner, c.param(1)) : 0;
    for (const KTHero& h : list) {
        bool counts = false;
        switch (type) {
        // The owner counts too when it is in the list; the same goes for type 4.
        case 3: counts = h.gender == c.param(1); break;
        // Two directions are in play: parameter 2 is for the star test, parameter 4 for the count.
        // [4, 5, 1, 3, 1] asks for at least three heroes of five stars or more.
        case 4: counts = c.param(2) != 0 ? h.star >= c.param(1) : h.star < c.param(1); break;
        case 5: counts = h.group == c.param(1) && notOwnersCharacter(h, owner); break;
        case 6: {
            int s = strength(h, c.param(1));
            bool other = team || h.cardId != owner.cardId;
            // Equal strength belongs to the zero mode. Against an owner of 1200, others of 900,
            // 1200 and 1300 count as two with mode 0 and as one otherwise.
            counts = c.param(2) == 0 ? (other && s <= ownerStrength) : (other && s > ownerStrength);
            break;
        }
        case 8: counts = sameCharacterOther(h, owner); break;
        default: break;
        }
        if (counts) ++n;
    }
    return n;
}

// The count's threshold and mode positions per counting type.
bool countingHolds(int type, const KTSkillRule& c, int count) {
    // The positions differ because types 4 and 6 spend one more parameter on choosing heroes. With
    // mode 0 a count of zero can hold: [3, 1, 2, 0] is met by an empty list.
    switch (type) {
    case 3: return compare(count, c.param(2), c.param(3));
    case 5: return compare(count, c.param(2), c.param(3));
    case 4: return compare(count, c.param(3), c.param(4));
    case 6: return compare(count, c.param(3), c.param(4));
    case 8: return compare(count, c.param(1), c.param(2));
    default: return false;
    }
}

// Keep in step with countFor and countingHolds: a type added here alone would count nothing and
// fall to their defaults, so it would not hold.
bool isCounting(int type) { return type == 3 || type == 4 || type == 5 || type == 6 || type == 8; }

}  // namespace

// Turns the JSON of a skill into plain ints once, so checks need not parse it again. The params
// and groups are filled together: param(i) and groups[i] come from the same entry, with the type
// at index 0. A missing or empty condition clears hasCondition, and the condition checks then
// answer false.
KTSkillRule KTSkillRule::of(const std::string& name, const Json::Value& condition, const Json::Value& effect) {
    KTSkillRule r;
    r.name = name;
    r.hasCondition = condition.isArray() && !condition.empty();
    if (r.hasCondition) {
        for (const Json::Value& entry : condition) {
            r.params.push_back(toInt(entry));
            std::vector<int> group;
            if (entry.isArray()) {
                for (const Json::Value& id : entry) group.push_back(toInt(id));
            } else {
                // A bare number becomes a group of one, so [9, [11, 12], 20] asks for 11 or 12,
                // and for 20.
                group.push_back(toInt(entry));
            }
            r.groups.push_back(std::move(group));
        }
    }
    r.hasEffect = effect.isArray();
    // Six is the number of places performHeroSkillOnSquad gives a meaning to; further entries are
    // dropped.
    const int n = std::min(6, kt::json::size(effect));
    for (int j = 0; r.hasEffect && j < n; ++j) r.effect.push_back(toInt(effect[j]));
    return r;
}

KTSkillRule KTSkillRule::of(const Json::Value& skill) {
    return of(kt::json::toString(element(skill, 0)), element(skill, 1), element(skill, 2));
}

// Parses a hero's skills on the first request and returns the kept list afterwards. The reference
// survives later insertions, since unordered_map does not move its elements, but not the clear
// after a reload, so do not hold it across one.
const std::vector<KTSkillRule>& ReturnBaseData::heroSkillRules(int heroIndex) {
    // Main thread only; dropped whole when the static tables are loaded again.
    static std::unordered_map<int, std::vector<KTSkillRule>> rules;
    static uint64_t stamp = 0;
    KTStatic* st = KTStatic::shared();
    if (stamp != st->loadStamp()) {
        rules.clear();
        stamp = st->loadStamp();
    }
    auto it = rules.find(heroIndex);
    if (it != rules.end()) return it->second;
    std::vector<KTSkillRule> list;
    const Json::Value& skills = member(st->getHeroJson(heroIndex), "skill0");
    if (skills.isArray()) {
        for (const Json::Value& skill : skills) list.push_back(KTSkillRule::of(skill));
    }
    // A hero without skills is kept as an empty list, which spares the table look-up next time.
    return rules.emplace(heroIndex, std::move(list)).first->second;
}

bool ReturnBaseData::isHeroSkillActivated(const KTHero& owner, const Json::Value& condition, const Json::Value& pets,
                                          const std::vector<KTHero>& squad, bool otherPlayer) const {
    // The group matters to type 2 alone, where it names the pets' position key.
    int group = otherPlayer ? viewedSquad().group : getCurrentSquad();
    return isHeroSkillActivatedInGroup(owner, condition, pets, squad, group);
}

bool ReturnBaseData::isHeroSkillActivatedInGroup(const KTHero& owner, const Json::Value& condition,
                                                 const Json::Value& pets, const std::vector<KTHero>& squad,
                                                 int group) const {
    // The name and effect are left blank because a condition check reads neither. This parses the
    // condition on each call; a caller that asks often should pass a rule from heroSkillRules.
    return isHeroSkillActivatedInGroup(owner, KTSkillRule::of("", condition, kt::json::null()), pets, squad, group);
}

bool ReturnBaseData::isHeroSkillActivatedInGroup(const KTHero& owner, const KTSkillRule& condition,
                                                 const Json::Value& pets, const std::vector<KTHero>& squad,
                                                 int group) const {
    if (!condition.hasCondition) return false;
    const int type = condition.type();
    const size_t n = condition.size();
    switch (type) {
    case 0:
        // Starts at 1 because entry 0 is the type. All listed ids must be present, so a condition
        // with no ids holds; types 1, 2 and 9 work the same way.
        for (size_t i = 1; i < n; ++i) {
            if (!anyHeroIs(squad, condition.param(i))) return false;
        }
        return true;
    case 1:
        for (size_t i = 1; i < n; ++i) {
            int id = condition.param(i);
            // Each id may match any of the three pieces, by its index or its pid.
            if (id != owner.weaponIndex && id != owner.weaponPid && id != owner.armorIndex && id != owner.armorPid &&
                id != owner.cowryIndex && id != owner.cowryPid)
                return false;
        }
        return true;
    case 2: {
        // For group 2 the key is "monster_pos2". A pet counts when it is above level 0 and has a
        // position of at least 1 under that key.
        const std::string key = "monster_pos" + std::to_string(group);
        for (size_t i = 1; i < n; ++i) {
            int petIndex = condition.param(i);
            bool placed = false;
            if (pets.isArray()) {
                for (const Json::Value& pet : pets) {
                    if (intAt(pet, "monster_index") == petIndex && intAt(pet, "monster_level") > 0 &&
                        intAt(pet, key.c_str()) >= 1) {
                        placed = true;
                        break;
                    }
                }
            }
            if (!placed) return false;
        }
        return true;
    }
    case 7: {
        int star = condition.param(1);
        bool atLeast = condition.param(2) != 0;
        int count = 0;
        // Only weapon and armor are looked at, so the count is 0 to 2: [7, 5, 1, 2, 1] needs both
        // at five stars or more.
        for (int pieceStar : {owner.weaponStar, owner.armorStar}) {
            if (atLeast ? pieceStar >= star : pieceStar < star) ++count;
        }
        return compare(count, condition.param(3), condition.param(4));
    }
    case 9:
        for (size_t i = 1; i < n; ++i) {
            if (!anyHeroIn(squad, condition.groups[i])) return false;
        }
        return true;
    default:
        if (isCounting(type)) return countingHolds(type, condition, countFor(type, condition, owner, squad, false));
        return false;
    }
}

bool ReturnBaseData::isTeamHeroSkillActivated(const KTHero& owner, const Json::Value& condition,
                                              const std::vector<KTHero>& squad, const std::vector<KTHero>& team) const {
    return isTeamHeroSkillActivated(owner, KTSkillRule::of("", condition, kt::json::null()), squad, team);
}

bool ReturnBaseData::isTeamHeroSkillActivated(const KTHero& owner, const KTSkillRule& condition,
                                              const std::vector<KTHero>& squad, const std::vector<KTHero>& team) const {
    if (!condition.hasCondition) return false;
    const int type = condition.type();
    const size_t n = condition.size();
    switch (type) {
    case 0:
        for (size_t i = 1; i < n; ++i) {
            int id = condition.param(i);
            // The ids may be spread over both lists: one hero in the love room and another in the
            // squad satisfy the condition together.
            if (!anyHeroIs(team, id) && !anyHeroIs(squad, id)) return false;
        }
        return true;
    case 9:
        for (size_t i = 1; i < n; ++i) {
            if (!anyHeroIn(team, condition.groups[i]) && !anyHeroIn(squad, condition.groups[i])) return false;
        }
        return true;
    default:
        if (!isCounting(type)) return false;  // 1, 2 and 7 never hold with the love room
        // The two counts are added before the threshold is applied, so one hero in the love room
        // and two in the squad meet a threshold of three. The flag differs because the owner must
        // be left out of its own squad's strength test.
        return countingHolds(
            type, condition,
            countFor(type, condition, owner, team, true) + countFor(type, condition, owner, squad, false));
    }
}

void ReturnBaseData::performHeroSkillOnSquad(KTHero& owner, const std::string& name, const Json::Value& condition,
                                             const Json::Value& effect, std::vector<KTHero>& squad) const {
    performHeroSkillOnSquad(owner, KTSkillRule::of(name, condition, effect), squad);
}

// Does not test the condition: the caller must have found it to hold. The places of the effect go
// in pairs, attack then defence: 0 and 1 for the owner, 2 and 3 for the heroes isTarget picks, 4
// and 5 for all others in the squad who do not carry the skill's name yet.
void ReturnBaseData::performHeroSkillOnSquad(KTHero& owner, const KTSkillRule& rule, std::vector<KTHero>& squad) const {
    const std::string& name = rule.name;
    const int type = rule.type();
    const int ownerId = owner.cardId;
    const int ownerIndex = owner.cardIndex;
    const int c1 = rule.param(1);
    const int c2 = rule.param(2);
    const int ownerStrength = strength(owner, c1);
    if (!rule.hasEffect) return;

    // Chooses who receives places 2 and 3. The name in appliedSkills keeps a skill from being
    // given twice to one hero, also when several owners bring it.
    auto isTarget = [&](const KTHero& t) {
        bool given = t.appliedSkills.count(name) != 0;
        switch (type) {
        case 0:
        case 9: {
            if (given || t.cardId == ownerId) return false;
            for (size_t i = 1; i < rule.size(); ++i) {
                if (t.cardIndex == rule.param(i)) return true;
            }
            return false;
        }
        case 3: return !given && t.cardId != ownerId && t.gender == c1;
        case 4: return !given && t.cardIndex != ownerIndex && t.star == c1;
        // A hero that has the name from another owner is still a target here.
        case 5: return (!given || t.appliedOwners.count(ownerIndex) == 0) && t.cardIndex != ownerIndex && t.group == c1;
        case 6: return !given && (c2 != 0 ? strength(t, c1) >= ownerStrength : strength(t, c1) < ownerStrength);
        case 8: return !given && t.cardId != ownerId && t.cardIndex == ownerIndex;
        default: return false;
        }
    };

    for (size_t j = 0; j < rule.effect.size(); ++j) {
        int v = rule.effect[j];
        // A zero must skip the marking as well, or it would use up the name and block a later
        // place that has a value.
        if (v == 0) continue;
        // Percentages add up instead of compounding: 10 and 15 from two skills raise the
        // multiplier by 0.25.
        const double x = v / 100.0;
        const bool attackShare = j % 2 == 0;
        if (j <= 1) {
            (attackShare ? owner.atkMul : owner.defMul) += x;
            // The owner's share is neither checked against nor recorded in appliedSkills, so a
            // second call adds it again.
            continue;
        }
        for (KTHero& t : squad) {
            bool target = j <= 3 ? isTarget(t) : (t.cardId != ownerId && t.appliedSkills.count(name) == 0);
            if (!target) continue;
            (attackShare ? t.atkMul : t.defMul) += x;
            t.appliedSkills.insert(name);
            // For type 5 the owner is recorded too, which lets the same skill from an owner of
            // another cardIndex still reach this hero.
            if (j <= 3 && type == 5) t.appliedOwners.insert(ownerIndex);
        }
    }
}

void ReturnBaseData::performHeroSkillOnSquad(KTHero& owner, const std::string& name, const Json::Value& condition,
                                             const Json::Value& effect) {
    // This changes herosArmed although the method is const.
    performHeroSkillOnSquad(owner, name, condition, effect, herosArmed);
}

// ---- single cards of the current squad ------------------------------------------------------

namespace {
const Json::Value& skillCondition(int heroIndex, int skillNumber) {
    return element(element(member(KTStatic::shared()->getHeroJson(heroIndex), "skill0"), skillNumber), 1);
}

// The armed hero of an owned card in the current squad (null when it is not placed there)
// and the card's own entry, found with one lookup of the card.
const KTHero* armedHeroOf(const Json::Value& record, const std::vector<KTHero>& armed, int cardId,
                          const std::string& cardKey, const Json::Value** card) {
    *card = &member(member(record, "cardListJson"), cardId);
    // Positions start at 1, so 3 means armed[2]. Values from 1 to 99 are squad places, and
    // love-room cards sit above 100. The size check covers a record whose position lies beyond the
    // armed list.
    int p = intAt(**card, cardKey.c_str());
    if (p < 1 || p > 99 || p > static_cast<int>(armed.size())) return nullptr;
    return &armed[static_cast<size_t>(p - 1)];
}
}  // namespace

bool ReturnBaseData::isArmedHeroSkillActivated(int cardId, int skillNumber) const {
    const Json::Value* card = nullptr;
    const KTHero* hero =
        armedHeroOf(baseDataJson, herosArmed, cardId, "card_pos" + std::to_string(getCurrentSquad()), &card);
    if (!hero) return false;
    // The card pointer is set before armedHeroOf can return, so it is valid here.
    const Json::Value& condition = skillCondition(intAt(*card, "card_index"), skillNumber);
    return isHeroSkillActivated(*hero, condition, member(baseDataJson, "monsterListJson"), herosArmed, false);
}

bool ReturnBaseData::isTeamHeroSkillActivated(int cardId, int skillNumber) const {
    const int g = getCurrentSquad();
    const std::string key = "card_pos" + std::to_string(g);
    const Json::Value* card = nullptr;
    const KTHero* hero = armedHeroOf(baseDataJson, herosArmed, cardId, key, &card);
    if (!hero) return false;
    // The love-room heroes straight from the squad index's entries: a bond list asks this
    // for every bond, and copying each seated card first cost more than the check.
    std::vector<KTHero> team;
    for (const KTSquadIndex::Card& c : squadIndex().cards(baseDataJson, key)) {
        // Takes the love-room seats of the same squad key; the squad's own heroes come from
        // herosArmed, so no card is counted in both lists.
        if (c.position > 100) team.emplace_back(static_cast<int32_t>(team.size()), *c.entry);
    }
    const Json::Value& condition = skillCondition(intAt(*card, "card_index"), skillNumber);
    return isTeamHeroSkillActivated(*hero, condition, herosArmed, team);
}
