// The squad's combat power: every hero's final attack and defence and the squad's totals,
// from the heroes' base values, equipment with gems, skills, battle buildings, pets, the
// love room, snake bonuses and the open inner gates.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "Classes/data/EightInnerGatesData.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"

using kt::json::element;
using kt::json::intAt;
using kt::json::member;

namespace {

constexpr int kPetHouse = 92010;
constexpr int kAttackBuilding = 92200;
constexpr int kDefenseBuilding = 92210;

std::string posKey(const char* prefix, int group) { return prefix + std::to_string(group); }

// The squad group a position key ends in ("card_pos4" gives 4); fallback when none.
int groupOfKey(const std::string& key, int fallback) {
    // Walks back from the end over the digits, so "card_pos12" stops at the 1 and gives 12.
    size_t i = key.size();
    while (i > 0 && std::isdigit(static_cast<unsigned char>(key[i - 1]))) --i;
    // A key without trailing digits, or with more than six of them, gives the fallback. The length
    // limit also keeps the number within the range that atoi can return.
    if (i == key.size() || key.size() - i > 6) return fallback;
    return std::atoi(key.c_str() + i);
}

// Casting a double outside the int range is undefined in C++, so both ends are clamped before the
// cast. NaN is tested first because it compares false with everything and would otherwise reach
// the cast.
int32_t truncToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT32_MAX)) return INT32_MAX;
    if (v <= static_cast<double>(INT32_MIN)) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// The sum is formed in long long, so two large totals stop at the int limits instead of
// overflowing.
int addClamped(int a, int b) {
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) + b, INT32_MIN, INT32_MAX));
}

}  // namespace

namespace {

// The function-local static is built on first use, so a source can be registered whatever the
// order in which other files' statics are initialised.
std::function<ReturnBaseData::ViewedSquad()>& viewedSource() {
    static std::function<ReturnBaseData::ViewedSquad()> source;
    return source;
}

}  // namespace

void ReturnBaseData::setViewedSquadSource(std::function<ViewedSquad()> source) { viewedSource() = std::move(source); }

// With no source registered this returns a value-initialised ViewedSquad. Callers must test its
// record before reading it, as calculateMonsterBuff does.
ReturnBaseData::ViewedSquad ReturnBaseData::viewedSquad() { return viewedSource() ? viewedSource()() : ViewedSquad{}; }

// ---- one worn piece ---------------------------------------------------------------------

KTSquadIndex& ReturnBaseData::squadIndex() const {
    // Created on first use, even from const methods: the index is a cache over the record and
    // holds no data of its own that must be saved.
    if (!squadIndex_) squadIndex_ = std::make_unique<KTSquadIndex>();
    return *squadIndex_;
}

// The result keeps a pointer to equipKey, not a copy, so the string must outlive it; callers pass
// a named string, not a temporary. The gate percentages become fractions here, so 15 is stored as
// 0.15.
ReturnBaseData::EquipGates ReturnBaseData::equipGates(const std::string& equipKey, int gateLevel) {
    EightInnerGatesData* gates = EightInnerGatesData::shared();
    return {&equipKey, gates->plusEquipAtk(gateLevel) / 100.0, gates->plusEquipDef(gateLevel) / 100.0};
}

// Builds the value in a fixed order: static values for index and level, then gems, then the hidden
// bonus, then the gate factors. The gates multiply everything added before them, so moving a step
// changes the result.
void ReturnBaseData::valuePiece(const Json::Value& owned, const KTSquadIndex::Gems& gems, const EquipGates* gates,
                                int ownedId, int index, int level, double& attack, double& defense) const {
    KTStatic* st = KTStatic::shared();
    st->getEquipmentStaticAttackAndDefenseOfEntry(index, level, attack, defense,
                                                  ownedId == 0 ? kt::json::null() : owned, 0);
    // A piece with owned id 0 has no entry in the bag, so it keeps its static values and gets no
    // gems, hidden bonus or gates.
    if (ownedId == 0) return;

    const Json::Value& slots = member(owned, "props_slot");
    if (slots.isArray() && slots.size() > 0) {
        // Stays true only if each counted slot holds a gem of a fitting colour. The size test
        // above keeps a piece without slots from earning the hidden bonus through an empty loop.
        bool all = true;
        // Only the first four slots count, for the gem values as well as for the colour test.
        int counted = std::min(4, static_cast<int>(slots.size()));
        for (int n = 0; n < counted; ++n) {
            const Json::Value& gem = gems.at(ownedId, n);
            if (gem.isNull()) {
                // An empty slot costs the hidden bonus but does not end the loop, since gems in
                // later slots still add their values.
                all = false;
                continue;
            }
            int gemIndex = intAt(gem, "gem_index");
            // One gem can fit several slot colours, so the slot's wanted colour is searched for in
            // the whole list.
            std::vector<int> colours = KTStatic::getGemActivationColor(gemIndex);
            int wanted = kt::json::toInt(slots[static_cast<Json::ArrayIndex>(n)]);
            if (std::find(colours.begin(), colours.end(), wanted) == colours.end()) all = false;
            // A gem adds its values whether or not its colour matches the slot.
            const Json::Value& gemRecord = st->getGemJson(gemIndex);
            attack += kt::json::doubleAt(gemRecord, "atk");
            defense += kt::json::doubleAt(gemRecord, "def");
        }
        if (all) {
            const Json::Value& hidden = member(st->getItemJson(index), "hideProperty");
            int hiddenAttack = kt::json::toInt(element(hidden, 0));
            int hiddenDefense = kt::json::toInt(element(hidden, 1));
            // Only one of the two hidden values is used, and attack goes first: a pair of 30 and
            // 20 adds 30 attack and no defence.
            if (hiddenAttack > 0) attack += hiddenAttack;
            else if (hiddenDefense > 0) defense += hiddenDefense;
        }
    }

    // Gates apply only when the caller passes them and the piece has a position above 0 under the
    // equipment key. With 100 attack, 20 from gems and a gate of 0.10, the result is 120 * 1.10 =
    // 132.
    if (gates && intAt(owned, gates->equipKey->c_str()) > 0) {
        attack *= 1.0 + gates->attack;
        defense *= 1.0 + gates->defense;
    }
}

void ReturnBaseData::getInsetEquipTotalAttackAndDefense(int ownedId, int index, int level, double& attack,
                                                        double& defense) {
    // Kept in a named local because EquipGates points at this string while valuePiece runs.
    const std::string key = posKey("props_pos", getCurrentSquad());
    // Takes the gate level already stored in the gates object and does not count the gates again,
    // so the result follows the last stored level.
    const EquipGates gates = equipGates(key, EightInnerGatesData::shared()->currentLevel);
    valuePiece(member(member(baseDataJson, "propsListJson"), ownedId), squadIndex().gems(baseDataJson), &gates, ownedId,
               index, level, attack, defense);
}

void ReturnBaseData::getInsetEquipTotalAttackAndDefenseFromFightTeam(int ownedId, int index, int level, double& attack,
                                                                     double& defense) {
    // The null gates argument leaves out the gate factors; gems and the hidden bonus still count.
    valuePiece(member(member(baseDataJson, "propsListJson"), ownedId), squadIndex().gems(baseDataJson), nullptr,
               ownedId, index, level, attack, defense);
}

// ---- pets -----------------------------------------------------------------------------------

void ReturnBaseData::monsterBuff(const Json::Value& pets, int group, double& attack, double& defense, double& skill,
                                 double& fourth) const {
    // The outputs are reset before any return, so a missing pet list gives four zeros and not the
    // caller's old values.
    attack = defense = skill = fourth = 0;
    if (!pets.isArray()) return;
    KTStatic* st = KTStatic::shared();
    const std::string key = posKey("monster_pos", group);

    int houseLevel = getCardData(6, "build_index", kPetHouse, "build_level");
    const Json::Value& multipliers =
        member(element(st->getBuildingJson(kPetHouse), kt::clamped::row(houseLevel)), "effect");
    const int houseSize = kt::json::size(multipliers);
    const int n = static_cast<int>(pets.size());

    // One multiplier per pet in the list, 1.0 unless the house row supplies another.
    std::vector<double> m(static_cast<size_t>(n), 1.0);
    int mainPet = -1;
    for (int i = 0; i < n; ++i) {
        // The multiplier goes by the pet's place in the list, not by its squad position, and
        // starts at the second effect entry. With effect 5, 120, 110 the first pet gets 1.2, the
        // second 1.1 and a third stays at 1.0.
        if (i + 1 < houseSize && multipliers.isArray())
            m[static_cast<size_t>(i)] = kt::json::toDouble(multipliers[i + 1]) / 100.0;
        // If several pets hold position 1, the last one in the list becomes the main pet.
        if (intAt(pets[i], key.c_str()) == 1) mainPet = i;
    }
    // The main pet's extra is added to its multiplier, not multiplied in: 1.2 with a plus of 20
    // becomes 1.4.
    if (mainPet >= 0) m[static_cast<size_t>(mainPet)] += intAt(st->getConfigJson("pet"), "mainPetPlus") / 100.0;

    // Read once, so one calculation judges every skin's expiry against the same moment.
    const int now = getCurrentServerTime();
    for (int i = 0; i < n; ++i) {
        const Json::Value& pet = pets[i];
        int petLevel = intAt(pet, "monster_level");
        // Pets outside this squad and pets at level 0 give nothing. The level test also keeps the
        // row number below, level minus one, from going negative.
        if (intAt(pet, key.c_str()) <= 0 || petLevel <= 0) continue;
        const Json::Value& row = element(st->getPetJson(intAt(pet, "monster_index")), petLevel - 1);
        // The skin's effect row needs both an expiry time still ahead and curSkin equal to 1;
        // otherwise the plain effect row is used.
        bool skinOn = intAt(pet, "skinExpiredTime") > now && intAt(pet, "curSkin") == 1;
        const Json::Value& v = member(row, skinOn ? "effect1" : "effect");
        double mi = m[static_cast<size_t>(i)];
        // Percentages become fractions and are scaled by the pet's multiplier: an entry of 10 with
        // a multiplier of 1.2 adds 0.12. The four outputs read entries 0, 2, 4 and 8 of the same
        // row.
        attack += kt::json::toDouble(element(v, 0)) / 100.0 * mi;
        defense += kt::json::toDouble(element(v, 2)) / 100.0 * mi;
        skill += kt::json::toDouble(element(v, 4)) / 100.0 * mi;
        fourth += kt::json::toDouble(element(v, 8)) / 100.0 * mi;
    }
}

void ReturnBaseData::calculateMonsterBuff(double& attack, double& defense, double& skill, double& fourth,
                                          bool otherPlayer) {
    if (otherPlayer) {
        ViewedSquad viewed = viewedSquad();
        // When no squad is being viewed, the null value passed here makes monsterBuff return
        // zeros.
        monsterBuff(viewed.record ? member(*viewed.record, "monsterListJson") : kt::json::null(), viewed.group, attack,
                    defense, skill, fourth);
        return;
    }
    monsterBuff(member(baseDataJson, "monsterListJson"), getCurrentSquad(), attack, defense, skill, fourth);
}

// ---- the squad --------------------------------------------------------------------------------

std::vector<KTSquadIndex::Squad::Worn> ReturnBaseData::valuePieces(const std::vector<KTSquadIndex::Piece>& worn,
                                                                   const KTSquadIndex::Gems& gems,
                                                                   const std::string& equipKey) const {
    std::vector<KTSquadIndex::Squad::Worn> out;
    out.reserve(worn.size());
    for (const KTSquadIndex::Piece& piece : worn) {
        const Json::Value& owned = piece.owned ? *piece.owned : kt::json::null();
        double a = 0;
        double d = 0;
        // The null gates argument leaves the values ungated on purpose: they can then be kept
        // while the gate level changes, and calculateAttackAndDefense applies the gates later.
        valuePiece(owned, gems, nullptr, piece.ownedId, piece.index, piece.level, a, d);
        // The same test as in valuePiece, stored with the piece so that the later gate step need
        // not read the record again.
        const bool gated = piece.ownedId != 0 && intAt(owned, equipKey.c_str()) > 0;
        // Positions count from 1 and hero indexes from 0, so position 1 becomes hero 0. A position
        // below 1 must not get here, as the unsigned result would wrap around.
        out.push_back({static_cast<size_t>(piece.position - 1), piece.type, a, d, gated});
    }
    return out;
}

// Steps 1-3, the pieces with their values before the equipment gates, and 6-7.
void ReturnBaseData::buildSquad(const Json::Value& record, const std::vector<KTSquadIndex::Card>& placed,
                                const std::vector<KTSquadIndex::Piece>& worn,
                                const std::vector<KTSquadIndex::Squad::Worn>& values, int group, int sortSlot,
                                KTSquadIndex::Squad& squad, KTSquadIndex* index) const {
    // New heroes are appended to whatever the caller has already put in squad.heroes.
    std::vector<KTHero>& heroes = squad.heroes;
    // 1-2. Squad heroes and love-room heroes; the player's own cards are made once and kept
    // until they are written.
    const uint64_t staticStamp = KTStatic::shared()->loadStamp();
    auto heroOf = [&](const KTSquadIndex::Card& card) {
        const int32_t at = static_cast<int32_t>(heroes.size());
        const KTHero* kept = index ? index->hero(baseDataJson, card, staticStamp) : nullptr;
#ifndef NDEBUG
        // Debug builds rebuild each kept hero from its card and stop on a difference, which
        // exposes a write that the index failed to notice.
        if (kept && !(*kept == KTHero(kept->listIndex, *card.entry))) {
            std::fprintf(stderr, "KTSquadIndex: a kept hero differs from its card\n");
            std::abort();
        }
#endif
        KTHero h = kept ? *kept : KTHero(at, *card.entry);
        if (index && !kept) index->keepHero(card, h);
        // A kept hero may carry the list index from another squad, so the copy is given its place
        // in this one.
        h.listIndex = at;
        return h;
    };
    for (const KTSquadIndex::Card& card : placed) {
        // Positions up to 99 are squad slots; higher ones are love-room seats, where 103 means
        // seat 3.
        if (card.position <= 99) {
            heroes.push_back(heroOf(card));
        } else {
            squad.team.push_back(heroOf(card));
            // Pushed together with the team hero, so team[j] and seats[j] describe the same card.
            // Both lists must keep the same order.
            squad.seats.push_back({intAt(*card.entry, "card_style"), card.position % 100});
        }
    }

    // 3. By slot.
    std::stable_sort(heroes.begin(), heroes.end(), [sortSlot](const KTHero& a, const KTHero& b) {
        return a.cardPos[sortSlot] < b.cardPos[sortSlot];
    });

    // 5. Equipment, valued from this record; the equipment gates come later.
    for (size_t i = 0; i < worn.size(); ++i) {
        const KTSquadIndex::Piece& piece = worn[i];
        // A piece placed beyond the last hero is dropped and does not reach squad.worn, so the
        // later gate step does not index past the list.
        if (piece.position > static_cast<int>(heroes.size())) continue;
        // values runs parallel to worn, one entry per piece in the same order.
        const KTSquadIndex::Squad::Worn& w = values[i];
        heroes[w.hero].wear(piece.type, piece.index, piece.level, w.attack, w.defense);
        squad.worn.push_back(w);
    }

    // 6-7. Hero skills, then team skills not already given as hero skills.
    const Json::Value& skillPets = member(record, "monsterListJson");
    // The first pass applies the hero skills of all heroes before the second starts on team
    // skills. The second pass tests asHero again, so a rule active as a hero skill is not applied
    // as a team skill too.
    for (int pass = 0; pass < 2; ++pass) {
        for (KTHero& h : heroes) {
            for (const KTSkillRule& rule : heroSkillRules(h.cardIndex)) {
                bool asHero = isHeroSkillActivatedInGroup(h, rule, skillPets, heroes, group);
                bool apply = pass == 0 ? asHero : (!asHero && isTeamHeroSkillActivated(h, rule, heroes, squad.team));
                if (apply) performHeroSkillOnSquad(h, rule, heroes);
            }
        }
    }
}

void ReturnBaseData::calculateAttackAndDefense() {
    // The overload below adds to the totals it is given and appends to the heroes it is given, so
    // all three start empty. An empty hero list is also what allows a kept squad to be used.
    herosArmed.clear();
    totalAttack = 0;
    totalDefense = 0;
    const int g = getCurrentSquad();
    calculateAttackAndDefense(baseDataJson, herosArmed, totalAttack, totalDefense, posKey("card_pos", g),
                              posKey("props_pos", g), false, &herosWorkList);
    // Posted last, so listeners read the finished heroes and totals.
    TMMessageManager::shared()->postMessage(kt::msg::kPlayerValuesChanged);
}

void ReturnBaseData::calculateAttackAndDefense(const Json::Value& record, std::vector<KTHero>& heroes, int& attack,
                                               int& defense, const std::string& cardKey, const std::string& equipKey,
                                               bool otherPlayer, std::vector<KTHero>* teamOut) {
    KTStatic* st = KTStatic::shared();
    // The squad under calculation decides every position read below, also when it is not
    // the current squad.
    const int group = groupOfKey(cardKey, getCurrentSquad());
    // Used as an index into cardPos, so a group outside 0 to 5 sorts by slot 0, while the pets and
    // skills still use the group itself.
    const int sortSlot = group >= 0 && group <= 5 ? group : 0;

    // The player's own record is read through its index; any other record is walked.
    const bool own = &record == &baseDataJson.read();
    std::vector<KTSquadIndex::Card> walkedCards;
    std::vector<KTSquadIndex::Piece> walkedPieces;
    KTSquadIndex::Gems walkedGems;
    if (!own) {
        walkedCards = KTSquadIndex::walkCards(record, cardKey);
        walkedPieces = KTSquadIndex::walkPieces(record, equipKey);
        walkedGems = KTSquadIndex::walkGems(record);
    }
    const auto& placed = own ? squadIndex().cards(baseDataJson, cardKey) : walkedCards;
    const auto& worn = own ? squadIndex().pieces(baseDataJson, equipKey) : walkedPieces;
    const KTSquadIndex::Gems& gems = own ? squadIndex().gems(baseDataJson) : walkedGems;

    // The pieces' values, kept for the player's own record through writes that miss them.
    std::vector<KTSquadIndex::Squad::Worn> valuedNow;
    // Null when nothing valid is kept. The load stamp is passed because piece values also depend
    // on the static tables.
    const std::vector<KTSquadIndex::Squad::Worn>* values =
        own ? squadIndex().values(baseDataJson, equipKey, st->loadStamp()) : nullptr;
#ifndef NDEBUG
    if (values && !(*values == valuePieces(worn, gems, equipKey))) {
        std::fprintf(stderr, "KTSquadIndex: kept piece values differ from the record\n");
        std::abort();
    }
#endif
    if (!values) {
        valuedNow = valuePieces(worn, gems, equipKey);
        // For the player's own record the pointer leads into the index. For any other record it
        // leads to valuedNow, which therefore has to live until the end of the method.
        values = own ? &squadIndex().keepValues(equipKey, std::move(valuedNow)) : &valuedNow;
    }

    // 1-7 for the player's own record are kept until the record or the static tables change.
    KTSquadIndex::Squad fresh;
    const KTSquadIndex::Squad* squad = nullptr;
    std::string keys;
    // Heroes passed in by the caller would become part of the result, so a squad is looked up or
    // kept only when that list is empty. Otherwise keys stays empty, which marks the squad as not
    // to be kept.
    if (own && heroes.empty()) {
        // The group is part of the key because a card key without a number falls back to the
        // current squad, so the same two strings can stand for different groups.
        keys.append(cardKey).append(1, '\n').append(equipKey).append(1, '\n').append(std::to_string(group));
        squad = squadIndex().squad(baseDataJson, keys, st->loadStamp());
#ifndef NDEBUG
        if (squad) {
            buildSquad(record, placed, worn, *values, group, sortSlot, fresh, nullptr);
            if (!(fresh == *squad)) {
                std::fprintf(stderr, "KTSquadIndex: a kept squad differs from the record\n");
                std::abort();
            }
        }
#endif
    }
    if (!squad) {
        fresh = KTSquadIndex::Squad();
        // Heroes the caller passed in come first in the new list, ahead of those built from the
        // record.
        fresh.heroes = std::move(heroes);
        buildSquad(record, placed, worn, *values, group, sortSlot, fresh, own ? &squadIndex() : nullptr);
        squad = keys.empty() ? &fresh : &squadIndex().keepSquad(keys, std::move(fresh));
    }
    // A copy, because the steps below write gated equipment and final values into the heroes, and
    // the kept squad must stay as it was before the gates.
    heroes = squad->heroes;
    std::vector<KTHero> team = squad->team;
    const std::vector<KTSquadIndex::Squad::Seat>& seats = squad->seats;

    // 4. The open gates, counted over this squad; stored only for the player's own squad.
    EightInnerGatesData* gates = EightInnerGatesData::shared();
    // The address test picks out the player's own armed list. The level is counted anew on each
    // call, also when the squad itself was kept.
    const int gateLevel = &heroes == &herosArmed ? gates->getCurrentLevel(heroes) : gates->countOpenGates(heroes);

    // 5. The equipment gates, summed once, on the pieces worn under the equipment key.
    const EquipGates equipPlus = equipGates(equipKey, gateLevel);
    for (const KTSquadIndex::Squad::Worn& w : squad->worn) {
        // Starts from the ungated values each time, so the gate factor cannot pile up over
        // repeated calls: 200 attack with a gate of 0.15 gives 230.
        double a = w.attack;
        double d = w.defense;
        if (w.gated) {
            a *= 1.0 + equipPlus.attack;
            d *= 1.0 + equipPlus.defense;
        }
        KTHero& h = heroes[w.hero];
        // Type 0 is the weapon, 1 the armour, and any other type goes to the cowry slot. The
        // values are assigned, not added, so of two pieces of one type on a hero the last one
        // counts.
        switch (w.type) {
        case 0:
            h.weaponAtk = a;
            h.weaponDef = d;
            break;
        case 1:
            h.armorAtk = a;
            h.armorDef = d;
            break;
        default:
            h.cowryAtk = a;
            h.cowryDef = d;
            break;
        }
    }

    // 8. Battle buildings: a later building of an index replaces an earlier one.
    double buildingAtk = 0;
    double buildingDef = 0;
    const Json::Value& buildings = member(record, "buildListJson");
    if (buildings.isArray()) {
        for (const Json::Value& b : buildings) {
            int index = intAt(b, "build_index");
            if (index == kAttackBuilding) buildingAtk = buildBuffOf(b) / 100.0;
            else if (index == kDefenseBuilding) buildingDef = buildBuffOf(b) / 100.0;
        }
    }

    // 9. Pets of this record's owner placed in this squad.
    double petAtk = 0, petDef = 0, petSkill = 0, petFourth = 0;
    // The otherPlayer flag chooses whose pets count, not the own test above: a different record
    // passed with the flag off still uses the player's pets, while the buildings come from that
    // record.
    monsterBuff(member(otherPlayer ? record : baseDataJson.read(), "monsterListJson"), group, petAtk, petDef, petSkill,
                petFourth);

    // 10. The love room, each seat paired with the card it was built from.
    const Json::Value& loveEffect = st->getConfigJson("loverhomeeffect");
    const Json::Value& seatTable = st->table(KTTable::AccessoryTeam);
    double teamAtk = 0;
    double teamDef = 0;
    for (size_t j = 0; j < team.size(); ++j) {
        const KTHero& t = team[j];
        const KTSquadIndex::Squad::Seat& seat = seats[j];
        // Style -3 reads entry 3, -1 reads entry 2, other styles up to 9 read entry 0, and those
        // above 9 read entry 1.
        int k = seat.style == -3 ? 3 : seat.style == -1 ? 2 : seat.style <= 9 ? 0 : 1;
        // The config entry is a percentage but the seat's effect is already a fraction: 20 and
        // 0.05 give a share of 0.25. Seats count from 1, table rows from 0.
        double share = kt::json::toDouble(element(loveEffect, k)) / 100.0 +
                       kt::json::doubleAt(element(seatTable, seat.seat - 1), "effect");
        // transDef is taken out of attack and transAtk out of defence before the share is applied.
        // Shares from all seats are summed, and step 12 adds the sum to each squad hero.
        teamAtk += (t.cardAtkPlus + t.baseAtk - t.transDef) * share;
        teamDef += (t.cardDefPlus + t.baseDef - t.transAtk) * share;
    }

    // 11. Factors.
    const double gateAtk = gates->plusHeroAtk(gateLevel) / 100.0;
    const double gateDef = gates->plusHeroDef(gateLevel) / 100.0;
    // The bonuses are added together, not multiplied: 0.20 from buildings, 0.10 from pets and 0.05
    // from gates give 1.35.
    const double factorAtk = 1.0 + buildingAtk + petAtk + gateAtk;
    const double factorDef = 1.0 + buildingDef + petDef + gateDef;

    // 12. Final values: only the two floors and the last truncation drop fractions.
    for (KTHero& h : heroes) {
        // With baseAtk 1000, cardAtkPlus 200, transDef 100 and atkMul 0.5 this is 1100 * 1.5 =
        // 1650. The transDef removed here comes back in finalDef, and transAtk likewise moves from
        // defence to finalAtk.
        h.heroAtk = (h.cardAtkPlus + h.baseAtk - h.transDef) * (1.0 + h.atkMul);
        h.heroDef = (h.cardDefPlus + h.baseDef - h.transAtk) * (1.0 + h.defMul);
        double equipAtk = std::floor(h.weaponAtk + h.armorAtk + h.cowryAtk);
        double equipDef = std::floor(h.weaponDef + h.armorDef + h.cowryDef);
        // Equipment is added after the factor, so buildings, pets and hero gates do not raise it:
        // 1650 * 1.35 + 230 = 2457.5, floored to 2457.
        double a = std::floor(h.heroAtk * factorAtk + equipAtk);
        double d = std::floor(h.heroDef * factorDef + equipDef);
        // These parts are added unscaled, and their fractions last until the truncation: 2457 with
        // 50.6 from the love room and 10 from snakes gives 2517.
        h.finalAtk = truncToInt(a + teamAtk + h.snakeAtk + h.activateAtk + h.transAtk);
        h.finalDef = truncToInt(d + teamDef + h.snakeDef + h.activateDef + h.transDef);
        // Adds to the totals the caller passed in, so they must be zeroed beforehand if only this
        // squad is to count.
        attack = addClamped(attack, h.finalAtk);
        defense = addClamped(defense, h.finalDef);
    }

    // Moved out only now, as step 10 still needed the team; a null teamOut means the caller does
    // not want it.
    if (teamOut) *teamOut = std::move(team);
}

// ---- single heroes ------------------------------------------------------------------------------

void ReturnBaseData::getArmedHeroTotalAttackAndDefense(int cardId, int& attack, int& defense) const {
    attack = 0;
    defense = 0;
    // Finds the card's slot in the current squad. The values then come from herosArmed, so they
    // are as recent as the last calculateAttackAndDefense.
    int p = getCardData(2, "card_id", cardId, posKey("card_pos", getCurrentSquad()).c_str());
    getHeroTotalAttackAndDefense(0, attack, defense, p, herosArmed);
}

float ReturnBaseData::getEquipArtValue(int cardId) const {
    const int g = getCurrentSquad();
    int p = getCardData(2, "card_id", cardId, posKey("card_pos", g).c_str());
    // Slot 0 means the card is not placed in the current squad, so it wears nothing that could
    // count.
    if (p == 0) return 0.f;
    // The worn pieces from the squad index: the card's page asks on every redraw, and a walk
    // of the whole bag for the few pieces one hero wears grew with the bag.
    KTStatic* st = KTStatic::shared();
    float sum = 0.f;
    for (const KTSquadIndex::Piece& piece : squadIndex().pieces(baseDataJson, posKey("props_pos", g))) {
        // Cards and pieces are matched by position number: a piece belongs to this hero when its
        // props_pos equals the card's card_pos in the same group.
        if (piece.position == p) sum += st->getEquipTishuValue(piece.index, piece.level, piece.ownedId);
    }
    return sum;
}
