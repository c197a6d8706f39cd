// Loading the static tables and the indexes built on the way.
#include "Classes/data/KTStatic.h"

#include <tinyxml.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "Classes/data/KTJson.h"
#include "Classes/data/KTReadFile.h"

namespace {

// Brings the static tables in through one fixed list of steps; a step either reads a JSON file,
// possibly over several calls, or builds an index over tables read before it. shared() runs the
// remaining steps at once, while loadAhead() spreads them over calls on a second instance that
// takes the shared place when whole. Both go through loadStep(), which keeps its position in the
// instance, so either can carry on where the other stopped. Several indexes hold addresses of
// records inside the tables, so an index step must follow its table's step, and replacing a table
// calls for rebuilding its index.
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
// Checks the number of rows, not their order: two swapped rows would still compile and load each
// file under the other's enumerator.
static_assert(sizeof(kTableNames) / sizeof(kTableNames[0]) == static_cast<size_t>(KTTable::Count));

}  // namespace

KTStatic* KTStatic::_shared = nullptr;
// The functions below leave at most one of the two pointers set: a finished or taken-over load
// moves to _shared, and replaceShared() drops a begun one.
KTStatic* KTStatic::_loading = nullptr;

KTStatic* KTStatic::shared() {
    if (!_shared) {
        if (_loading) {
            // What loadAhead left is loaded now: a reader cannot wait for the spare frames.
            std::swap(_shared, _loading);
            // loadStep() takes the budget by reference and reduces it, so it needs a variable even
            // when there is no limit.
            size_t unlimited = SIZE_MAX;
            while (_shared->loadStep(unlimited)) {
            }
        } else {
            // Assigned before init(), so a call to shared() made during the load returns this
            // instance instead of creating another.
            _shared = new KTStatic();
            _shared->init();
        }
    }
    return _shared;
}

bool KTStatic::loadAhead(int steps, size_t textBytes) {
    if (_shared) return false;
    if (!_loading) _loading = new KTStatic();
    bool more = _loading->loadStep(textBytes);
    // The first step has already run, so this counts from 1, and a steps value of 0 or less still
    // gives one step. With steps 3 and a budget of 1000, tables of 400 and 300 bytes leave 300 for
    // the third; if that is longer, its reading stops part way, the budget becomes 0 and the next
    // call resumes it.
    for (int i = 1; more && i < steps && textBytes > 0; ++i) more = _loading->loadStep(textBytes);
    if (more) return true;
    // _shared is null here, so the swap also clears _loading.
    std::swap(_shared, _loading);
    return false;
}

double KTStatic::loadedShare() {
    if (_shared) return 1;
    if (!_loading) return 0;
    const double inStep = _loading->reading_ ? _loading->reading_->share() : 0;
    // Each step weighs the same whatever its size. There are 56 tables and 7 index or XML steps,
    // so 21 finished steps and a table half read give 21.5 / 63, about 0.34.
    return (static_cast<double>(_loading->nextStep_) + inStep) / static_cast<double>(loadSteps().size());
}

void KTStatic::replaceShared(KTStatic* next) {
    // Retained before the old instance is released, so passing the current shared instance does
    // not destroy it in between.
    if (next) next->retain();
    KTStatic* old = _shared;
    _shared = next;
    if (old) old->release();
    // A load begun ahead read the files the new instance replaces.
    if (_loading) {
        _loading->release();
        _loading = nullptr;
    }
}

KTStatic::KTStatic() = default;
KTStatic::~KTStatic() = default;

const char* KTStatic::tableFile(KTTable t) {
    size_t i = static_cast<size_t>(t);
    return i < static_cast<size_t>(KTTable::Count) ? kTableNames[i].file : "";
}

// Compares the stem exactly, case included, against each row in turn; the overload taking a
// KTTable goes straight to the table. A table whose step has not run yet also reads as null.
const Json::Value& KTStatic::table(const std::string& stem) const {
    for (size_t i = 0; i < static_cast<size_t>(KTTable::Count); ++i) {
        if (stem == kTableNames[i].stem) return tables_[i];
    }
    return kt::json::null();
}

Json::Value KTStatic::getTutorialJson() const { return table(KTTable::Tut); }

// The list is built once and used by every instance. Its order is a dependency order: moving a
// build step ahead of the tables it reads would index empty or replaced tables.
const std::vector<KTStatic::LoadStep>& KTStatic::loadSteps() {
    static const std::vector<LoadStep> steps = [] {
        std::vector<LoadStep> s;
        // Adds both ends and everything between them in enumerator order, so a new enumerator
        // inside a range is loaded without a change here, while one outside the ranges is not.
        auto upTo = [&s](KTTable first, KTTable last) {
            for (int i = static_cast<int>(first); i <= static_cast<int>(last); ++i)
                s.push_back({static_cast<KTTable>(i), nullptr});
        };
        auto then = [&s](void (*build)(KTStatic&)) { s.push_back({KTTable::Count, build}); };
        upTo(KTTable::Gamebase, KTTable::Config);
        upTo(KTTable::Item, KTTable::Item);
        then([](KTStatic& k) { k.buildItemIndexes(); });
        upTo(KTTable::Hero, KTTable::Hero);
        then([](KTStatic& k) { k.buildHeroIndexes(); });
        upTo(KTTable::BaseSkillDesc, KTTable::Arenathing);
        // Task and Hightask lie in the range just added, so the phase index cannot move ahead of
        // it.
        then([](KTStatic& k) {
            k.buildTaskIndexes();
            k.bizBuildingList_.clear();
            k.battleBuildingList_.clear();
            k.getBizBuildingList();
            k.getBattleBuildingList();
        });
        upTo(KTTable::Tip, KTTable::Uniontask);
        // An XML document is parsed whole within its step and takes nothing off the text budget,
        // unlike a JSON table.
        then([](KTStatic& k) { k.pushMessageDocument_.reset(KTReadFile::shared()->parseStaticXml("static/gb.xml")); });
        then([](KTStatic& k) { k.strategyDocument_.reset(KTReadFile::shared()->parseStaticXml("static/gl.xml")); });
        upTo(KTTable::AccessoryTeam, KTTable::GTask3);
        then([](KTStatic& k) { k.buildGrowUpTaskGroups(); });
        upTo(KTTable::Exam, KTTable::Godraid);
        then([](KTStatic& k) { k.buildGodRaidEntries(); });
        upTo(KTTable::BulletScreen, KTTable::WarBetweenNations);
        return s;
    }();
    return steps;
}

bool KTStatic::loadStep(size_t& textBytes) {
    const std::vector<LoadStep>& steps = loadSteps();
    if (nextStep_ >= steps.size()) return false;
    const LoadStep& step = steps[nextStep_];
    if (step.build) {
        step.build(*this);
    } else {
        // A reader left from an earlier call means the table is part way through; creating another
        // would start it again from the beginning.
        if (!reading_) {
            static uint64_t lastLoad = 0;
            // Drawn for each table begun, not once per load, so a stamp noted during a load
            // differs from the final one. If no other load comes between, the first full load ends
            // at 56 and the second at 112.
            loadStamp_ = ++lastLoad;
            reading_ = KTReadFile::shared()->beginStaticJson(tableFile(step.table));
        }
        // The reader's count covers the whole table, so the difference is what this call read:
        // with 700 of 1000 bytes read earlier, finishing the table costs 300.
        const size_t before = reading_->readSoFar();
        // True means text is left. The step does not advance, and the zero budget ends
        // loadAhead()'s loop for this call.
        if (reading_->readOn(textBytes)) {
            textBytes = 0;
            return true;
        }
        // The reader may go past the budget, and the subtraction is unsigned: 260 bytes read on a
        // budget of 200 must give 0, not wrap to a huge number.
        textBytes -= std::min(textBytes, reading_->readSoFar() - before);
        // The value is moved out before the reader that holds it is destroyed. Addresses of
        // records in the table's former content end here.
        mutableTable(step.table) = std::move(reading_->value());
        reading_.reset();
    }
    ++nextStep_;
    // False comes with the last step itself, not one call later.
    return nextStep_ < steps.size();
}

// Starts again at the first step and drops a half-read table, so calling it on a loaded instance
// reads everything anew.
bool KTStatic::init() {
    nextStep_ = 0;
    reading_.reset();
    size_t unlimited = SIZE_MAX;
    while (loadStep(unlimited)) {
    }
    return true;
}

Json::Value KTRecordList::toJson() const {
    Json::Value out(Json::arrayValue);
    for (const Json::Value& r : *this) out.append(r);
    return out;
}

const KTRecordList& KTRecordsByStar::operator[](const std::string& star) const {
    static const KTRecordList none;
    // The length is tested first, so "10" or "05" gives the empty list instead of being read by
    // its first digit; "3" gives stars_[2].
    if (star.size() != 1 || star[0] < '1' || star[0] > '5') return none;
    return stars_[static_cast<size_t>(star[0] - '1')];
}

bool KTRecordsByStar::empty() const {
    for (const KTRecordList& list : stars_) {
        if (!list.empty()) return false;
    }
    return true;
}

void KTRecordsByStar::clear() {
    for (KTRecordList& list : stars_) list.clear();
}

Json::Value KTRecordsByStar::toJson() const {
    Json::Value out(Json::objectValue);
    for (int star = 1; star <= 5; ++star) {
        const KTRecordList& list = stars_[static_cast<size_t>(star - 1)];
        if (!list.empty()) out[kt::json::key(star)] = list.toJson();
    }
    return out;
}

namespace {

// One walk of a table in key order: the records of star 1-5 get their "id", and `take` sees
// each of them with its star. Lists filled per star and read star 1 first are in the order of
// a walk per star.
template <class Take>
void walkStars(Json::Value& table, Take take) {
    if (!table.isObject()) return;
    // JsonCpp keeps object keys in text order, so "100" comes before "20", and the lists filled
    // here keep that order within a star.
    for (auto it = table.begin(); it != table.end(); ++it) {
        Json::Value& record = *it;
        if (!record.isObject()) continue;
        const int star = kt::json::intAt(record, "star");
        if (star < 1 || star > 5) continue;
        // Written before take() runs, because the callbacks read "id" back. Records that a
        // callback then turns down keep it too.
        record["id"] = it.name();
        take(record, star, kt::json::textToInt(kt::json::member(record, "pid")));
    }
}

// The id a lookup by id finds under this key: only a key that is its id's own decimal text.
bool idOfKey(const std::string& name, int* id) {
    const long long n = std::strtoll(name.c_str(), nullptr, 10);
    // The range test comes before the cast to int. Writing the number back as text refuses "007"
    // and "12a", which would otherwise take the place of ids 7 and 12.
    if (n < INT_MIN || n > INT_MAX || kt::json::key(static_cast<int>(n)) != name) return false;
    *id = static_cast<int>(n);
    return true;
}

void appendByStar(std::vector<int>& ids, const std::array<std::vector<int>, 5>& byStar) {
    for (const std::vector<int>& star : byStar) ids.insert(ids.end(), star.begin(), star.end());
}

}  // namespace

// Fills the lists from a single walk of the item table. The ids are gathered per star and joined
// afterwards, so with "100" of star 2 and "200" of star 1 the weapon ids read 200, 100. The star
// lists hold addresses into the table, while the id lists hold plain numbers.
void KTStatic::buildItemIndexes() {
    weaponsByStar_.clear();
    armoursByStar_.clear();
    cowriesByStar_.clear();
    collectWeaponIds_.clear();
    collectArmourIds_.clear();
    collectCowryIds_.clear();
    std::array<std::vector<int>, 5> weaponIds, armourIds, cowryIds;
    walkStars(mutableTable(KTTable::Item), [&](const Json::Value& record, int star, int pid) {
        KTRecordsByStar* byStar = nullptr;
        std::array<std::vector<int>, 5>* ids = nullptr;
        switch (kt::json::intAt(record, "type")) {
        case 1:
            byStar = &armoursByStar_;
            ids = &armourIds;
            break;
        case 0:
            byStar = &weaponsByStar_;
            ids = &weaponIds;
            break;
        case 33:
            byStar = &cowriesByStar_;
            ids = &cowryIds;
            break;
        default: return;
        }
        // Both conditions must hold for a record to be listed: isColl is 1 and pid is 0.
        if (kt::json::intAt(record, "isColl") != 1 || pid != 0) return;
        byStar->star(star).push_back(record);
        (*ids)[static_cast<size_t>(star - 1)].push_back(kt::json::textToInt(record["id"]));
    });
    appendByStar(collectWeaponIds_, weaponIds);
    appendByStar(collectArmourIds_, armourIds);
    appendByStar(collectCowryIds_, cowryIds);
}

void KTStatic::buildHeroIndexes() {
    heroesByStar_.clear();
    markHeroes_.clear();
    styleHeroes_.clear();
    plainHeroesByStar_.clear();
    heroStars_.clear();
    // A walk of its own, because getting a star by id must work for heroes the lists below leave
    // out: those not collectable, with a pid, or with a star outside 1 to 5.
    const Json::Value& heroes = table(KTTable::Hero);
    if (heroes.isObject()) {
        for (auto it = heroes.begin(); it != heroes.end(); ++it) {
            int id = 0;
            if (idOfKey(it.name(), &id)) heroStars_[id] = kt::json::intAt(*it, "star");
        }
    }
    collectHeroIds_.clear();
    godHeroIds_.clear();
    std::array<std::vector<int>, 5> heroIds, godIds;
    std::array<KTRecordList, 5> markByStar, styleByStar;
    walkStars(mutableTable(KTTable::Hero), [&](const Json::Value& record, int star, int pid) {
        if (kt::json::intAt(record, "isColl") != 1 || pid != 0) return;
        const auto s = static_cast<size_t>(star - 1);
        const int id = kt::json::textToInt(record["id"]);
        heroesByStar_.star(star).push_back(record);
        heroIds[s].push_back(id);
        // Tested after the collectable filter, so the god hero ids are a subset of the collect
        // hero ids.
        if (kt::json::intAt(record, "godCondition") != 0) godIds[s].push_back(id);
        const int style = kt::json::intAt(record, "style");
        // Splits the listed heroes into three groups without overlap, with mark deciding before
        // style. Mark 2 with style 12 goes to the mark heroes alone; mark 0 goes to the style
        // heroes with style 10 or -1, and to the plain ones with style 9.
        if (kt::json::intAt(record, "mark") > 0) {
            markByStar[s].push_back(record);
        } else if (style > 9 || style == -1) {
            styleByStar[s].push_back(record);
        } else {
            plainHeroesByStar_.star(star).push_back(record);
        }
    });
    appendByStar(collectHeroIds_, heroIds);
    appendByStar(godHeroIds_, godIds);
    // Joins the five lists from star 1 up; the flat lists no longer tell where one star ends.
    for (size_t s = 0; s < 5; ++s) {
        for (const Json::Value& r : markByStar[s]) markHeroes_.push_back(r);
        for (const Json::Value& r : styleByStar[s]) styleHeroes_.push_back(r);
    }
}

// Indexes the phases of both task tables by id, slot 0 for Task and 1 for Hightask, and writes
// each phase's position into the table itself. The index keeps addresses of the phases, which stay
// put because only members inside them are added.
void KTStatic::buildTaskIndexes() {
    for (KTTable t : {KTTable::Task, KTTable::Hightask}) {
        auto& byId = taskPhases_[t == KTTable::Task ? 0 : 1];
        byId.clear();
        Json::Value& phases = mutableTable(t);
        if (!phases.isObject()) continue;
        int previousChapter = -1;
        int inChapter = 0;
        int inAll = 0;
        // Phases run in numeric id order: "10000" comes after "9999".
        std::vector<std::string> keys = phases.getMemberNames();
        std::stable_sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
            return std::atoll(a.c_str()) < std::atoll(b.c_str());
        });
        for (const std::string& k : keys) {
            Json::Value& phase = phases[k];
            int id = 0;
            // Comes before the object test, so an entry that is no object can be found by id but
            // takes no position number.
            if (idOfKey(k, &id)) byId[id] = &phase;
            if (!phase.isObject()) continue;
            int chapter = kt::json::intAt(phase, "chapterId");
            // Compares with the phase just before, so a chapter that comes back after another
            // starts at 0 again. Chapters 1, 1, 2 give 0, 1, 0 within the chapter and 0, 1, 2
            // overall.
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
            // A group is a run of neighbouring records of one type, so types 1, 1, 2, 1 make three
            // groups, not two. The first flag keeps the initial previousType of 0 from closing an
            // empty group before the first record.
            if (!first && type != previousType) {
                growUpTaskGroups_.push_back(group);
                group = Json::Value(Json::arrayValue);
            }
            group.append(record);
            previousType = type;
            first = false;
        }
    }
    // The loop closes a group when the next one begins, so the last is added here. A table without
    // records therefore gives one empty group, not an empty list.
    growUpTaskGroups_.push_back(group);
}

void KTStatic::buildGodRaidEntries() {
    godRaidEntries_.clear();
    const Json::Value& raid = table(KTTable::Godraid);
    // An array already has its order and is copied as it stands.
    if (raid.isArray()) {
        for (const Json::Value& entry : raid) godRaidEntries_.push_back(entry);
        return;
    }
    if (!raid.isObject()) return;
    // Keyed by stage: in the keys' numeric order ("10" after "9"), not the text order.
    std::vector<std::pair<long long, std::string>> keys;
    for (const std::string& k : raid.getMemberNames()) keys.emplace_back(std::atoll(k.c_str()), k);
    // Keys with no leading number count as 0, and the stable sort keeps keys of equal number in
    // text order.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& k : keys) godRaidEntries_.push_back(raid[k.second]);
}
