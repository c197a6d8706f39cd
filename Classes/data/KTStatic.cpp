// Loading the static tables and the indexes built on the way.
#include "Classes/data/KTStatic.h"

#include <tinyxml.h>

#include "Classes/data/KTJson.h"
#include "Classes/data/KTReadFile.h"

namespace {

struct TableName {
    const char* stem;
    const char* file;
};

// Indexed by KTTable.
constexpr TableName kTableNames[] = {
    {"gamebase", "metafile/gamebase.json"},
    {"exchangeInfor", "metafile/exchangeInfor.json"},
    {"config", "static/config.json"},
    {"item", "static/item.json"},
    {"hero", "static/hero.json"},
    {"base_skill_desc", "static/base_skill_desc.json"},
    {"pet", "static/pet.json"},
    {"luckytiantian", "static/luckytiantian.json"},
    {"vipbag", "static/vipbag.json"},
    {"building", "static/building.json"},
    {"user", "static/user.json"},
    {"guaguacard", "static/guaguacard.json"},
    {"skill", "static/skill.json"},
    {"skill_desc", "static/skill_desc.json"},
    {"randomskill_desc", "static/randomskill_desc.json"},
    {"score", "static/score.json"},
    {"task", "static/task.json"},
    {"hightask", "static/hightask.json"},
    {"vip", "static/vip.json"},
    {"worldboss", "static/worldboss.json"},
    {"worldbosschange", "static/worldbosschange.json"},
    {"worldbossreward", "static/worldbossreward.json"},
    {"gem", "static/gem.json"},
    {"gemchange", "static/gemchange.json"},
    {"gemprobability", "static/gemprobability.json"},
    {"union", "static/union.json"},
    {"unionshop", "static/unionshop.json"},
    {"bb_npc", "static/bb_npc.json"},
    {"bb_0", "static/bb_0.json"},
    {"bb_1", "static/bb_1.json"},
    {"monthsign", "static/monthsign.json"},
    {"warTeamShop", "static/warTeamShop.json"},
    {"arenathing", "static/arenathing.json"},
    {"tip", "static/tip.json"},
    {"tut", "static/tut.json"},
    {"report", "static/report.json"},
    {"exp", "static/exp.json"},
    {"chest", "static/chest.json"},
    {"retrieve_items", "static/retrieve_items.json"},
    {"bodyskill", "static/bodyskill.json"},
    {"uniontask", "static/uniontask.json"},
    {"accessoryTeam", "static/accessoryTeam.json"},
    {"boatbigwork", "static/boatbigwork.json"},
    {"boatbigworkreward", "static/boatbigworkreward.json"},
    {"g_task_1", "static/g_task_1.json"},
    {"g_task_2", "static/g_task_2.json"},
    {"g_task_3", "static/g_task_3.json"},
    {"exam", "static/exam.json"},
    {"magicraid", "static/magicraid.json"},
    {"charge", "static/charge.json"},
    {"snakehome", "static/snakehome.json"},
    {"holiday", "static/holiday.json"},
    {"godshop", "static/godshop.json"},
    {"godraid", "static/godraid.json"},
    {"bulletScreen", "static/bulletScreen.json"},
    {"warBetweenNations", "static/warBetweenNations.json"},
};
static_assert(sizeof(kTableNames) / sizeof(kTableNames[0]) == static_cast<size_t>(KTTable::Count));

}  // namespace

KTStatic* KTStatic::_shared = nullptr;

KTStatic* KTStatic::shared() {
    if (!_shared) {
        _shared = new KTStatic();
        _shared->init();
    }
    return _shared;
}

void KTStatic::replaceShared(KTStatic* next) {
    if (next) next->retain();
    KTStatic* old = _shared;
    _shared = next;
    if (old) old->release();
}

KTStatic::KTStatic() = default;
KTStatic::~KTStatic() = default;

const char* KTStatic::tableFile(KTTable t) {
    size_t i = static_cast<size_t>(t);
    return i < static_cast<size_t>(KTTable::Count) ? kTableNames[i].file : "";
}

const Json::Value& KTStatic::table(const std::string& stem) const {
    for (size_t i = 0; i < static_cast<size_t>(KTTable::Count); ++i) {
        if (stem == kTableNames[i].stem) return tables_[i];
    }
    return kt::json::null();
}

Json::Value KTStatic::getTutorialJson() const { return table(KTTable::Tut); }

void KTStatic::load(KTTable t) { KTReadFile::shared()->parseStaticJson(mutableTable(t), tableFile(t)); }

bool KTStatic::init() {
    auto upTo = [this](KTTable first, KTTable last) {
        for (int i = static_cast<int>(first); i <= static_cast<int>(last); ++i) load(static_cast<KTTable>(i));
    };
    upTo(KTTable::Gamebase, KTTable::Config);
    load(KTTable::Item);
    buildItemIndexes();
    load(KTTable::Hero);
    buildHeroIndexes();
    upTo(KTTable::BaseSkillDesc, KTTable::Arenathing);
    buildTaskIndexes();
    bizBuildingList_.clear();
    battleBuildingList_.clear();
    getBizBuildingList();
    getBattleBuildingList();
    upTo(KTTable::Tip, KTTable::Uniontask);
    pushMessageDocument_.reset(KTReadFile::shared()->parseStaticXml("static/gb.xml"));
    strategyDocument_.reset(KTReadFile::shared()->parseStaticXml("static/gl.xml"));
    upTo(KTTable::AccessoryTeam, KTTable::GTask3);
    buildGrowUpTaskGroups();
    upTo(KTTable::Exam, KTTable::Godraid);
    buildGodRaidEntries();
    upTo(KTTable::BulletScreen, KTTable::WarBetweenNations);
    return true;
}

void KTStatic::buildItemIndexes() {
    weaponsByStar_ = Json::Value(Json::objectValue);
    armoursByStar_ = Json::Value(Json::objectValue);
    cowriesByStar_ = Json::Value(Json::objectValue);
    collectWeaponIds_.clear();
    collectArmourIds_.clear();
    collectCowryIds_.clear();
    Json::Value& items = mutableTable(KTTable::Item);
    if (!items.isObject()) return;
    const Json::Value::Members keys = items.getMemberNames();
    for (int star = 1; star <= 5; ++star) {
        const std::string starKey = kt::json::key(star);
        for (const std::string& k : keys) {
            Json::Value& record = items[k];
            if (!record.isObject() || kt::json::intAt(record, "star") != star) continue;
            record["id"] = k;
            int pid = kt::json::textToInt(kt::json::member(record, "pid"));
            Json::Value* byStar = nullptr;
            std::vector<int>* ids = nullptr;
            switch (kt::json::intAt(record, "type")) {
            case 1:
                byStar = &armoursByStar_;
                ids = &collectArmourIds_;
                break;
            case 0:
                byStar = &weaponsByStar_;
                ids = &collectWeaponIds_;
                break;
            case 33:
                byStar = &cowriesByStar_;
                ids = &collectCowryIds_;
                break;
            default: continue;
            }
            if (kt::json::intAt(record, "isColl") == 1 && pid == 0) {
                (*byStar)[starKey].append(record);
                ids->push_back(kt::json::textToInt(record["id"]));
            }
        }
    }
}

void KTStatic::buildHeroIndexes() {
    heroesByStar_ = Json::Value(Json::objectValue);
    markHeroes_ = Json::Value(Json::arrayValue);
    styleHeroes_ = Json::Value(Json::arrayValue);
    plainHeroesByStar_ = Json::Value(Json::objectValue);
    collectHeroIds_.clear();
    godHeroIds_.clear();
    Json::Value& heroes = mutableTable(KTTable::Hero);
    if (!heroes.isObject()) return;
    const Json::Value::Members keys = heroes.getMemberNames();
    for (int star = 1; star <= 5; ++star) {
        const std::string starKey = kt::json::key(star);
        for (const std::string& k : keys) {
            Json::Value& record = heroes[k];
            if (!record.isObject() || kt::json::intAt(record, "star") != star) continue;
            record["id"] = k;
            int pid = kt::json::textToInt(kt::json::member(record, "pid"));
            if (kt::json::intAt(record, "isColl") != 1 || pid != 0) continue;
            int id = kt::json::textToInt(record["id"]);
            heroesByStar_[starKey].append(record);
            collectHeroIds_.push_back(id);
            if (kt::json::intAt(record, "godCondition") != 0) godHeroIds_.push_back(id);
            int style = kt::json::intAt(record, "style");
            if (kt::json::intAt(record, "mark") > 0) {
                markHeroes_.append(record);
            } else if (style > 9 || style == -1) {
                styleHeroes_.append(record);
            } else {
                plainHeroesByStar_[starKey].append(record);
            }
        }
    }
}

void KTStatic::buildTaskIndexes() {
    for (KTTable t : {KTTable::Task, KTTable::Hightask}) {
        Json::Value& phases = mutableTable(t);
        if (!phases.isObject()) continue;
        int previousChapter = -1;
        int inChapter = 0;
        int inAll = 0;
        for (const std::string& k : phases.getMemberNames()) {
            Json::Value& phase = phases[k];
            if (!phase.isObject()) continue;
            int chapter = kt::json::intAt(phase, "chapterId");
            if (chapter != previousChapter) inChapter = 0;
            phase["index_in_chapter"] = inChapter;
            phase["index_in_all"] = inAll;
            ++inChapter;
            ++inAll;
            previousChapter = chapter;
        }
    }
}

void KTStatic::buildGrowUpTaskGroups() {
    growUpTaskGroups_.clear();
    Json::Value group(Json::arrayValue);
    const Json::Value& tasks = table(KTTable::GTask1);
    bool first = true;
    int previousType = 0;
    if (tasks.isArray() || tasks.isObject()) {
        for (const Json::Value& record : tasks) {
            int type = kt::json::intAt(record, "type");
            if (!first && type != previousType) {
                growUpTaskGroups_.push_back(group);
                group = Json::Value(Json::arrayValue);
            }
            group.append(record);
            previousType = type;
            first = false;
        }
    }
    growUpTaskGroups_.push_back(group);
}

void KTStatic::buildGodRaidEntries() {
    godRaidEntries_.clear();
    const Json::Value& raid = table(KTTable::Godraid);
    if (!raid.isArray() && !raid.isObject()) return;
    for (const Json::Value& entry : raid) godRaidEntries_.push_back(entry);
}
