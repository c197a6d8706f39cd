// Shared pieces of the squad, power, skill, building and gate tests: the squad fixture set
// loaded, a fresh record with a server clock, and builders of owned entries.
#pragma once

#include <json/json.h>

#include <sstream>
#include <string>
#include <vector>

#include "Classes/UI/GameSeams.h"
#include "Classes/data/EightInnerGatesData.h"
#include "Classes/data/KTHero.h"
#include "Classes/data/KTJson.h"
#include "engine/Log.h"
#include "framework/TMUtils.h"
#include "tests/data/DataTestKit.h"

namespace kt::test {

// Prepares a record whose server clock reads kNow, with squad texts and the tables loaded, and
// lets a test fill it with owned entries. The builders write straight into the record's JSON under
// the field names the game code reads. Their short forms work on the player's own document, while
// the forms with a record argument can fill another one. The computed heroes are then read back
// through armed, or turned into text by describe so that whole lists can be compared.
class SquadDataTest : public StaticDataTest {
public:
    static constexpr int kNow = 100000;

protected:
    void SetUp() override {
        StaticDataTest::SetUp();
        KTReadFile::shared()->setOnlineConfig(
            parseJson(R"({"languages": {"1": {"filePrefix": "localization_SQUAD"}}})"));
        KTReadFile::shared()->setLanguageNumber(1);
        // The base SetUp has already loaded the tables under an empty online config, so they are
        // loaded again now that the squad language is chosen.
        reload();
        // reload replaces only KTStatic, so this shared holder needs its own init for every test.
        EightInnerGatesData::shared()->init();
        // The source is set outside the fixture object and would outlive it, which is why TearDown
        // installs the game's seams again.
        ReturnBaseData::setViewedSquadSource(nullptr);
        doc()["level"] = 1;
        doc()["current_hero_group"] = 0;
        setServerTime(kNow);
    }
    void TearDown() override {
        kt::ui::installGameSeams();  // the game's viewed squad back
        StaticDataTest::TearDown();
    }

    // The server time now is `seconds`; it moves on with the device up-time.
    void setServerTime(int seconds) {
        // The two values belong together: the current time is the stored seconds plus the up-time
        // passed since the record time. With 100000 stored at up-time 50, up-time 60 reads as
        // 100010.
        rec()->set_serverSeconds(seconds);
        rec()->set_serverSecondsRecordTime(static_cast<int>(TMGetSystemUpTime()));
    }

    // An owned card of the player, placed nowhere.
    Json::Value& card(int id, int heroIndex, Json::Value& record) {
        // The entry is created on first use, so a second call with the same id resets these fields
        // in the same entry and keeps any others a test has added.
        Json::Value& c = record["cardListJson"][kt::json::key(id)];
        c["card_id"] = id;
        c["card_index"] = heroIndex;
        c["card_level"] = 1;
        c["card_style"] = 2;
        for (int g = 0; g < 6; ++g) c["card_pos" + std::to_string(g)] = 0;
        return c;
    }
    Json::Value& card(int id, int heroIndex) { return card(id, heroIndex, doc()); }

    // The id is the key of the owned entry and itemIndex is only a field. Two pieces may share an
    // itemIndex, but a repeated id writes over the first piece.
    Json::Value& piece(int id, int itemIndex, int type, Json::Value& record) {
        Json::Value& p = record["propsListJson"][kt::json::key(id)];
        p["props_id"] = id;
        p["props_index"] = itemIndex;
        p["props_type"] = type;
        p["props_level"] = 1;
        p["starStep"] = 0;
        for (int g = 0; g < 6; ++g) p["props_pos" + std::to_string(g)] = 0;
        return p;
    }
    Json::Value& piece(int id, int itemIndex, int type) { return piece(id, itemIndex, type, doc()); }

    // itemId and slot are stored without looking at propsListJson, so the piece a gem refers to
    // may be added before or after it.
    void gem(int id, int gemIndex, int itemId, int slot, Json::Value& record) {
        Json::Value& g = record["gemListJson"][kt::json::key(id)];
        g["gem_id"] = id;
        g["gem_index"] = gemIndex;
        g["gem_itemid"] = itemId;
        g["gem_pos"] = slot;
    }
    void gem(int id, int gemIndex, int itemId, int slot) { gem(id, gemIndex, itemId, slot, doc()); }

    // A building appended to the list and counted.
    Json::Value& building(int id, int index, int level, int modeOrTax, int limitOrItem) {
        Json::Value b;
        b["build_id"] = id;
        b["build_index"] = index;
        b["build_level"] = level;
        b["build_pos"] = id;
        b["build_last_tax_time_or_mode"] = modeOrTax;
        b["build_last_item_time_or_mode_limit"] = limitOrItem;
        // Buildings are kept in an array, not under their ids, so using an id twice gives two
        // entries.
        Json::Value& list = doc()["buildListJson"];
        list.append(b);
        // The count is stored beside the list and has to follow it; a test that appends to the
        // list by hand must update this number too.
        doc()["buildListNum"] = static_cast<int>(list.size());
        // append stores a copy of b, so the caller gets the stored element and can still change
        // it.
        return list[list.size() - 1];
    }

    // Works like building, but on the record it is given: the pet goes to the end of
    // monsterListJson and monsterListNum is set to the new size.
    Json::Value& pet(int id, int petIndex, int level, Json::Value& record) {
        Json::Value p;
        p["monster_id"] = id;
        p["monster_index"] = petIndex;
        p["monster_level"] = level;
        for (int g = 0; g < 6; ++g) p["monster_pos" + std::to_string(g)] = 0;
        Json::Value& list = record["monsterListJson"];
        list.append(p);
        record["monsterListNum"] = static_cast<int>(list.size());
        return list[list.size() - 1];
    }
    Json::Value& pet(int id, int petIndex, int level) { return pet(id, petIndex, level, doc()); }

    // Searches by cardId, not by list position. Null means that the armed list has no such card,
    // so check the pointer before reading from it.
    const KTHero* armed(int cardId) const {
        for (const KTHero& h : ReturnBaseData::instance()->getHerosArmed()) {
            if (h.cardId == cardId) return &h;
        }
        return nullptr;
    }
};

// Every field of a hero as text, so lists compare field by field.
inline std::string describe(const KTHero& h) {
    // Separators keep neighbouring values apart: 1 and 23 give 1|23, while 12 and 3 give 12|3. A
    // field added to KTHero must be added here as well, or comparisons will not notice it.
    std::ostringstream o;
    o << h.listIndex << '|' << h.cardId << '|' << h.cardIndex << '|' << h.pid << '|' << h.star << '|' << h.cardLevel
      << '|' << h.gender << '|' << h.group << '|' << h.cardAtkPlus << '|' << h.cardDefPlus << '|';
    for (int p : h.cardPos) o << p << ',';
    o << '|' << h.weaponIndex << ',' << h.weaponPid << ',' << h.weaponStar << ',' << h.weaponLevel << '|'
      << h.armorIndex << ',' << h.armorPid << ',' << h.armorStar << ',' << h.armorLevel << '|' << h.cowryIndex << ','
      << h.cowryPid << ',' << h.cowryStar << ',' << h.cowryLevel << '|' << h.toughExp << '|' << h.baseAtk << ','
      << h.baseDef << ',' << h.heroAtk << ',' << h.heroDef << '|' << h.weaponAtk << ',' << h.weaponDef << ','
      << h.armorAtk << ',' << h.armorDef << ',' << h.cowryAtk << ',' << h.cowryDef << '|' << h.snakeAtk << ','
      << h.snakeDef << '|' << h.finalAtk << ',' << h.finalDef << '|' << h.atkMul << ',' << h.defMul << '|';
    for (const auto& s : h.appliedSkills) o << s << ';';
    o << '|';
    for (int s : h.appliedOwners) o << s << ';';
    o << '|' << h.transAtk << ',' << h.transDef << ',' << h.activateAtk << ',' << h.activateDef;
    return o.str();
}

// Keeps the list order, so the same heroes in another order compare as different.
inline std::vector<std::string> describe(const std::vector<KTHero>& list) {
    std::vector<std::string> out;
    for (const KTHero& h : list) out.push_back(describe(h));
    return out;
}

}  // namespace kt::test
