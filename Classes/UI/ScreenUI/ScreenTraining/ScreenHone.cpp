// The strengthen screen: opening, candidates and groups, layout, touch, the selection and
// its sums, strengthening and its replies, the alerts and closing.
#include "Classes/UI/ScreenUI/ScreenTraining/ScreenHone.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <map>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenRecruiting/RecruitingLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/EquipEvolutionLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/EvolutionLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/HoneShowLayer.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/ScreenUI/Squads/SquadLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTDisplayOrder.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/KTAttributeControl.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "engine/Director.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

namespace {

using kt::json::element;
using kt::json::intAt;
using kt::json::member;

constexpr const char* kFont = "FZYHJW.ttf";
constexpr const char* kClick = "sound/otherSound/os_1.mp3";
constexpr const char* kClose = "sound/otherSound/os_2.mp3";
constexpr const char* kLevelUp = "sound/otherSound/os_11.mp3";
const engine::Color3B kBrown(47, 17, 3);

// At most one screen is the open one. During a reopen two objects are alive for a moment, and this
// points at the newer; close() and the destructor clear it.
ScreenHone* gScreenHone = nullptr;

KTStatic* statics() { return KTStatic::shared(); }
ReturnBaseData* record() { return ReturnBaseData::instance(); }
std::string tip(int id) { return statics()->getTipByID(id); }
const Json::Value& config(const char* section) { return statics()->getConfigJson(section); }

// Kinds 0, 1 and 33 share the bag "propsListJson" and the "props_" keys. Kind 100 is turned into 0
// before it gets this far.
bool isEquipment(int kind) { return kind == 0 || kind == 1 || kind == 33; }

// What the list and its groups read of a spare card or piece of equipment, taken in one
// walk over its members: a list of thousands would otherwise search each entry's keys one
// at a time, six squad positions and four more.
struct Spare {
    // Borrowed: it points into the player's record or, for gems, into the copies made for the
    // list, and holds only while that document is left unchanged.
    const Json::Value* entry = nullptr;
    int id = 0;
    int index = 0;
    int type = 0;
    int starStep = 0;
    int level = 0;
    bool placed = false;  // in a squad
};

// The keys of one kind of thing, known when compiled so that each name is matched by a
// few inline compares; `position` is the squads' key stem ("card_pos" then 0-5).
struct CardKeys {
    // The empty type tells readSpare that cards have no type key to match, so Spare::type stays 0
    // for them.
    static constexpr std::string_view id = "card_id", index = "card_index", type = "", position = "card_pos";
};
struct PieceKeys {
    static constexpr std::string_view id = "props_id", index = "props_index", type = "props_type",
                                      position = "props_pos";
};
constexpr std::string_view kStarStep = "starStep";

// A key the thing lacks leaves its field at 0, and a value that is no object gives a Spare with
// nothing but its entry set.
template <class Keys>
Spare readSpare(const Json::Value& thing) {
    Spare s;
    s.entry = &thing;
    if (!thing.isObject()) return s;
    constexpr size_t stem = Keys::position.size();
    for (auto it = thing.begin(), end = thing.end(); it != end; ++it) {
        const char* nameEnd = nullptr;
        const char* name = it.memberName(&nameEnd);
        const std::string_view key(name, static_cast<size_t>(nameEnd - name));
        // The length test admits exactly one character after the stem: "card_pos3" matches, while
        // "card_pos", "card_pos6" and "card_pos10" do not.
        if (key.size() == stem + 1 && key.back() >= '0' && key.back() <= '5' && key.substr(0, stem) == Keys::position) {
            // One non-zero position is enough, and a later zero does not undo it.
            s.placed = s.placed || kt::json::toInt(*it) != 0;
        } else if (key == Keys::id) {
            s.id = kt::json::toInt(*it);
        } else if (key == Keys::index) {
            s.index = kt::json::toInt(*it);
        } else if (key == kStarStep) {
            s.starStep = kt::json::toInt(*it);
        } else if (!Keys::type.empty() && key == Keys::type) {
            s.type = kt::json::toInt(*it);
        }
    }
    return s;
}

// A gem copy as the list shows it, with its static level.
Spare readGem(const Json::Value& gem) {
    Spare s;
    s.entry = &gem;
    s.id = intAt(gem, "gem_id");
    s.index = intAt(gem, "gem_index");
    // The level is not looked up here: sparesFor writes "gem_level" into its copies before they
    // are read.
    s.level = intAt(gem, "gem_level");
    return s;
}

// Any kind other than 9 and 2 is read with the equipment's keys.
Spare readAny(int kind, const Json::Value& thing) {
    if (kind == 9) return readGem(thing);
    return kind == 2 ? readSpare<CardKeys>(thing) : readSpare<PieceKeys>(thing);
}

// The order is kept, so the flat list shows things in the order the record holds them.
std::vector<const Json::Value*> entriesOf(const std::vector<Spare>& spares) {
    std::vector<const Json::Value*> out;
    out.reserve(spares.size());
    for (const Spare& s : spares) out.push_back(s.entry);
    return out;
}

// With the menu itself at (0, 0), the positions given to its items read directly as the screen's
// coordinates.
engine::Menu* menuOf(std::initializer_list<engine::MenuItem*> items, int priority) {
    engine::Menu* m = engine::Menu::create(items);
    m->setPosition(0, 0);
    m->setTouchPriority(priority);
    return m;
}

void toast(const std::string& text) { MyMessageNotice::openMessageNotice(text.c_str(), 0); }

}  // namespace

// The pointer is set before init() runs, so a call back into instance() from there finds this
// object and does not make a second one. The screen is autoreleased: the caller must add it to a
// parent or retain it, or it goes away by itself and the destructor clears the pointer.
ScreenHone* ScreenHone::instance() {
    if (!gScreenHone) {
        auto* s = new ScreenHone();
        gScreenHone = s;
        s->init();
        s->autorelease();
    }
    return gScreenHone;
}

ScreenHone* ScreenHone::existing() { return gScreenHone; }

// A replaced screen dies after the fresh one has taken the pointer, so it is cleared only when it
// still names this object.
ScreenHone::~ScreenHone() {
    if (gScreenHone == this) gScreenHone = nullptr;
}

bool ScreenHone::init() {
    if (!TMLayer::init()) return false;
    cells.clear();
    return true;
}

// A negative number stands for no group and gives empty records. Any other number is used as an
// index unchecked, so it must be below groups.size().
GroupRecords ScreenHone::group(int g) const { return g < 0 ? GroupRecords() : groups[static_cast<size_t>(g)]; }

// It looks the index up under the screen's own kind, so it answers correctly only once initScreen
// has set that.
int ScreenHone::starOfIndex(int index) const { return statics()->getCardJsonByInt(kind, index, "star"); }

int ScreenHone::starOf(const Json::Value& thing) const { return starOfIndex(intAt(thing, indexKey.c_str())); }

// Gems have no exp of their own here: their exp key is left empty, and readTarget tests for that
// before it reads the exp. The kind must already be set.
void ScreenHone::setKeys() {
    if (kind == 2) {
        indexKey = "card_index", idKey = "card_id", levelKey = "card_level", expKey = "card_exp";
    } else if (kind == 9) {
        indexKey = "gem_index", idKey = "gem_id", levelKey = "gem_level", expKey = "";
    } else {
        indexKey = "props_index", idKey = "props_id", levelKey = "props_level", expKey = "props_exp";
    }
}

// ---- candidates and groups ---------------------------------------------------------------------

Json::Value ScreenHone::candidatesFor(int kind, int mode, const Json::Value& target) {
    // For gems the pointers lead into these copies. Each value is copied into the result while
    // they are still alive, so the result stands on its own.
    Json::Value copies(Json::arrayValue);
    Json::Value out(Json::arrayValue);
    for (const Json::Value* thing : candidatesInPlace(kind, mode, target, copies)) out.append(*thing);
    return out;
}

namespace {

// Finds what can be offered: things in no squad, and gems set nowhere. Mode 1 is the sale, mode 2
// the transfer, mode 0 strengthening. The entries of cards and equipment point into the record;
// those of gems point into `copies`, which the caller must keep alive and should pass in empty,
// since everything in it is read back as offered.
std::vector<Spare> sparesFor(int kind, int mode, const Json::Value& target, Json::Value& copies) {
    if (kind == 100) kind = 0;
    std::vector<Spare> out;
    const Json::Value& doc = record()->readBaseDataJson();
    if (isEquipment(kind)) {
        const Json::Value& bag = member(doc, "propsListJson");
        if (!bag.isObject()) return out;
        const int targetId = intAt(target, "props_id");
        out.reserve(bag.size());
        for (const Json::Value& item : bag) {
            const Spare s = readSpare<PieceKeys>(item);
            if (s.placed) continue;
            // A sale offers all three equipment kinds together; otherwise only pieces of the
            // target's kind, without the target. With kind 1, a piece of type 0 is listed in mode
            // 1 but not in mode 0.
            if (mode == 1 ? isEquipment(s.type) : s.type == kind && s.id != targetId) out.push_back(s);
        }
    } else if (kind == 2) {
        const Json::Value& cards = member(doc, "cardListJson");
        if (!cards.isObject()) return out;
        const int targetId = intAt(target, "card_id");
        out.reserve(cards.size());
        for (const Json::Value& card : cards) {
            const Spare s = readSpare<CardKeys>(card);
            if (s.placed) continue;
            // A sale has no target to protect, so only the other modes leave out the card with the
            // target's id.
            if (mode != 1 && s.id == targetId) continue;
            if (mode == 2) {
                // The star of the card's parent, when it has one.
                const int parent = kt::json::textToInt(member(statics()->getHeroJson(s.index), "pid"));
                // Only cards above 3 stars can be transferred. A card with a parent is judged by
                // the parent's star, whatever its own is.
                if (statics()->getCardJsonByInt(2, parent != 0 ? parent : s.index, "star") <= 3) continue;
            }
            out.push_back(s);
        }
    } else if (kind == 9) {
        const Json::Value& gems = member(doc, "gemListJson");
        if (!gems.isObject()) return out;
        for (const Json::Value& gem : gems) {
            // A gem is spare while its position is below 0; 0 is already a place.
            if (intAt(gem, "gem_pos") >= 0) continue;
            Json::Value copy = gem;
            // The level comes from the static table, not from the player's gem. The record is
            // read-only here, which is why a copy is made to carry it.
            copy["gem_level"] = statics()->getCardJsonByInt(9, intAt(gem, "gem_index"), "level");
            copies.append(std::move(copy));
        }
        // Taken once the copies are all made: an array's entries stay where they are.
        for (const Json::Value& copy : copies) out.push_back(readGem(copy));
    }
    return out;
}

// Sorts the things into classes by total star, the static star plus the steps gained, and orders
// each class for display. A card of 4 stars with a starStep of 2 has a total of 6 and goes to
// class 5.
kt::grid::RecordGroups groupSpares(int kind, const std::vector<Spare>& spares) {
    if (kind == 100) kind = 0;
    const char* id = kind == 2 ? "card_id" : kind == 9 ? "gem_id" : "props_id";
    const char* sortKey = nullptr;
    const char* tieKey = nullptr;
    // For a kind without a display order, every thing gets the same key and tie, 0, so neither
    // tells two things apart.
    const bool ordered = kt::display::keysOf(kind, sortKey, tieKey);
    std::vector<kt::display::Keyed> keyed;
    keyed.reserve(spares.size());
    // Each static index's star is looked up once.
    std::unordered_map<int, int> starOf;
    for (const Spare& s : spares) {
        auto found = starOf.find(s.index);
        if (found == starOf.end())
            found = starOf.emplace(s.index, statics()->getCardJsonByInt(kind, s.index, "star")).first;
        const int star = found->second;
        // Gems gain no star steps, so their static star is the total. For the rest the clamped
        // addition keeps a huge step from wrapping round to a low class.
        const int total = kind == 9 ? star : kt::clamped::add(star, s.starStep);
        // The sort key is the static index but for gems, which sort on their level.
        const int key = !ordered ? 0 : kind == 9 ? s.level : s.index;
        // The tie decides between things of equal key: two copies of one card are ordered by their
        // ids, two gems of one level by their static index.
        const int tie = !ordered ? 0 : kind == 9 ? s.index : s.id;
        // A star of 0 joins the lowest class.
        keyed.push_back({std::max(0, total - 1), key, tie, s.entry});
    }
    // Gem entries lie in the copies rather than in the record's own lists, so their groups are
    // made by a different constructor and found by "gem_id" there.
    kt::grid::RecordGroups groups =
        kind == 9 ? kt::grid::RecordGroups::inOwnedList(id) : kt::grid::RecordGroups(kind == 2 ? 2 : 0, id);
    for (std::vector<const Json::Value*>& g : kt::display::groupKeyedInDisplayOrder(keyed, false))
        groups.add(std::move(g));
    return groups;
}

}  // namespace

// The pointers hold only while the record and `copies` are unchanged. For gems `copies` must
// outlive every use of the result.
std::vector<const Json::Value*> ScreenHone::candidatesInPlace(int kind, int mode, const Json::Value& target,
                                                              Json::Value& copies) {
    return entriesOf(sparesFor(kind, mode, target, copies));
}

// The copying counterpart of groupInPlace: the result holds the things themselves and stays valid
// when the record changes.
Json::Value ScreenHone::groupCandidates(int kind, const Json::Value& list) {
    if (kind == 100) kind = 0;
    const char* index = kind == 2 ? "card_index" : kind == 9 ? "gem_index" : "props_index";
    // The map keeps its classes in ascending order, so the lowest stars come first in the result
    // and a class with nothing in it does not appear.
    std::map<int, Json::Value> byClass;
    for (const Json::Value& thing : list) {
        const int star = statics()->getCardJsonByInt(kind, intAt(thing, index), "star");
        const int total = kind == 9 ? star : kt::clamped::add(star, intAt(thing, "starStep"));
        // A star of 0 joins the lowest class.
        Json::Value& g = byClass[std::max(0, total - 1)];
        if (!g.isArray()) g = Json::Value(Json::arrayValue);
        g.append(thing);
    }
    Json::Value groups(Json::arrayValue);
    for (auto& [klass, g] : byClass) {
        groups.append(std::move(g));
        // The sort works on a group by its place in the array, so the group must be appended
        // first; the one just added is the last.
        ReturnBaseData::sortJsonByIndex(kind, groups, static_cast<int>(groups.size()) - 1);
    }
    return groups;
}

// Takes a list gathered earlier and reads each entry again. The pointers must not be null, and the
// groups point at the same values as the list.
kt::grid::RecordGroups ScreenHone::groupInPlace(int kind, const std::vector<const Json::Value*>& list) {
    if (kind == 100) kind = 0;
    std::vector<Spare> spares;
    spares.reserve(list.size());
    for (const Json::Value* thing : list) spares.push_back(readAny(kind, *thing));
    return groupSpares(kind, spares);
}

// ---- opening -----------------------------------------------------------------------------------

void ScreenHone::initScreenHone(int thingKind, const Json::Value& thing, bool after, int screenMode) {
    // All cells are built before this returns, which for a long list makes the call itself slow;
    // openScreenHone spreads them over frames.
    initScreen(thingKind, thing, after, screenMode, Cells::Now);
}

void ScreenHone::openScreenHone(int thingKind, const Json::Value& thing, int screenMode) {
    // A plain opening is never the result of a success, so an empty list raises its alert at once.
    initScreen(thingKind, thing, false, screenMode, Cells::FirstNow);
}

// Sets up everything for one target, and may run again on the same object. The order is binding:
// kind and mode come before the keys, the keys before the target is read, the old cells go before
// the lists they read, and the layout comes before the cells, which are added to its scroll view.
void ScreenHone::initScreen(int thingKind, const Json::Value& thing, bool after, int screenMode, Cells when) {
    // Kind 100 ends here, so the rest of the screen can compare against 0 for it.
    kind = thingKind == 100 ? 0 : thingKind;
    target = thing;
    afterSuccess = after;
    mode = screenMode;
    busy = false;
    setKeys();
    readTarget();
    // What each material gives is read again for this target and this mode.
    materials_.clear();
    setTouchEnabled(true);
    setTouchPriority(0);
    setIsSwallowTouch(true);

    // The exp the levels before each level hold, per star column.
    // The table walked a row at a time: each row is looked up once, not once a column.
    const int rows = statics()->getMaxCardLevel();
    // passedExp_[star - 1][n] holds the exp of the first n rows, with entry 0 left at 0. A column
    // with rows of 100, 150 and 200 becomes 0, 100, 250, 450, so a thing at level 3 has passed
    // 250.
    passedExp_.assign(10, std::vector<long long>(static_cast<size_t>(rows) + 1, 0));
    const Json::Value& exp = statics()->table(KTTable::Exp);
    for (int r = 0; r < rows; ++r) {
        const size_t at = static_cast<size_t>(r);
        // The running total is carried over before the row is read. A row that is short or no
        // array then repeats the sum before it and does not fall back to 0.
        for (std::vector<long long>& column : passedExp_) column[at + 1] = column[at];
        // The row's cells walked, not each searched for by its place.
        const Json::Value& row = kt::json::element(exp, r);
        if (!row.isArray()) continue;
        for (auto it = row.begin(), end = row.end(); it != end; ++it) {
            const Json::ArrayIndex column = it.index();
            // Only the ten columns made above are filled; cells further along the row are left
            // out.
            if (column < passedExp_.size()) passedExp_[column][at + 1] += kt::json::toInt(*it);
        }
    }

    atMaximum = false;
    // Only strengthening has a maximum. In a sale or a transfer this stays false, so taps are not
    // refused on its account.
    if (mode == 0 && (isEquipment(kind) || kind == 2)) atMaximum = intAt(target, levelKey.c_str()) >= rows;

    // The cells read their groups in place: the old ones go before the groups are made again.
    for (const engine::RefPtr<HoneCell>& cell : cells) cell->removeFromParentAndCleanup(true);
    cells.clear();
    // An earlier opening of this object may still be adding cells frame by frame; left running, it
    // would go on beside the new schedule.
    unschedule(engine::selector(&ScreenHone::addCellLater));
    nextCell_ = 0;
    // The candidates and groups of gems point into this member, so it has to live as long as they
    // do and may be refilled only after the old cells are gone.
    gemCopies_ = Json::Value(Json::arrayValue);
    const std::vector<Spare> offered = sparesFor(kind, mode, target, gemCopies_);
    listed_ = kind == 9 ? kt::grid::RecordGroups::inOwnedList("gem_id")
                        : kt::grid::RecordGroups(kind == 2 ? 2 : 0, kind == 2 ? "card_id" : "props_id");
    listed_.add(entriesOf(offered));
    // The flat list is kept as one single group, while `groups` holds the same entries split by
    // star.
    candidates = listed_[0];
    groups = groupSpares(kind, offered);
    buildLayout();
    if (candidates.empty()) {
        // After a success the display still covers the screen, so the alert is held back;
        // honeShowLayerClosed raises it when the display closes.
        if (!afterSuccess) emptyListReaction();
    } else if (when == Cells::Now) {
        buildCells();
    } else {
        // A tap's frame runs its scheduler after the tap: the later cells skip that frame.
        cellsAfter_ = when == Cells::FirstNow ? engine::Director::shared()->getTotalFrames() : kNoFrame;
        if (when == Cells::FirstNow) addNextCell();
        // Nothing is scheduled when the first cell has already completed the list.
        if (!listComplete()) schedule(engine::selector(&ScreenHone::addCellLater));
    }
}

// Places everything between the hub's notice bar and bottom strip. With no hub, the window's top
// edge and 0 stand in for them, so the layout still has limits to work from.
void ScreenHone::buildLayout() {
    const engine::Size win = GameLayer::instance()->winSize;
    ScreenUI* hub = ScreenUI::existing();
    const engine::Sprite* notice = hub ? hub->getNoticeBarBg() : nullptr;
    const engine::Sprite* strip = hub ? hub->getBarBg() : nullptr;
    const float noticeBottom = notice ? notice->getPositionY() - notice->getContentSize().height * 0.5f : win.height;
    // The position is the strip's centre, so half the height leads to its edge: at y 40 and 60
    // high, its top is at 70.
    const float stripTop = strip ? strip->getPositionY() + strip->getContentSize().height * 0.5f : 0;

    engine::Sprite* panel = engine::Sprite::create("setSquadBg.png");
    panel->setPosition(win.width * 0.5f, noticeBottom - panel->getContentSize().height * 0.5f);
    addChild(panel);
    // The two bars also bound the area for taps: ccTouchEnded reads their boxes and ignores the
    // touch while either is missing.
    topBar = MyMenuItemSprite::create("publicUpUI.png", "publicUpUI.png", nullptr, nullptr);
    topBar->setPosition(win.width * 0.5f, win.height - topBar->getContentSize().height * 0.5f);
    bottomBar = MyMenuItemSprite::create("publicDownUI.png", "publicDownUI.png", nullptr, nullptr);
    bottomBar->setPosition(win.width * 0.5f, bottomBar->getContentSize().height * 0.5f);
    addChild(menuOf({topBar}, 0), 2);
    addChild(menuOf({bottomBar}, 0), 2);
    engine::Sprite* lower = engine::Sprite::create("squadDownUI.png");
    lower->setPosition(bottomBar->getPosition());
    addChild(lower, 3);

    const char* picture = "equipStrengThen.png";
    // The sale and gems are decided first, so a gem has the sale title in any mode; the transfer
    // title is reached only for cards.
    if (mode == 1 || kind == 9) picture = "sell_title.png";
    else if (kind == 2) picture = mode == 2 ? "piliangzhuanhuan.png" : "cardStrengThen.png";
    title = engine::Sprite::create(picture);
    title->setName("title");
    title->setPosition(title->getContentSize().width * 0.5f, topBar->getPositionY());
    addChild(title, 3);
    KTAttributeControl* silver = KTAttributeControl::createWithAttr(3, kBrown);
    silver->setPosition(title->getContentSize().width * 1.1f, topBar->getPositionY());
    addChild(silver, 3);
    KTAttributeControl* gold = KTAttributeControl::createWithAttr(4, kBrown);
    gold->setPosition(silver->getPositionX() + title->getContentSize().width * 0.5f, topBar->getPositionY());
    addChild(gold, 3);

    backItem = MyMenuItemSprite::create("backButt.png", "backButt.png", this, engine::selector(&ScreenHone::backDown));
    backItem->setName("back");
    backItem->setPosition(win.width - backItem->getContentSize().width * 0.6f,
                          noticeBottom - backItem->getContentSize().height * 0.6f);
    addChild(menuOf({backItem}, 0), 3);

    thingItem = MyMenuItemSprite::create("publicThingButt.png", "publicThingButt.png", this,
                                         engine::selector(&ScreenHone::publicThingButtDown));
    const float rowY = stripTop + thingItem->getContentSize().height * 0.6f;
    thingItem->setPosition(win.width * 0.5f - thingItem->getContentSize().width * 0.6f, rowY);
    // Though hidden, the button is still measured: its height gives the row's position and is the
    // fallback for the highlight's height below.
    thingItem->setVisible(false);
    if (mode == 1) {
        buildSaleControls(rowY);
    } else {
        const bool transfer = mode == 2;
        mainItem = MyMenuItemSprite::create(transfer ? "piliangzhuanhuanBtn.png" : "publicStrengThenButt.png",
                                            transfer ? "piliangzhuanhuanBtn.png" : "publicStrengThenButt.png", this,
                                            transfer ? engine::selector(&ScreenHone::transferBtnDown)
                                                     : engine::selector(&ScreenHone::publicHoneButtDown));
        mainItem->setPosition(win.width * 0.5f + mainItem->getContentSize().width * 0.6f, rowY);
        mainItem->setName("main");
        mainItem->setTutorialTag(kMainButtonTutorialTag);
        addChild(menuOf({mainItem, thingItem}, -1), 3);
        infoLabel = BoFont::create("", kFont, 12, kBrown);
        infoLabel->setName("info");
        infoLabel->setPosition(win.width * 0.25f, rowY);
        addChild(infoLabel, 3);
        if (transfer) {
            // The transfer has no cost row, so costLabel is not made here; getNeedJson tests for
            // it before writing.
            drawConversionInfo();
        } else {
            // The text must be in place before the cost row is laid out, since the row's height
            // and left edge are taken from the label's size.
            infoLabel->setString(tip(51276));
            engine::LabelTTF* costTitle = BoFont::create(tip(51279).c_str(), kFont, 12, kBrown);
            costTitle->setAnchorPoint(engine::Vec2(0, 0.5f));
            const float costY = rowY - infoLabel->getContentSize().height * 1.5f;
            // The label is placed by its centre, so its left edge is half a width away: centred at
            // 160 and 100 wide, it starts at 110, and the cost title is lined up with that.
            const float left = infoLabel->getPositionX() - infoLabel->getContentSize().width * 0.5f;
            costTitle->setPosition(left, costY);
            addChild(costTitle, 3);
            engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("common_silver.png");
            coin->setPosition(left + costTitle->getContentSize().width + coin->getContentSize().width * 0.5f, costY);
            addChild(coin, 3);
            costLabel = BoFont::create("0", kFont, 12, kBrown);
            costLabel->setName("cost");
            costLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
            costLabel->setPosition(coin->getPositionX() + coin->getContentSize().width * 0.5f, costY);
            addChild(costLabel, 3);
        }
    }
    const float buttonH = mainItem ? mainItem->getContentSize().height : thingItem->getContentSize().height;
    // Fully transparent: it only marks an area that can be found by its tutorial tag. It is
    // centred on the button row: for a button 50 high it is 70 high and reaches 35 to each side of
    // rowY.
    engine::LayerColor* highlight =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), win.width * 0.7f, buttonH * 1.4f);
    highlight->setPosition(0, rowY - buttonH * 0.7f);
    highlight->setTutorialTag(kHighlightTutorialTag);
    addChild(highlight, 1);

    scrollView = MyScrollView::create();
    const float viewY = bottomBar->getContentSize().height * 0.96f;
    const float viewTop = topBar->getPositionY() - topBar->getContentSize().height * 0.4f;
    scrollView->setPosition(0, viewY);
    // The view runs slightly under both bars, by 4% of the lower one's height and 10% of the upper
    // one's, so no gap shows. In a very low window the height stops at 0 and does not turn
    // negative.
    scrollView->setContentOffSize(engine::Size(topBar->getContentSize().width, std::max(0.f, viewTop - viewY)));
    scrollView->scrollAxis = MyScrollView::kAxisVertical;
    scrollView->layoutSign = 1;
    // The screen itself finds the tapped face from the same touch, so the scroll view must not
    // keep it to itself.
    scrollView->setIsSwallowTouch(false);
    scrollView->dragOutside = true;
    scrollView->noSnap = true;
    scrollView->itemExtent = scrollView->getViewSize().height;
    scrollView->itemTotal = 1;
    addChild(scrollView);
}

// Only empties the list of cells; it does not take them off the scroll view. initScreen has done
// that before it gets here.
void ScreenHone::buildCells() {
    cells.clear();
    nextCell_ = 0;
    while (addNextCell()) {
    }
}

// Returns false only when no group is left. A group whose cell cannot be set up is passed over and
// still gives true, so a cell's place in `cells` may be lower than its group's number.
bool ScreenHone::addNextCell() {
    if (nextCell_ >= groups.size()) return false;
    // The counter moves on before the cell is made, so a group that fails is not tried again for
    // ever.
    const int g = static_cast<int>(nextCell_++);
    engine::RefPtr<HoneCell> cell = engine::adopt(new HoneCell());
    if (!cell->initHoneCell(g, kind)) return true;
    cells.push_back(cell);
    scrollView->addChild(cell.get(), 0, 0);
    return true;
}

void ScreenHone::addCellLater(float) {
    // cellsAfter_ is the frame of the opening tap. The first cell was already built in it, so the
    // next one waits for a later frame.
    if (engine::Director::shared()->getTotalFrames() == cellsAfter_) return;
    // The cells find their screen as the open one.
    if (existing() != this || !addNextCell() || listComplete()) unschedule(engine::selector(&ScreenHone::addCellLater));
}

// A sale has nothing more to suggest and only says so. Otherwise the alert's tag matters: on
// button 0, AlertViewButtDown turns "hero" into the recruiting screen and "item" into a request
// for the shop's data.
void ScreenHone::emptyListReaction() {
    if (kind == 9) return toast("没有可出售的宝石！！");
    if (mode == 1) return toast("没有可出售的卡牌！！");
    if (kind == 2) {
        MyAlertView::openMyAlertView("hero", tip(50004).c_str(), this, "sure", "cancel");
    } else {
        MyAlertView::openMyAlertView("item", tip(50003).c_str(), this, "sure", "cancel");
    }
}

// ---- touch -------------------------------------------------------------------------------------

bool ScreenHone::ccTouchBegan(engine::Touch* t, engine::TouchEvent*) {
    // Claiming every touch is what brings its later moves and its end to this screen.
    touch.began(t);
    return true;
}

void ScreenHone::ccTouchMoved(engine::Touch* t, engine::TouchEvent*) { touch.movedBy(t); }

void ScreenHone::ccTouchEnded(engine::Touch*, engine::TouchEvent*) {
    // A touch that has moved was a scroll, not a choice.
    if (touch.moved || !topBar || !bottomBar) return;
    const float top = topBar->worldBoundingBox().getMinY();
    const float bottom = bottomBar->worldBoundingBox().getMaxY();
    // The place where the touch began is tested, and strictly between the bars, because cells
    // scrolled under a bar still lie at their positions there.
    if (touch.start.y > bottom && touch.start.y < top) checkCollideByCellRect();
}

// Used both for a tap on a further material once the maximum is reached and for the main button
// when the target is already at the top level.
void ScreenHone::refuseMore() { ReturnCommandData::toastTip(50016); }

// Looks for the face under the touch and toggles it. The tick's visibility is what tells chosen
// from unchosen, so it must agree with selectedIds. The first face that contains the point ends
// the search.
void ScreenHone::checkCollideByCellRect() {
    for (size_t c = 0; c < cells.size(); ++c) {
        HoneCell* cell = cells[c].get();
        for (size_t j = 0; j < cell->faceFrames.size(); ++j) {
            engine::Sprite* frame = cell->faceFrames[j];
            const engine::Vec2 centre = cell->convertToWorldSpace(frame->getPosition());
            const engine::Size s = frame->getContentSize();
            const engine::Rect box(centre.x - s.width * 0.5f, centre.y - s.height * 0.5f, s.width, s.height);
            if (!box.containsPoint(touch.start)) continue;
            // Any tap on the first three faces of the first cell moves the tutorial on, whatever
            // the tap then does to the selection.
            if (c == 0 && j < 3) TutorialManager::shared()->currentStateDone();
            const int entry = cell->indexOfFrame(static_cast<int>(j));
            // A page that is not full still has frames without a thing behind them; a tap on one
            // does nothing more.
            if (entry >= cell->size()) return;
            const Json::Value& thing = cell->records[entry];
            tappedId = intAt(thing, idKey.c_str());
            tappedIndex = intAt(thing, indexKey.c_str());
            engine::Sprite* tick = cell->tickOf(static_cast<int>(j));
            if (tick && tick->isVisible()) {
                tick->setVisible(false);
                // With one thing taken out the class is no longer chosen as a whole, so its mark
                // goes too.
                if (cell->allMark) cell->allMark->setVisible(false);
                collectionId(1, tappedId);
                // Must follow collectionId, which leaves a zero in the list: this closes the gap,
                // sums again and may lift atMaximum, so the next tap can choose another thing.
                getNeedJson();
                collectionIndex(1, tappedIndex);
            } else if (!atMaximum) {
                // Only adding is barred at the maximum. Taking a thing out stays possible there,
                // and is the way back below it.
                if (tick) tick->setVisible(true);
                collectionId(0, tappedId);
                getNeedJson();
                collectionIndex(0, tappedIndex);
            } else {
                refuseMore();
            }
            return;
        }
    }
}

// ---- selection ---------------------------------------------------------------------------------

void ScreenHone::followChosen() {
    // chosen_ is a plain copy of selectedIds, made again only when it is out of date. Only the
    // sizes are compared, so code that changes ids but not their number has to clear chosenValid_.
    if (chosenValid_ && chosen_.size() == selectedIds.size()) return;
    chosen_.clear();
    chosenCount_.clear();
    for (const Json::Value& v : selectedIds) {
        chosen_.push_back(kt::json::toInt(v));
        // A zero is a gap left by a removal, not a thing, so it is not counted. An id that stands
        // in the list twice counts as 2, and collectionId then removes both.
        if (chosen_.back() != 0) ++chosenCount_[chosen_.back()];
    }
    chosenHoles_ = std::find(chosen_.begin(), chosen_.end(), 0) != chosen_.end();
    chosenValid_ = true;
    summed_ = 0;
}

// An op of 0 adds the id, any other removes it. Both lists are changed alike, place by place, and
// the caller runs getNeedJson afterwards to close gaps and renew the sums.
void ScreenHone::collectionId(int op, int id) {
    followChosen();
    if (op == 0) {
        // The insertion fails for an id that is already counted, so choosing a thing twice leaves
        // it in the list once.
        if (id != 0 && !chosenCount_.emplace(id, 1).second) return;
        if (id == 0 && std::find(chosen_.begin(), chosen_.end(), 0) != chosen_.end()) return;
        selectedIds.append(id);
        chosen_.push_back(id);
        chosenHoles_ = chosenHoles_ || id == 0;
        return;
    }
    const auto counted = chosenCount_.find(id);
    // An id that was not chosen changes nothing. Zeros are not counted, so a request to remove id
    // 0 ends here as well.
    if (counted == chosenCount_.end()) return;
    // A page's things stand at the end: looked for from there, until every one is found.
    int left = counted->second;
    chosenCount_.erase(counted);
    for (size_t i = chosen_.size(); i-- > 0 && left > 0;) {
        if (chosen_[i] != id) continue;
        // Writing 0 keeps the length and every other place unchanged, so a whole page can be
        // removed and the list closed up once. Removing 7 from 5, 7, 9 leaves 5, 0, 9 until
        // getNeedJson makes it 5, 9.
        selectedIds[static_cast<Json::ArrayIndex>(i)] = 0;
        chosen_[i] = 0;
        chosenHoles_ = true;
        summed_ = std::min(summed_, i);
        --left;
    }
}

namespace {

// Drops the zeros a removal leaves in a list of ids, walking it once; the list is made again
// only when it holds one.
void dropZeros(Json::Value& list) {
    if (!list.isArray()) {
        list = KTStatic::finalJson(list);
        return;
    }
    // Where the first zero stands, and whether anything but zeros follows it: the things of
    // a page are taken out in a run at the end, which is cut off rather than copied.
    Json::ArrayIndex at = 0, firstZero = list.size();
    // The list's size serves as "no zero seen" in firstZero. For 5, 7, 0, 0 it ends at 2 with
    // nothing kept after it, so the list is cut to two; for 5, 0, 9 something follows the zero and
    // the list is made again.
    bool keptAfter = false;
    for (const Json::Value& v : list) {
        const bool zero = kt::json::toInt(v) == 0;
        if (zero && firstZero == list.size()) firstZero = at;
        keptAfter = keptAfter || (!zero && firstZero < at);
        ++at;
    }
    if (firstZero == list.size()) return;
    if (!keptAfter) {
        list.resize(firstZero);
        return;
    }
    Json::Value kept(Json::arrayValue);
    for (const Json::Value& v : list)
        if (kt::json::toInt(v) != 0) kept.append(v);
    list = std::move(kept);
}

}  // namespace

// Holds each static index once, however many chosen things share it, and skips index 0. Since it
// keeps no count, a question about the exact selection is answered from selectedIds by
// selectedIndexList.
void ScreenHone::collectionIndex(int op, int index) {
    if (op == 0) {
        if (index != 0 && std::find(selectedIndices.begin(), selectedIndices.end(), index) == selectedIndices.end())
            selectedIndices.push_back(index);
    } else {
        selectedIndices.erase(std::remove(selectedIndices.begin(), selectedIndices.end(), index),
                              selectedIndices.end());
    }
}

// Works out what one thing gives and keeps it by id, so later taps need no table lookups. What is
// filled depends on the mode: the exp parts in mode 0, the sale value in mode 1, neither in mode
// 2. That is why initScreen empties the cache for each new target or mode.
const ScreenHone::Material& ScreenHone::materialOf(int id) {
    auto found = materials_.find(id);
    if (found != materials_.end()) return found->second;
    Material m;
    const Json::Value& thing = record()->getCardJson(kind, id);
    const int index = intAt(thing, indexKey.c_str());
    const int star = starOfIndex(index);
    if (mode == 0) {
        const int level = intAt(thing, levelKey.c_str());
        long long banked = intAt(thing, expKey.c_str());
        if (star >= 1 && star <= static_cast<int>(passedExp_.size())) {
            const std::vector<long long>& sums = passedExp_[static_cast<size_t>(star) - 1];
            // A level 1 thing has passed no row and adds 0; a level 5 thing adds the first four
            // rows. The clamp keeps a level outside the table on its first or last sum.
            const int passed = std::clamp(level - 1, 0, static_cast<int>(sums.size()) - 1);
            banked += sums[static_cast<size_t>(passed)];
        }
        const double factor = kt::json::toDouble(element(member(config("cardlevel"), "cardexp_cost"), star - 1));
        // Only the exp put into the material is scaled; its base exp below counts in full. At
        // level 3 with 250 passed and 30 of its own, a factor of 0.5 gives 140, and a base of 60
        // makes 200 in total.
        m.banked = kt::clamped::toFloat(static_cast<double>(banked)) * static_cast<float>(factor);
        m.base = static_cast<float>(statics()->getCardJsonByInt(kind, index, "exp"));
    } else if (mode == 1) {
        if (kind == 9) {
            // A gem's price stands in its own static entry, while cards and equipment are priced
            // by star alone.
            m.saleValue = kt::json::textToInt(member(statics()->getGemJson(index), "price"));
        } else {
            m.saleValue = kt::json::toInt(element(member(config("cardMax"), "Price"), star - 1));
        }
    }
    return materials_.emplace(id, m).first->second;
}

namespace {

// The selection's texts hold bare "%d" markers and are set after every choice: those are
// filled here without printf; a text with any other marker goes through TMSafeFormat.
std::string fillCounts(const std::string& text, std::initializer_list<int> values) {
    // "%d/%d" with 3 and 120 becomes "3/120". Text between markers is copied in runs, and each
    // marker takes the next value.
    std::string out;
    out.reserve(text.size() + 8 * values.size());
    const int* next = values.begin();
    size_t from = 0;
    for (size_t at = text.find('%'); at != std::string::npos; at = text.find('%', from)) {
        out.append(text, from, at - from);
        // A percent sign at the very end yields a null character, which no case below accepts, so
        // such a text goes to TMSafeFormat.
        const char conv = at + 1 < text.size() ? text[at + 1] : '\0';
        if (conv == '%') {
            out += '%';
        } else if ((conv == 'd' || conv == 'i') && next != values.end()) {
            // The longest 32-bit value, -2147483648, takes 11 characters, so the conversion cannot
            // run out of room.
            char digits[16];
            out.append(digits, std::to_chars(digits, digits + sizeof digits, *next++).ptr);
        } else {
            // What has been filled so far is dropped and the whole text is formatted again with
            // all the values. This also happens when the text has more markers than there are
            // values.
            std::vector<TMFormatArg> args;
            for (const int v : values) args.emplace_back(v);
            return TMSafeFormat(text, args);
        }
        from = at + 2;
    }
    out.append(text, from, std::string::npos);
    return out;
}

}  // namespace

// Keeps what getNeedJson and mayBeLevel need, so a tap does not look it up again. It has to be
// called whenever the target changes, after setKeys.
void ScreenHone::readTarget() {
    facts_.level = intAt(target, levelKey.c_str());
    facts_.exp = expKey.empty() ? 0 : intAt(target, expKey.c_str());
    facts_.star = starOf(target);
    // The price of each material depends on the target's star, not on the material's own.
    facts_.perMaterial = kt::json::toInt(element(member(config("cardlevel"), "upgrade_cost"), facts_.star - 1));
    facts_.rows = statics()->getMaxCardLevel();
    facts_.countTip = tip(51277);
    facts_.levelTip = tip(51278);
}

// The one place where the selection becomes numbers on the screen. It closes the gaps in both
// lists, sums for the current mode and redraws; strengthening also renews atMaximum. Call it after
// every change of the selection.
void ScreenHone::getNeedJson() {
    if (!selectedIds.isArray()) {
        selectedIds = KTStatic::finalJson(selectedIds);
        selectionWritten();
    }
    followChosen();
    if (chosenHoles_) {
        // The plain mirror tells where the holes are: a run at the end is cut off without
        // walking the list.
        const auto firstZero = std::find(chosen_.begin(), chosen_.end(), 0);
        // Places in the copy match places in selectedIds, so the first gap found here is also
        // where the list itself is cut.
        if (std::find_if(firstZero, chosen_.end(), [](int id) { return id != 0; }) == chosen_.end())
            selectedIds.resize(static_cast<Json::ArrayIndex>(firstZero - chosen_.begin()));
        else dropZeros(selectedIds);
        chosen_.erase(std::remove(chosen_.begin(), chosen_.end(), 0), chosen_.end());
        chosenHoles_ = false;
        // The running sums are single totals over all the ids summed so far and cannot be cut back
        // to fewer, so a removal makes them start again.
        summed_ = 0;
    }
    // Every result is cleared, whatever the mode, so nothing of an earlier selection remains in
    // those this mode does not fill.
    cost = expSum = saleSum = attackValue = defenseValue = 0;
    const int perMaterial = facts_.perMaterial;
    if (mode == 0) {
        // Carried on from the sums of the ids before the first one changed.
        if (summed_ > chosen_.size() || summedPer_ != perMaterial) summed_ = 0;
        if (summed_ == 0) summedCost_ = summedExp_ = 0;
        // After an addition summed_ still stands at the old end: with 50 ids summed and a 51st
        // chosen, the loop runs once, for i = 50.
        for (size_t i = summed_; i < chosen_.size(); ++i) {
            const Material& m = materialOf(chosen_[i]);
            summedCost_ = kt::clamped::add(summedCost_, perMaterial);
            // The total becomes an int again after each material and not once at the end, so the
            // order of the ids and this step both belong to the result.
            summedExp_ = kt::clamped::toInt(static_cast<double>(static_cast<float>(summedExp_) + m.banked + m.base));
        }
        summed_ = chosen_.size();
        summedPer_ = perMaterial;
        cost = summedCost_;
        expSum = summedExp_;
    } else {
        for (const int id : chosen_) {
            if (mode == 2) addConversionValues(record()->getCardJson(2, id));
            else saleSum = kt::clamped::add(saleSum, materialOf(id).saleValue);
        }
    }
    // The gaps are closed by now, so this is the number of things chosen.
    const int count = static_cast<int>(selectedIds.size());
    if (mode == 1) return drawSaleInfo();
    if (mode == 2) return drawConversionInfo();
    if (expSum > 0) {
        const int level = mayBeLevel(expSum);
        // The wrap width is set once: setting it lays the text out again.
        if (infoLabel && (infoLabel->getDimensions().width != 220 || infoLabel->getDimensions().height != 0))
            infoLabel->setDimensions(engine::Size(220, 0));
        // The values go in by position, so the tip's markers must stand in this order: number
        // chosen, exp gained, level reached.
        showInfo(fillCounts(facts_.levelTip, {count, expSum, level}));
    } else {
        showInfo(fillCounts(facts_.countTip, {count, expSum}));
        // Called only for its effect on atMaximum: once the last material is taken out, the screen
        // must accept taps again if the target is below the top level.
        mayBeLevel(0);
    }
    if (costLabel) costLabel->setString(std::to_string(cost));
}

void ScreenHone::showInfo(const std::string& text) {
    if (infoLabel) infoLabel->setString(text);
}

// Plays the level-ups through without changing the target, and sets atMaximum on the way. With
// needs of 100, 150 and 200 for levels 1 to 3, a level 1 target holding 30 that gains 250 has 280:
// it spends 100, then 150, and ends at level 3 with 30 left.
int ScreenHone::mayBeLevel(int addExp) {
    int level = facts_.level;
    long long e = facts_.exp + addExp;
    const int star = facts_.star;
    const int rows = facts_.rows;
    // A level's exp from the sums read at open, which walk the same table; the table itself
    // for a star or a level outside them.
    const std::vector<long long>* sums =
        star >= 1 && star <= static_cast<int>(passedExp_.size()) ? &passedExp_[static_cast<size_t>(star) - 1] : nullptr;
    auto need = [&](int l) {
        // Neighbouring sums differ by one row: with 0, 100, 250, level 2 needs 250 - 100 = 150.
        if (sums && l >= 1 && static_cast<size_t>(l) < sums->size())
            return (*sums)[static_cast<size_t>(l)] - (*sums)[static_cast<size_t>(l) - 1];
        return static_cast<long long>(statics()->getCurrStarOfCardExp(kind, l, star, 0));
    };
    for (;;) {
        if (e >= need(level)) {
            e -= need(level);
            ++level;
            atMaximum = false;
        }
        const bool more = need(level) < e;
        if (!more) atMaximum = false;
        if (level >= rows) {
            // From here on checkCollideByCellRect refuses further materials. Exp beyond the last
            // level is not shown: the answer is the top level itself.
            atMaximum = true;
            return rows;
        }
        if (!more) return level;
    }
}

// Gives one static index per chosen thing, in order and with repeats, passing over the zeros that
// a removal may have left.
Json::Value ScreenHone::selectedIndexList() const {
    Json::Value out(Json::arrayValue);
    for (const Json::Value& v : selectedIds) {
        const int id = kt::json::toInt(v);
        if (id != 0) out.append(intAt(record()->getCardJson(kind, id), indexKey.c_str()));
    }
    return out;
}

// Tests for any static star above 3, so 6 counts as well. Steps gained by the thing are not added.
bool ScreenHone::isHave4or5Stars(const Json::Value& indices) const {
    for (const Json::Value& v : indices)
        if (starOfIndex(kt::json::toInt(v)) > 3) return true;
    return false;
}

// True when an index is in the configured "createHeroIndex" list. A configuration without that
// list marks nothing.
bool ScreenHone::isHaveHeroCard(const Json::Value& indices) const {
    const Json::Value& heroes = statics()->getGameBaseJson("createHeroIndex");
    if (!heroes.isArray()) return false;
    for (const Json::Value& v : indices)
        for (const Json::Value& h : heroes)
            if (kt::json::toInt(h) == kt::json::toInt(v)) return true;
    return false;
}

// ---- strengthening -----------------------------------------------------------------------------

void ScreenHone::publicHoneButtDown(engine::Object*) {
    TMSound::shared()->playEffect(kClick);
    // Read from the things selected now: two of one index may be selected.
    const Json::Value indices = selectedIndexList();
    // Valuable materials need a confirmation first. The alert's tag "50013" brings button 0 back
    // to honeButtDown, so the request itself is sent from one place.
    if (isHave4or5Stars(indices) || isHaveHeroCard(indices)) {
        MyAlertView::openMyAlertView("50013", tip(50013).c_str(), this, "sure", "cancel");
        return;
    }
    honeButtDown();
}

// Sends the request once every check has passed. Each early return comes before `busy` is set, so
// a refused press leaves the button usable.
void ScreenHone::honeButtDown() {
    if (busy) return;
    if (!NotEnoughLayer::openNotEnougnNotice(2, cost)) return;
    if (!isEquipment(kind) && kind != 2) return;
    const int id = intAt(target, idKey.c_str());
    const int level = intAt(target, levelKey.c_str());
    if (level >= statics()->getMaxCardLevel()) return refuseMore();
    selectedIds = KTStatic::finalJson(selectedIds);
    // The list may have been rewritten on the line above, so the plain copy must not be relied on
    // any longer.
    selectionWritten();
    if (selectedIds.empty() || id == 0) return;
    // Holds off further presses until onHoneSuccess or onHoneFail clears it; without it a second
    // press could send the same materials again.
    busy = true;
    if (kind == 2) KTServerProtocol::sendProtocol_hu("hu", id, selectedIds);
    else KTServerProtocol::sendProtocol_iu("iu", kind, id, selectedIds);
}

// The selection is left as it was, so the player can press again.
void ScreenHone::onHoneFail(engine::Object*) { busy = false; }

// The message says only that cards changed, for whatever reason. The kind is tested here, and
// onHoneSuccess then uses `busy` to tell whether this screen was waiting for it.
void ScreenHone::onCardHoned(engine::Object*) {
    if (kind == 2) onHoneSuccess();
}

void ScreenHone::onItemHoned(engine::Object*) {
    if (isEquipment(kind)) onHoneSuccess();
}

void ScreenHone::onHoneSuccess(engine::Object*) {
    // Only the answer to this screen's own request.
    if (!busy) return;
    busy = false;
    const int oldLevel = intAt(target, levelKey.c_str());
    const int id = kind == 2 ? record()->honeTargetId : record()->honeTargetId2;
    // Read again from the record, which now holds the new level and exp; the screen's own target
    // is still the one from before the request.
    const Json::Value fresh = record()->getCardJson(kind, id);
    target = fresh;
    readTarget();
    // Exp gained within the same level is not a level-up and stays silent.
    if (intAt(fresh, levelKey.c_str()) != oldLevel) TMSound::shared()->playEffect(kLevelUp);
    reopen(kind, fresh, true, 0, true);
}

// Replaces this screen with a new one rather than refilling it, which gives an empty selection and
// fresh lists. The close must come before instance(), because it clears the pointer; otherwise
// instance() would return this same object.
void ScreenHone::reopen(int thingKind, const Json::Value& thing, bool after, int screenMode, bool withDisplay) {
    // Copied first, since the argument may refer to something that closing this screen changes or
    // frees.
    const Json::Value keep = thing;
    // The hub may hold the last reference, and close() makes it let go while this method is still
    // running.
    engine::RefPtr<ScreenHone> self(this);
    // The screens under it stay covered by the fresh one, whose own close brings them up to date.
    close(false);
    ScreenHone* fresh = instance();
    // Under the success display the cells come one a frame in the frames after this one.
    fresh->initScreen(thingKind, keep, after, screenMode, withDisplay ? Cells::Later : Cells::FirstNow);
    ScreenUI* hub = ScreenUI::existing();
    if (withDisplay) {
        HoneShowLayer* display = HoneShowLayer::create();
        // The fresh screen is handed over as the display's owner, and honeShowLayerClosed on that
        // screen compares the sender with itself.
        display->initHoneShowLayer(thingKind, keep, 0, fresh);
        if (hub) hub->addGameLayerChild(display);
    }
    if (hub) hub->addScreenUiChild(fresh);
    // Freeing the old tree waits a frame: this one already builds the new screen.
    if (fresh != this) {
        fresh->replaced_ = std::move(self);
        fresh->scheduleOnce(engine::selector(&ScreenHone::freeReplaced), 0);
    }
}

void ScreenHone::freeReplaced(float) { replaced_ = nullptr; }

void ScreenHone::honeShowLayerClosed(engine::Object* sender) {
    if (sender != this) return;
    // With materials left, or when no success came before, the most that follows is the hint about
    // evolution. Otherwise the alert that initScreen held back is due now.
    if (!candidates.empty() || !afterSuccess) return tipEvolution();
    // Cleared so that a second message does not raise the alert again.
    afterSuccess = false;
    if (kind == 2) MyAlertView::openMyAlertView("hero", tip(50004).c_str(), this, "sure", "cancel");
    else MyAlertView::openMyAlertView("item", tip(50003).c_str(), this, "sure", "cancel");
}

// Suggests evolution when the target is at the top level, has more than 3 stars and has star steps
// left to gain. Cards and equipment take their step limit from different configuration sections.
void ScreenHone::tipEvolution() {
    const int rows = statics()->getMaxCardLevel();
    const int index = intAt(target, indexKey.c_str());
    if (kind == 2) {
        const int star = statics()->getCardJsonByInt(2, index, "star");
        // From 6 stars on the text differs, but the tag stays "50509", so the answer is handled
        // the same way. The equipment branch does likewise with "50786".
        if (intAt(target, "card_level") >= rows && star > 3 &&
            intAt(target, "starStep") < intAt(config("randomSkill"), "starStepMax"))
            MyAlertView::openMyAlertView("50509", tip(star < 6 ? 50509 : 50519).c_str(), this, "sure", "cancel");
    } else if (isEquipment(kind)) {
        const int star = statics()->getCardJsonByInt(kind, index, "star");
        if (intAt(target, "props_level") >= rows && star > 3 &&
            intAt(target, "starStep") < intAt(config("itemStep"), "starlimit"))
            MyAlertView::openMyAlertView("50786", tip(star < 6 ? 50786 : 50787).c_str(), this, "sure", "cancel");
    }
}

// The button stays hidden; pressed anyway, it shows the target over the screen.
void ScreenHone::publicThingButtDown(engine::Object*) {
    ScreenThings* detail = ScreenThings::create();
    detail->initScreenThings(2, kind, target, false, 0, false, 0);
    addChild(detail, 5);
}

// ---- alerts ------------------------------------------------------------------------------------

void ScreenHone::AlertViewButtDown(MyAlertView* alert) {
    if (!alert) return;
    const std::string tag = alert->alertTag;
    const int button = alert->pressedTag;
    // These two alerts and the conversion ones use all their buttons, so they are handled before
    // everything but button 0 is turned away.
    if (tag == "50531") return chooseStarRange(button);
    if (tag == "50532") return confirmClearOut(button);
    if (conversionAlert(alert)) return;
    if (button != 0) return;
    ScreenUI* hub = ScreenUI::existing();
    // backDown takes the screen off the hub, so without this reference the object could be gone
    // before the branch has finished.
    engine::RefPtr<ScreenHone> self(this);
    if (tag == "item") {
        backDown();
        KTServerProtocol::sendProtocol_getShopData();
    } else if (tag == "hero") {
        backDown();
        if (hub) hub->addScreenUiChild(RecruitingLayer::create());
    } else if (tag == "50013" || tag == "50384") {
        // The sale and strengthening share the confirmation tags, and the mode decides which
        // action goes on. Both run their own checks again.
        if (mode == 1) sellButtDown();
        else honeButtDown();
    } else if (tag == "50509") {
        const int level = kt::json::toInt(config("starStepLimtLevel"));
        // Below the required level the screen stays open and only the toast appears; the evolution
        // layer replaces it otherwise.
        if (record()->getLevel() < level)
            return toast(TMStringFromFormat(tip(50115), std::vector<std::string>{std::to_string(level)}));
        const int cardId = intAt(target, "card_id");
        backDown();
        if (hub) hub->addScreenUiChild(EvolutionLayer::createWithHeroId(cardId));
    } else if (tag == "50786") {
        const Json::Value& step = config("itemStep");
        // The configuration may spell the key either way; "openLevel" is used when it holds a
        // value, "openlevel" otherwise.
        const int level = intAt(step, member(step, "openLevel").isNull() ? "openlevel" : "openLevel");
        if (record()->getLevel() < level)
            return toast(TMStringFromFormat(tip(50115), std::vector<std::string>{std::to_string(level)}));
        const int pieceId = intAt(target, "props_id");
        backDown();
        if (hub) hub->addScreenUiChild(EquipEvolutionLayer::createWithEquipId(pieceId));
    }
}

// ---- closing and the messages ------------------------------------------------------------------

void ScreenHone::backDown(engine::Object*) { close(true); }

// Takes the screen out of the tree. The squad is redrawn only on a real close and only while its
// layer is shown; reopen passes false, since its fresh screen does this when it closes in turn.
void ScreenHone::close(bool refreshSquad) {
    TMSound::shared()->playEffect(kClose);
    // Removal from the hub can drop the last reference, so the object is held until the method
    // ends.
    engine::RefPtr<ScreenHone> self(this);
    if (SquadLayer* squad = SquadLayer::existing(); refreshSquad && squad && squad->getParent())
        squad->updatePageData(GameLayer::instance()->get_currentSelectedKeltoSlot());
    setTouchEnabled(false);
    // Cleared before the removal, so that existing() no longer names a screen that is going away
    // and the next instance() makes a new one.
    if (gScreenHone == this) gScreenHone = nullptr;
    if (ScreenUI* hub = ScreenUI::existing()) hub->removeScreenUIChild(this);
}

// The screen hears messages only while it is in the tree; one that was made but not added gets no
// reply. Every observer added here needs its counterpart in onExit.
void ScreenHone::onEnter() {
    TMLayer::onEnter();
    TMMessageManager* m = TMMessageManager::shared();
    m->registerObserver(kt::msg::kCardsChanged, this, &ScreenHone::onCardHoned);
    m->registerObserver(kt::msg::kEquipmentChanged, this, &ScreenHone::onItemHoned);
    m->registerObserver(kt::msg::kHoneRefused, this, &ScreenHone::onHoneFail);
    m->registerObserver(kt::msg::kSuccessDisplayClosed, this, &ScreenHone::honeShowLayerClosed);
    // Cards, equipment and gems report a sale by separate messages, all answered by the same
    // handler.
    for (int id : {kt::msg::kCardsSold, kt::msg::kItemsSold, kt::msg::kGemsSold})
        m->registerObserver(id, this, &ScreenHone::onSellSuccess);
    m->registerObserver(kt::msg::kClearedOut, this, &ScreenHone::cleanBackSuccess);
    m->registerObserver(kt::msg::kPotentialConverted, this, &ScreenHone::onActivationSuccess);
}

// Mirrors onEnter entry by entry. A pair left out would keep the manager pointing at a screen that
// may already be freed, and would register it twice if it entered again.
void ScreenHone::onExit() {
    TMMessageManager* m = TMMessageManager::shared();
    m->unregisterObserver(kt::msg::kCardsChanged, this, &ScreenHone::onCardHoned);
    m->unregisterObserver(kt::msg::kEquipmentChanged, this, &ScreenHone::onItemHoned);
    m->unregisterObserver(kt::msg::kHoneRefused, this, &ScreenHone::onHoneFail);
    m->unregisterObserver(kt::msg::kSuccessDisplayClosed, this, &ScreenHone::honeShowLayerClosed);
    for (int id : {kt::msg::kCardsSold, kt::msg::kItemsSold, kt::msg::kGemsSold})
        m->unregisterObserver(id, this, &ScreenHone::onSellSuccess);
    m->unregisterObserver(kt::msg::kClearedOut, this, &ScreenHone::cleanBackSuccess);
    m->unregisterObserver(kt::msg::kPotentialConverted, this, &ScreenHone::onActivationSuccess);
    TMLayer::onExit();
}
