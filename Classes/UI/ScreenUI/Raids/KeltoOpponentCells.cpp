/*
 * Builds the rival and enemy rows of the wars hub's lists and turns a press on a row's button into
 * a fight preview. The model's plain values or a JSON record are first brought into one RowFields,
 * which drawRow lays out; the cell then adds the buttons and text that suit the hub's page. A
 * press looks up the opponent's id in the live list, asks first if protection runs on the fragment
 * page, then fills the shared KeltoWarsPreview. Lists are numbered page minus one, so the hub's
 * page must be set before a row is built from its list or pressed.
 */
#include "Classes/UI/ScreenUI/Raids/KeltoOpponentCells.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/UI/ScreenUI/Raids/KeltoWarsLayer.h"
#include "Classes/UI/ScreenUI/Raids/KeltoWarsPreview.h"
#include "Classes/UI/ScreenUI/Raids/RaidsKit.h"
#include "Classes/UI/ScreenUI/Raids/ReturnKeltoFightData.h"
#include "Classes/UI/ScreenUI/Raids/ReturnQuickGrabData.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnUpdateSplitsData.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "framework/TMUtils.h"

using kt::json::element;
using kt::json::intAt;
using kt::json::member;

namespace {

constexpr int kTipRankScore = 51383;
constexpr int kTipProtection = 50353;
// The tag of the protection alert. Both AlertViewButtDown methods compare against it before they
// open the preview, so it must stay the tag that askProtection passes.
constexpr const char* kProtectionTag = "50353";

KeltoWarsLayer* hub() { return KeltoWarsLayer::existing(); }
// Without a hub the page reads as the door, for which pickTarget leaves the target unchanged and
// buildRow adds neither the quick-grab button nor the info line.
int pageOfHub() { return hub() ? hub()->page : KeltoWarsLayer::kDoor; }
ReturnKeltoFightData* fights() { return ReturnKeltoFightData::instance(); }
bool protectionRunning() { return ReturnUpdateSplitsData::shared()->avoidWarActive; }

engine::LabelTTF* stroked(const std::string& text, float size) {
    return BoFont::createStroke(text.c_str(), kt::raids::kFont, size, kt::raids::kBrown, 1, kt::raids::kWhite);
}

// What a row shows of its opponent.
struct RowFields {
    // The part a cell copies into its own record; silver and the heroes serve only while the row
    // is being built.
    OpponentRecord kept;
    int silver = 0;
    // The heroes' type ids.
    std::span<const int> heroes;
};

RowFields fieldsOf(const KeltoOpponent& o) {
    RowFields f;
    f.kept.id = o.id;
    f.kept.level = o.level;
    f.kept.rank = o.rank;
    f.kept.name = o.name;
    f.silver = o.silver;
    // A view, not a copy: the storage behind o.heroes must stay alive and unchanged for as long as
    // the returned fields are used.
    f.heroes = o.heroes;
    return f;
}

void readHeroes(const Json::Value& cards, std::vector<int>& heroes) {
    // Sized and zeroed before the walk because a jsoncpp array is sparse and iteration meets only
    // stored elements. A list holding indexes 0 and 2 gives three entries, with entry 1 left at 0.
    heroes.assign(static_cast<size_t>(kt::json::size(cards)), 0);
    if (!cards.isArray()) return;
    for (auto it = cards.begin(), stop = cards.end(); it != stop; ++it) {
        const Json::ArrayIndex i = it.index();
        if (i < heroes.size()) heroes[i] = kt::json::toInt(*it);
    }
}

// A record the model holds as JSON only, met in one walk over its members: an absent member,
// or one of another type, reads as kt::json reads it (0, the empty text); a gap in the
// heroes' list reads as 0. The heroes are kept in `heroes`.
RowFields readRow(const Json::Value& r, std::vector<int>& heroes) {
    RowFields f;
    // Cleared before the type check, so a record that is no object leaves no heroes from an
    // earlier read in the caller's buffer.
    heroes.clear();
    if (!r.isObject()) return f;
    for (auto it = r.begin(), stop = r.end(); it != stop; ++it) {
        const char* end = nullptr;
        // jsoncpp hands out the name as a begin and end pointer, so the comparisons below work on
        // a view and build no string for each member.
        const char* begin = it.memberName(&end);
        const std::string_view name(begin, static_cast<size_t>(end - begin));
        if (name == "id") f.kept.id = kt::json::toInt(*it);
        else if (name == "level") f.kept.level = kt::json::toInt(*it);
        else if (name == "rank") f.kept.rank = kt::json::toInt(*it);
        else if (name == "name") f.kept.name = kt::json::toString(*it);
        else if (name == "silver") f.silver = kt::json::toInt(*it);
        else if (name == "cards_index") readHeroes(*it, heroes);
    }
    // Taken only after the walk, since readHeroes may reallocate the vector. The result points
    // into the caller's `heroes`, which must outlive it.
    f.heroes = heroes;
    return f;
}

// An enemy row's fields: from the model's plain values when it keeps them for the list,
// else read from the record.
RowFields enemyRowOf(int slot, int index, std::vector<int>& heroes) {
    // When plain values serve the row, the fields view the model's own heroes and the `heroes`
    // buffer stays untouched. A null list or an index outside it falls through to the JSON record.
    const std::vector<KeltoOpponent>* values = fights()->enemyValues(slot);
    if (values && index >= 0 && static_cast<size_t>(index) < values->size())
        return fieldsOf((*values)[static_cast<size_t>(index)]);
    return readRow(fights()->enemy(slot, index), heroes);
}

// The bar, the name, level and third label, and the squad's hero faces; the bar's centre.
engine::Vec2 drawRow(engine::Layer* row, int index, const RowFields& fields, engine::Sprite*& bar,
                     const std::string& third, bool enemy) {
    const OpponentRecord& kept = fields.kept;
    bar = engine::Sprite::createWithSpriteFrameName(kt::raids::kRowBar);
    const engine::Size bs = bar->getContentSize();
    MyScrollView* list = kt::raids::hubList();
    // The bar is centred in the visible width of the hub's list; with no list its own width stands
    // in, which puts its left edge at 0.
    const float width = list ? list->getViewSize().width : bs.width;
    const engine::Vec2 centre(width / 2, kt::raids::rowCentre(index, bs.height));
    bar->setPosition(centre);
    row->addChild(bar);
    // The labels are placed from the bar's left and top edges in fractions of its size. For a bar
    // of 400 by 100 centred at (200, 50), left is 0 and top is 100, so the name starts at x 20 and
    // has its middle at y 80.
    const float left = centre.x - bs.width / 2;
    const float top = centre.y + bs.height / 2;

    engine::LabelTTF* name = stroked(kept.name, 16.8f);
    name->setName("name");
    name->setAnchorPoint(engine::Vec2(0, 0.5f));
    name->setPosition(left + 0.05f * bs.width, top - 0.2f * bs.height);
    row->addChild(name);
    engine::LabelTTF* level = stroked("Lv: " + std::to_string(kept.level), 14.4f);
    level->setName("level");
    level->setAnchorPoint(engine::Vec2(0, 0.5f));
    // The name is anchored at its left edge, so its position plus its measured width is where the
    // text ends. The name must therefore have its text and position before the level is placed.
    level->setPosition(name->getPositionX() + name->getContentSize().width + 8, name->getPositionY());
    row->addChild(level);
    if (enemy) {
        engine::LabelTTF* rank = engine::LabelTTF::create(third, kt::raids::kFont, 14.4f);
        rank->setName("rank");
        rank->setColor(kt::raids::kRed);
        // An enemy's third label is centred one font size above the bar's lower edge, the place
        // where a rival row puts its info line.
        rank->setPosition(centre.x, centre.y - bs.height / 2 + 14.4f);
        row->addChild(rank);
    } else {
        engine::LabelTTF* rank = stroked(third, 14.4f);
        rank->setName("rank");
        rank->setAnchorPoint(engine::Vec2(0, 0.5f));
        // Measured from the level label, so a long name pushes the level and the rank to the right
        // together.
        rank->setPosition(level->getPositionX() + 0.25f * bs.width, name->getPositionY());
        row->addChild(rank);
    }
    float x = name->getPositionX();
    const Json::Value& none = kt::json::null();
    for (size_t i = 0; i < fields.heroes.size(); ++i) {
        // A row shows no hero's level: its faces make none.
        PageOfCard* face = PageOfCard::create(2, 2, none, true, fields.heroes[i], false, 0, -2, false, false, -1, 0);
        // A hero for whom no face can be made takes no space, since x moves on only after a face
        // was added.
        if (!face) continue;
        face->setScale(0.8f);
        if (enemy && face->groupBadge) face->groupBadge->setVisible(false);
        const float w = face->getContentSize().width;
        // Faces are drawn at 0.8 of their width w, so half a drawn face is 0.4 w: the first face's
        // left edge meets the name's. With w = 100 three faces are centred 40, 120 and 200 to the
        // right of that edge.
        if (i == 0) x += 0.4f * w;
        face->setPosition(x, centre.y - 0.1f * bs.height);
        row->addChild(face);
        x += 0.8f * w;
    }
    return centre;
}

// A row button at the bar's right end, taking touches only inside the list.
TMButton* rowButton(engine::Layer* row, const char* image, engine::SelCallFuncO handler, engine::Vec2 centre,
                    float barWidth) {
    TMButton* b = TMButton::buttonWithSpriteName(image, 0, row, handler, 0.9f);
    const engine::Size s = b->getContentSize();
    // Button positions are their centres.
    b->setPosition(centre.x + barWidth / 2 - s.width / 2 - 4, centre.y + s.height / 3);
    // The touch is not swallowed, so a drag that begins on the button can still scroll the list
    // under it.
    b->setIsSwallowTouch(false);
    b->setConditionalTouchRect(kt::raids::rowTouchRect());
    row->addChild(b);
    return b;
}

// The opponent's user id in the live list of the hub's page (unchanged for another page).
void pickTarget(int& targetId, int index, bool enemy) {
    const int page = pageOfHub();
    if (page < KeltoWarsLayer::kRankPage || page > KeltoWarsLayer::kFragmentPage) return;
    // Looked up by position at the moment of the press; the record kept at the build supplies only
    // what the preview shows.
    const Json::Value& r = enemy ? fights()->enemy(page - 1, index) : fights()->rival(page - 1, index);
    targetId = intAt(r, "id");
}

// The answer comes later through the delegate's AlertViewButtDown. The caller must have set its
// target before asking, because the fight is opened from there.
MyAlertView* askProtection(MyAlertViewDelegate* delegate) {
    return MyAlertView::openMyAlertView(kProtectionTag, kt::raids::tip(kTipProtection).c_str(), delegate, "sure",
                                        "cancel");
}

void openPreview(const std::string& loot, const OpponentRecord& record, int target) {
    KeltoWarsPreview* preview = KeltoWarsPreview::instance();
    // The preview is a single shared object, so these four fields are overwritten for each fight,
    // and before the init call that builds it.
    preview->lootText = loot;
    preview->opponentRank = record.rank;
    preview->opponentLevel = record.level;
    preview->targetUserId = target;
    preview->initKeltoWarsPreview(pageOfHub(), ReturnBaseData::instance()->getPlayerName(), record.name);
    if (ScreenUI* screens = ScreenUI::existing()) screens->addGameLayerChild(preview);
}

// The enemy rows' loot advice: as the rivals', but a silver amount at a row's lower bound
// does not fit that row.
std::string enemyAdvice(int silver) {
    const Json::Value& rows = KTStatic::shared()->getGameBaseJson("enemyMoneyState");
    const int n = kt::json::size(rows);
    for (int i = 0; i < n; ++i) {
        const Json::Value& need = member(element(rows, i), "need");
        const int low = kt::json::toInt(element(need, 0));
        const int high = kt::json::toInt(element(need, 1));
        // The last row has no upper bound. With rows [0, 100] and [100, 500], silver 100 takes the
        // first row, 101 the second, and 600 also the second because its upper bound is ignored.
        // Silver 0 is not above any lower bound and gets the empty text.
        const bool fits = i == n - 1 ? low < silver : low < silver && silver <= high;
        if (fits) return kt::json::stringAt(element(rows, i), "test");
    }
    return std::string();
}

// Shared by the create functions: a cell whose init fails is deleted and null returned, otherwise
// it is autoreleased, so a caller that wants to keep it must retain it or add it to a parent.
template <class Cell, class Init>
Cell* make(Init&& init) {
    auto* cell = new Cell();
    if (!init(*cell)) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

}  // namespace

// ---- a rival --------------------------------------------------------------------------------

KeltoFightCell* KeltoFightCell::create(int index) { return create(index, fights()->rival(pageOfHub() - 1, index)); }

// The record is needed only during the call: the row copies what it keeps and holds no reference
// into the list.
KeltoFightCell* KeltoFightCell::create(int index, const Json::Value& rival) {
    return make<KeltoFightCell>([&](KeltoFightCell& c) { return c.initKeltoFightCell(index, rival); });
}
KeltoFightCell* KeltoFightCell::create(int index, const KeltoOpponent& rival) {
    return make<KeltoFightCell>([&](KeltoFightCell& c) { return c.initKeltoFightCell(index, rival); });
}

bool KeltoFightCell::initKeltoFightCell(int index) {
    return initKeltoFightCell(index, fights()->rival(pageOfHub() - 1, index));
}

bool KeltoFightCell::initKeltoFightCell(int index, const Json::Value& rival) {
    if (!engine::Layer::init()) return false;
    // Declared before the fields because their hero span points into it; it has to live until
    // buildRow returns.
    std::vector<int> heroes;
    const RowFields fields = readRow(rival, heroes);
    buildRow(index, fields.kept, fields.silver, fields.heroes);
    return true;
}

bool KeltoFightCell::initKeltoFightCell(int index, const KeltoOpponent& rival) {
    if (!engine::Layer::init()) return false;
    const RowFields fields = fieldsOf(rival);
    buildRow(index, fields.kept, fields.silver, fields.heroes);
    return true;
}

// The common end of both inits, to be run once Layer::init has succeeded. It reads the hub's page
// once, and that page decides the button image, the quick-grab button and the info text together.
void KeltoFightCell::buildRow(int index, const OpponentRecord& kept, int silver, std::span<const int> heroes) {
    cellIndex = index;
    const int page = pageOfHub();
    record = kept;
    const RowFields fields{kept, silver, heroes};
    const engine::Vec2 centre = drawRow(this, index, fields, bar, "Rank: " + std::to_string(record.rank),
                                        /*enemy=*/false);
    const float barW = bar->getContentSize().width;
    const char* image = page == KeltoWarsLayer::kRobberyPage    ? "publicRobButt.png"
                        : page == KeltoWarsLayer::kFragmentPage ? "publicRobMonsterButt.png"
                                                                : "publicChallengeButt.png";
    challengeButton = rowButton(this, image, engine::selector(&KeltoFightCell::challengeButtDown), centre, barW);
    challengeButton->setName("challenge");
    // Only the first row carries the tag, so within one list the tutorial finds exactly one button
    // by it.
    if (index == 0) challengeButton->setTutorialTag(kFirstRowTutorialTag);
    if (page == KeltoWarsLayer::kRobberyPage || page == KeltoWarsLayer::kFragmentPage) {
        TMButton* quick = TMButton::buttonWithSpriteFrameName(
            "lianqiang.png", 0, this, engine::selector(&KeltoFightCell::quickGrabBtnDown), 0.9f);
        quick->setName("quickGrab");
        const engine::Size qs = quick->getContentSize();
        const engine::Vec2 c = challengeButton->getPosition();
        // Right-aligned with the challenge button, just below it.
        const engine::Size cs = challengeButton->getContentSize();
        // With the challenge button centred at (356, 60) and sized 80 by 40, a 60 by 30 quick
        // button lands at x 356 + 40 - 30 = 366 and y 60 - 20 - 15 - 2 = 23.
        quick->setPosition(c.x + cs.width / 2 - qs.width / 2, c.y - cs.height / 2 - qs.height / 2 - 2);
        quick->setIsSwallowTouch(false);
        quick->setConditionalTouchRect(kt::raids::rowTouchRect());
        addChild(quick);
        quickGrabButton = quick;
    }
    // infoText is both the red line on the row and the loot text handed to the preview. On the
    // fragment page it stays empty and no line is drawn.
    if (page == KeltoWarsLayer::kRankPage) {
        infoText = kt::raids::tipWith(kTipRankScore, {KTStatic::shared()->getCurrRankScore(record.rank)});
    } else if (page == KeltoWarsLayer::kRobberyPage) {
        infoText = KTStatic::shared()->getEnemyMoneyIntroduce(fields.silver);
    }
    if (page == KeltoWarsLayer::kRankPage || page == KeltoWarsLayer::kRobberyPage) {
        engine::LabelTTF* info = engine::LabelTTF::create(infoText, kt::raids::kFont, 14.4f);
        info->setName("info");
        info->setColor(kt::raids::kRed);
        const float shift = page == KeltoWarsLayer::kRobberyPage ? 25 : 0;
        info->setPosition(centre.x - shift, centre.y - bar->getContentSize().height / 2 + 14.4f);
        addChild(info);
    }
}

void KeltoFightCell::challengeButtDown(engine::Object*) {
    // The flag is shared and quickGrabBtnDown leaves it set, so an ordinary challenge has to clear
    // it.
    ReturnQuickGrabData::shared()->isQuickGrab = false;
    kt::raids::playClick();
    pickTarget(targetId, cellIndex, false);
    if (pageOfHub() == KeltoWarsLayer::kFragmentPage && protectionRunning()) {
        // The press ends here without reporting the tutorial step done; the preview opens only if
        // the alert is confirmed.
        openAlert = askProtection(this);
        return;
    }
    openFightWar();
    TutorialManager::shared()->currentStateDone();
}

void KeltoFightCell::quickGrabBtnDown(engine::Object*) {
    const int page = pageOfHub();
    // Checked before the shared flag is raised, so a press on another page leaves no quick-grab
    // mark behind.
    if (page != KeltoWarsLayer::kRobberyPage && page != KeltoWarsLayer::kFragmentPage) return;
    ReturnQuickGrabData::shared()->isQuickGrab = true;
    pickTarget(targetId, cellIndex, false);
    if (page == KeltoWarsLayer::kFragmentPage && protectionRunning()) {
        openAlert = askProtection(this);
        return;
    }
    openFightWar();
}

void KeltoFightCell::AlertViewButtDown(MyAlertView* alert) {
    // Only button 0 goes on to the fight. It uses the targetId and the quick-grab flag set by the
    // press that opened the alert, so one path serves both the challenge and the quick grab.
    if (alert && alert->alertTag == kProtectionTag && alert->pressedTag == 0) openFightWar();
}

void KeltoFightCell::openFightWar() { openPreview(infoText, record, targetId); }

// ---- an enemy --------------------------------------------------------------------------------

KeltoEnemyCell* KeltoEnemyCell::create(int index) {
    return make<KeltoEnemyCell>([&](KeltoEnemyCell& c) { return c.initKeltoEnemyCell(index); });
}

bool KeltoEnemyCell::initKeltoEnemyCell(int index) {
    if (!engine::Layer::init()) return false;
    cellIndex = index;
    const int page = pageOfHub();
    // Backing store for the hero span when the row is read from JSON; it must outlive the drawRow
    // call.
    std::vector<int> heroes;
    const RowFields fields = enemyRowOf(page - 1, index, heroes);
    record = fields.kept;
    enemyId = record.id;
    const engine::Vec2 centre =
        drawRow(this, index, fields, bar, "忍界排位战排名: " + std::to_string(record.rank), /*enemy=*/true);
    // Unlike a rival's, this text is not drawn on the row: it only travels to the preview.
    infoText = page == KeltoWarsLayer::kRobberyPage ? enemyAdvice(fields.silver) : std::string();
    revengeButton = rowButton(this, "revengeButt.png", engine::selector(&KeltoEnemyCell::revengeButtDown), centre,
                              bar->getContentSize().width);
    revengeButton->setName("revenge");
    return true;
}

void KeltoEnemyCell::revengeButtDown(engine::Object*) {
    ReturnQuickGrabData::shared()->isQuickGrab = false;
    kt::raids::playClick();
    // The last argument makes the lookup use the enemies' list, where the same index means another
    // player than in the rivals' list.
    pickTarget(targetId, cellIndex, true);
    if (pageOfHub() == KeltoWarsLayer::kFragmentPage && protectionRunning()) {
        openAlert = askProtection(this);
        return;
    }
    openFightWar();
}

void KeltoEnemyCell::AlertViewButtDown(MyAlertView* alert) {
    if (alert && alert->alertTag == kProtectionTag && alert->pressedTag == 0) openFightWar();
}

void KeltoEnemyCell::openFightWar() { openPreview(infoText, record, targetId); }
