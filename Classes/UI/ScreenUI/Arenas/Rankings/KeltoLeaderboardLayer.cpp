/*
 * Draws three ranking tabs that share one title, one list and one bottom line. Choosing a tab
 * records it in currentType, tints the buttons and sends that tab's request; the message that
 * follows the reply rebuilds everything below the buttons from the ranking model. A cell therefore
 * never keeps data of its own beyond a button tag, which holds either a user id or a row index.
 * Visiting a team takes two steps: the press stores the row and marks a visit as pending, and the
 * arriving roster opens the screen.
 */
#include "Classes/UI/ScreenUI/Arenas/Rankings/KeltoLeaderboardLayer.h"

#include "Classes/UI/ScreenUI/Arenas/Rankings/ReturnKeltoLeaderboardData.h"
#include "Classes/UI/ScreenUI/Arenas/ReturnArenaData.h"
#include "Classes/UI/ScreenUI/Arenas/TeamArena/TeamArenaKit.h"
#include "Classes/UI/ScreenUI/Arenas/TeamArena/VisitTeamLayer.h"
#include "Classes/UI/ScreenUI/Raids/RaidsKit.h"
#include "Classes/UI/ScreenUI/Squads/ChoiceSquadLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

const engine::Color3B kBrown(47, 17, 3);
ReturnKeltoLeaderboardData* board() { return ReturnKeltoLeaderboardData::shared(); }
// Indexed by tab type: 0 fame, 1 looting, 2 teams. The order has to match the values the tab
// handlers put in currentType.
const char* const kTitles[] = {"MW_title_zhanshen.png", "MW_title_lieqiang.png", "MW_jingjipaihang.png"};

}  // namespace

bool KeltoLeaderboardLayer::init() {
    if (!KTLayer::init()) return false;
    _drawBg(BG_STYLE_2);
    _drawCloseBtn();
    use("TP/MW.plist");
    // These must be null before the first _drawTab, which removes whatever title, list and rank
    // node it finds set.
    titleSprite = nullptr;
    listView = nullptr;
    myRankNode = nullptr;
    visitTeamIndex = 0;
    const Frame f = frame();
    auto* left = engine::Sprite::createWithSpriteFrameName("MW_leftbg.png");
    left->setAnchorPoint(engine::Vec2(0, 0.5f));
    left->setPosition(0, f.h / 2);
    addChild(left, 1);
    auto* top = engine::Sprite::createWithSpriteFrameName("MW_topbg.png");
    top->setAnchorPoint(engine::Vec2(0.5f, 1));
    top->setPosition(f.w / 2, f.h - 20);
    addChild(top, 2);
    float y = f.h - 150;
    int tag = 0;
    // Each tuple holds the address of the member to fill, its image and its handler, so one loop
    // creates the three buttons and stores them for switchButtons to tint.
    for (auto [button, frameName, handler] :
         {std::tuple{&fameButton, "MW_zhanshen_01.png", engine::selector(&KeltoLeaderboardLayer::_onZhanShenSwitchOn)},
          std::tuple{&lootButton, "MW_mingdao_01.png", engine::selector(&KeltoLeaderboardLayer::_onMingDaoSwitchOn)},
          std::tuple{&teamButton, "MW_jingji_01.png", engine::selector(&KeltoLeaderboardLayer::_onZhanDuiSwitchOn)}}) {
        *button = TMButton::buttonWithSpriteFrameName(frameName, getTouchPriority(), this, handler, 0.9f);
        (*button)->setName(frameName);
        (*button)->setTag(tag++);
        const engine::Size bs = (*button)->getContentSize();
        (*button)->setPosition(42 - bs.width / 2, y);
        // Each button sits 1.1 of its height below the one before. With a frame height of 640 and
        // buttons 60 high, they land at 490, 424 and 358.
        y -= 1.1f * bs.height;
        addChild(*button, 3);
    }
    auto* strip = engine::Sprite::createWithSpriteFrameName("MW_bg_myrank.png");
    strip->setAnchorPoint(engine::Vec2(0.5f, 0));
    strip->setPosition(f.w / 2, -25);
    addChild(strip, 2);
    // Shows at once whatever the model already holds, or an empty list; the next call asks for
    // fresh rows, and their arrival draws the tab again. That call also tints the three buttons,
    // so it can't run before they exist.
    _drawTab(0);
    _onZhanShenSwitchOn();
    return true;
}

// Observers are registered on entering and removed on exit with the same id, target and method, so
// the two lists must be kept in step. A message posted while the screen is off stage doesn't reach
// it.
void KeltoLeaderboardLayer::onEnter() {
    KTLayer::onEnter();
    TMMessageManager* m = TMMessageManager::shared();
    m->registerObserver(kt::msg::kLeaderboardRead, this, &KeltoLeaderboardLayer::_onGetLeaderboardSuccess);
    m->registerObserver(kt::msg::kArenaMembersRead, this, &KeltoLeaderboardLayer::showArenaManagerLayer);
}

void KeltoLeaderboardLayer::onExit() {
    TMMessageManager* m = TMMessageManager::shared();
    m->unregisterObserver(kt::msg::kLeaderboardRead, this, &KeltoLeaderboardLayer::_onGetLeaderboardSuccess);
    m->unregisterObserver(kt::msg::kArenaMembersRead, this, &KeltoLeaderboardLayer::showArenaManagerLayer);
    KTLayer::onExit();
}

void KeltoLeaderboardLayer::onClose() { KTLayer::onClose(); }

void KeltoLeaderboardLayer::switchButtons() {
    kt::arena::tintTab(fameButton, currentType == 0);
    kt::arena::tintTab(lootButton, currentType == 1);
    kt::arena::tintTab(teamButton, currentType == 2);
}

// The model and the request get the same number, 0 or 1, so they agree on which player ranking is
// being fetched. The team tab doesn't come through here.
void KeltoLeaderboardLayer::requestLeaderboardData() {
    board()->rankingKind = currentType;
    KTServerProtocol::sendProtocol_sr("sr", currentType);
}

void KeltoLeaderboardLayer::_onZhanShenSwitchOn(engine::Object*) {
    currentType = 0;
    switchButtons();
    requestLeaderboardData();
}

void KeltoLeaderboardLayer::_onMingDaoSwitchOn(engine::Object*) {
    currentType = 1;
    switchButtons();
    requestLeaderboardData();
}

// Teams have a request of their own, so the model's rankingKind stays as the last player tab left
// it.
void KeltoLeaderboardLayer::_onZhanDuiSwitchOn(engine::Object*) {
    currentType = 2;
    switchButtons();
    KTServerProtocol::sendProtocol_yi();
}

// Draws the tab now chosen, not the one the reply was for. If the player moves from fame to
// looting before the first reply, that reply redraws looting from its own rows, and the second one
// brings them up to date.
void KeltoLeaderboardLayer::_onGetLeaderboardSuccess(engine::Object*) { _drawTab(currentType); }

// The loop doesn't stop at a match, so the last one wins: for ids 7, 9, 7 and user 7 the result is
// 3. An empty list gives kNoPlace.
int KeltoLeaderboardLayer::ownPlace(const Json::Value& rows, int userId) {
    int place = kNoPlace;
    for (int i = 0; i < kt::json::size(rows); ++i) {
        if (kt::json::intAt(kt::json::element(rows, i), "user_id") == userId) place = i + 1;
    }
    return place;
}

// Each tab finds the player's place differently: fame takes it from the player's base data,
// looting searches the rows, and teams use the model's figure first and search only without one.
std::string KeltoLeaderboardLayer::ownLine(int type) {
    ReturnKeltoLeaderboardData* b = board();
    const std::string caption = type == 2 ? kt::raids::tip(51375) : kt::raids::tip(51343);
    if (type == 0) {
        const int rank = ReturnBaseData::instance()->getRank();
        // A rank below 1 counts as having none and shows a text in place of the number.
        return TMStringFromFormat(
            std::string("@1:@2"),
            std::vector<std::string>{caption, rank < 1 ? kt::raids::tip(51374) : std::to_string(rank)});
    }
    if (type == 1) {
        const int place = ownPlace(b->secondRankingJson, GameLayer::instance()->getUserID());
        // kNoPlace is 101 so that an absent player fails this test just like one placed past 100;
        // both get the text instead of a number. Lowering the constant to 100 would show absent
        // players as 100th.
        return TMStringFromFormat(
            std::string("@1:@2"),
            std::vector<std::string>{caption, place > 100 ? kt::raids::tip(51373) : std::to_string(place)});
    }
    // Zero means the model has no place for the team, and the rows are searched instead.
    if (b->myTeamRank != 0) return caption + ":" + std::to_string(b->myTeamRank);
    const int own = GameLayer::instance()->getUserID();
    const std::string server = kt::arena::selectedServerId();
    for (int i = 0; i < kt::json::size(b->teamRankingJson); ++i) {
        const Json::Value& r = kt::json::element(b->teamRankingJson, i);
        // The user id is compared with the team id, and the server name must match too, so an
        // equal id from another server isn't taken for the player's team. The first match wins: a
        // hit at index 2 shows 3.
        if (kt::json::intAt(r, "teamId") == own && kt::json::stringAt(r, "severName") == server)
            return caption + ":" + std::to_string(i + 1);
    }
    return caption + ":" + kt::raids::tip(51373);
}

// Rebuilds the title, the list and the bottom line from scratch, so it may be called any number of
// times. Each old node is removed before its pointer is overwritten, since otherwise it would stay
// on screen under the new one.
void KeltoLeaderboardLayer::_drawTab(int type) {
    const Frame f = frame();
    if (titleSprite && titleSprite->getParent()) titleSprite->removeFromParentAndCleanup(true);
    titleSprite = engine::Sprite::createWithSpriteFrameName(kTitles[type >= 0 && type <= 2 ? type : 0]);
    titleSprite->setName("title");
    titleSprite->setPosition(f.w / 2, f.h - 50);
    addChild(titleSprite, 2);

    if (listView && listView->getParent()) listView->removeFromParentAndCleanup(true);
    ReturnKeltoLeaderboardData* b = board();
    const Json::Value& rows = type == 2 ? b->teamRankingJson : type == 0 ? b->playerRankingJson : b->secondRankingJson;
    const int n = kt::json::size(rows);
    const float bottom = f.bottom.y + f.bottomH / 2 + 35;
    // The list has to exist before the loop, because both cell builders add their rows to listView
    // rather than take it as an argument.
    listView = kt::arena::makeList(this, bottom, bottom + f.h - 160, kRowHeight, n, 45);
    listView->setName("rankings");
    for (int i = 0; i < n; ++i) {
        if (type == 2) {
            // Team cells look up their own row in the model by index, while player cells get their
            // values passed in.
            makeTeamCell(i);
            continue;
        }
        const Json::Value& r = kt::json::element(rows, i);
        // The place is simply the row's position, so the model's order is the ranking order. The
        // looted figure is read for type 1 only and is 0 on the fame tab.
        makeLeaderboardCell(i, i + 1, kt::json::intAt(r, "user_id"), kt::json::intAt(r, "user_level"),
                            kt::json::stringAt(r, "user_name"),
                            type == 1 ? kt::json::intAt(r, "user_total_looted_today") : 0);
    }

    // The label is a child of this node and goes with it, so myRankLabel must be set again below.
    if (myRankNode && myRankNode->getParent()) myRankNode->removeFromParentAndCleanup(true);
    myRankNode = engine::Node::create();
    myRankNode->setPosition(0, -25);
    addChild(myRankNode, 3);
    myRankLabel = BoFont::create(ownLine(type).c_str(), kt::arena::kFont, 16.8f, kBrown);
    myRankLabel->setName("myRank");
    // Relative to the node at -25, so the label ends up 55 above the layer's origin.
    myRankLabel->setPosition(f.w / 2, 80);
    myRankNode->addChild(myRankLabel);
}

// Places 1 to 5 get a medal whose image name is built from the number, such as MW_3ming.png for 3;
// the rest get the number in red. Both carry the name "place".
void KeltoLeaderboardLayer::addPlace(engine::Node* row, int rank) {
    const engine::Size rs = row->getContentSize();
    if (rank >= 1 && rank <= 5) {
        auto* medal = engine::Sprite::createWithSpriteFrameName(TMFormat("MW_%iming.png", rank));
        medal->setName("place");
        medal->setAnchorPoint(engine::Vec2(0.5f, 0.3f));
        medal->setPosition(30, rs.height / 2);
        row->addChild(medal, 2);
        return;
    }
    kt::arena::addText(row, std::to_string(rank), 14.4f, engine::Color3B(255, 0, 0), 30, rs.height / 2, 0.5f)
        ->setName("place");
}

void KeltoLeaderboardLayer::makeLeaderboardCell(int row, int rank, int userId, int level, const std::string& name,
                                                int looted) {
    engine::Sprite* bg = kt::arena::addRow(listView, row, "MW_cellbg.png", kRowHeight, 0);
    bg->setName("row");
    const engine::Size rs = bg->getContentSize();
    addPlace(bg, rank);
    kt::arena::addText(bg, name, 14.4f, kBrown, 60, rs.height / 2)->setName("name");
    auto* lv = engine::Sprite::createWithSpriteFrameName("common_icon_lv.png");
    lv->setPosition(rs.width * 0.45f, rs.height / 2);
    bg->addChild(lv);
    kt::arena::addText(bg, std::to_string(level), 10, kBrown, rs.width * 0.45f + lv->getContentSize().width,
                       rs.height / 2)
        ->setName("level");
    // The choice of column follows currentType, not a parameter, so it must equal the type given
    // to _drawTab. Both calls in this class keep them equal.
    if (currentType != 0) {
        kt::arena::addText(bg, kt::raids::tip(51377), 10, engine::Color3B(72, 11, 11), rs.width * 0.6f,
                           rs.height * 0.7f);
        engine::LabelTTF* silver = UIFactory::createIconWithValue("common_silver.png", looted);
        silver->setName("looted");
        silver->setPosition(rs.width * 0.65f, rs.height * 0.35f);
        bg->addChild(silver, 2);
    } else if (rank <= kVisitedPlaces) {
        TMButton* visit =
            TMButton::buttonWithSpriteFrameName("MW_btn_baifang.png", getTouchPriority(), this,
                                                engine::selector(&KeltoLeaderboardLayer::_onVisitUser), 0.9f);
        visit->setName("visit");
        // The tag carries the user id itself, so the press handler needs no row and still works if
        // the ranking changes meanwhile.
        visit->setTag(userId);
        visit->setPosition(rs.width * 0.85f, rs.height / 2);
        kt::arena::clipToList(visit, listView);
        bg->addChild(visit, 3);
    }
}

void KeltoLeaderboardLayer::makeTeamCell(int i) {
    const Json::Value& r = kt::json::element(board()->teamRankingJson, i);
    engine::Sprite* bg = kt::arena::addRow(listView, i, "MW_cellbg.png", kRowHeight, 0);
    bg->setName("row");
    const engine::Size rs = bg->getContentSize();
    addPlace(bg, i + 1);
    kt::arena::addText(bg, kt::json::stringAt(r, "zoneName"), 14.4f, kBrown, 60, rs.height - 17)->setName("zone");
    kt::arena::addText(bg, kt::json::stringAt(r, "teamName"), 14.4f, kBrown, rs.width / 2, rs.height - 17, 0.5f)
        ->setName("name");
    kt::arena::addText(bg, TMFormat("战队积分：%d", kt::json::intAt(r, "score")), 10, kBrown, 60, 15)->setName("score");
    // Index 9, place 10, is the last row with a button.
    if (i + 1 <= kVisitedPlaces) {
        TMButton* visit =
            TMButton::buttonWithSpriteFrameName("MW_btn_baifang.png", getTouchPriority(), this,
                                                engine::selector(&KeltoLeaderboardLayer::_onVistiTeam), 0.9f);
        visit->setName("visit");
        // Here the tag is the row index, not an id, because the visit needs several fields of the
        // row: team id and server name for the request, zone and team name for the title.
        visit->setTag(i);
        visit->setPosition(rs.width * 0.85f, rs.height / 2);
        kt::arena::clipToList(visit, listView);
        bg->addChild(visit, 3);
    }
}

void KeltoLeaderboardLayer::_onVisitUser(engine::Object* sender) {
    // The tag is the user id set in makeLeaderboardCell; a sender that isn't a node is ignored.
    if (auto* node = dynamic_cast<engine::Node*>(sender)) ChoiceSquadLayer::sendCommand(node->getTag());
}

void KeltoLeaderboardLayer::_onVistiTeam(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    visitTeamIndex = node->getTag();
    const Json::Value& r = kt::json::element(board()->teamRankingJson, visitTeamIndex);
    KTServerProtocol::sendProtocol_ym(kt::json::intAt(r, "teamId"), kt::json::stringAt(r, "severName").c_str());
    // Lets the next roster message open the visit screen; showArenaManagerLayer ignores rosters
    // while this is false.
    visitPending_ = true;
}

void KeltoLeaderboardLayer::showArenaManagerLayer(engine::Object*) {
    // Only the roster this screen asked for: a member list another screen asked for opens
    // nothing here.
    if (!visitPending_) return;
    // Cleared before anything is opened, so one press opens at most one screen even if the roster
    // message comes again.
    visitPending_ = false;
    const Json::Value& r = kt::json::element(board()->teamRankingJson, visitTeamIndex);
    // The title is stored before the layer is created. Zone "S1" and team "Wolves" give "[S1]
    // Wolves".
    ReturnArenaData::shared()->visitTitle =
        TMFormat("[%s] %s", kt::json::stringAt(r, "zoneName").c_str(), kt::json::stringAt(r, "teamName").c_str());
    // With no ScreenUI in place nothing opens, and the pending visit is used up all the same.
    if (ScreenUI* hud = ScreenUI::existing()) hud->addScreenUiChild(VisitTeamLayer::create());
}
