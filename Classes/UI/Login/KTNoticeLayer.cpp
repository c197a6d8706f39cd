/*
 * Shows the server's notices as a scrolling board of titles that unfold into a text and up to two
 * link buttons. fillList builds the cells from ReturnNoticeData, and a tap on a title flips that
 * notice's flag in unfolded_ and rebuilds them all. The flags go by a notice's place in the list,
 * which the title button carries as its tag. A link button ends in _onNoticeBtnClick, which opens
 * a web page or lets route pick a game screen; route's answer decides whether the board closes.
 * The hub's bar menu is off from init until onExit.
 */
#include "Classes/UI/Login/KTNoticeLayer.h"

#include <climits>
#include <functional>
#include <map>
#include <string>

#include "Classes/UI/Login/GameLayer.h"
#include "Classes/UI/Login/ReturnNoticeData.h"
#include "Classes/UI/ScreenUI/Arenas/KTCsController.h"
#include "Classes/UI/ScreenUI/Campaigns/Story/KTTaskChapterLayer.h"
#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ReturnHardTrainingData.h"
#include "Classes/UI/ScreenUI/Campaigns/WorldBoss/KTBossController.h"
#include "Classes/UI/ScreenUI/Events/ReturnShipMasterData.h"
#include "Classes/UI/ScreenUI/Raids/KeltoLeaderboardLayer.h"
#include "Classes/UI/ScreenUI/Raids/KeltoWarsLayer.h"
#include "Classes/UI/ScreenUI/ReturnActivityData.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/MonsterLayer.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/PsychicsLayer.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/RecruitingLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/BagLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/HandbookLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTBoxLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTMonthlyRecharge.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ChangeAttLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CombineLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/TrainingLayer.h"
#include "Classes/UI/ScreenUI/ScreenUI.h"
#include "Classes/UI/ScreenUI/Squads/SquadLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "framework/TMButton.h"
#include "framework/TMComplexLabel.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"
#include "framework/platform/TMPlatform.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
constexpr int kLevelTip = 50115;
constexpr int kActivityOffTip = 50376;
// Keeps id * 100 + link within an int: INT_MAX / 100 is 21474836, and the ids let through stay
// below it, so the largest tag is 2147483501.
constexpr int kMaxNoticeId = INT_MAX / 100;
constexpr int kFightTab = 2;
constexpr int kBeastTab = 3;

int level() { return ReturnBaseData::instance()->getLevel(); }

// A missing section, a missing key or a value that is not an int all read as 0. Used as a level
// limit, 0 lets through every level from 0 up.
int configInt(const char* section, const char* key) {
    const Json::Value& s = KTStatic::shared()->getConfigJson(section);
    const Json::Value& v = s.isObject() ? s[key] : Json::Value::null;
    return v.isInt() ? v.asInt() : 0;
}

void toast(const std::string& text) { MyMessageNotice::openMessageNotice(text.c_str(), 0); }

void toastWithLimit(int tip, int limit) {
    toast(TMStringFromFormat(KTStatic::shared()->getTipByID(tip), {std::to_string(limit)}));
}

// A level check: true when it passes, else its toast.
bool levelAtLeast(int limit, int tip = kLevelTip) {
    // Equality passes: with a limit of 20, level 20 gets in and level 19 gets the toast. The toast
    // is shown here, so callers just return.
    if (level() >= limit) return true;
    toastWithLimit(tip, limit);
    return false;
}

// Shows the refusal itself, like levelAtLeast, but route treats the two differently: an activity
// that is off closes the board, a level too low leaves it open.
bool activityOn(unsigned int n) {
    if (ReturnActivityData::shared()->isActivityOn(n)) return true;
    toast(KTStatic::shared()->getTipByID(kActivityOffTip));
    return false;
}

bool webAddress(const std::string& addr) { return addr.rfind("http://", 0) == 0 || addr.rfind("https://", 0) == 0; }

// Without a hub the layer is not shown; the argument has been built by then all the same.
void pushScreen(engine::Layer* layer) {
    if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(layer);
}

}  // namespace

KTNoticeLayer* KTNoticeLayer::create() { return engine::createAutoreleased<KTNoticeLayer>(); }

KTNoticeLayer::~KTNoticeLayer() = default;

// The flags must be sized before fillList reads them, and they start false, so a new board opens
// with its notices folded.
bool KTNoticeLayer::init() {
    if (!KTLayer::init()) return false;
    use("TP/GG.plist");
    unfolded_.clear();
    const engine::Size win = GameLayer::instance()->winSize;
    // Black at alpha 150 of 255 dims the whole window behind the panel; it goes in first so that
    // the panel draws over it.
    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 150), win.width, win.height));
    panel_ = engine::Sprite::createWithName("gg_bg.png");
    panel_->setPosition(win.width / 2, win.height / 2);
    addChild(panel_);

    list_ = MyScrollView::create(engine::Size(kViewWidth, kViewHeight), nullptr);
    list_->setContentOffset({0, 0}, false);
    list_->scrollAxis = MyScrollView::kAxisVertical;
    list_->layoutSign = 1;
    list_->noSnap = true;
    list_->dragOutside = true;
    list_->setIsSwallowTouch(false);
    list_->setTouchPriority(0);
    list_->delegate = this;
    const Json::Value& notices = ReturnNoticeData::shared()->getNotices();
    unfolded_.assign(notices.isArray() ? notices.size() : 0, false);
    fillList();
    list_->setPosition(48, 80);
    panel_->addChild(list_);

    _drawCloseBtn();
    // A quarter of the panel's height above the window's middle: for a window 480 high and a panel
    // of 400 that is 240 + 100 = 340.
    if (closeBtn) closeBtn->setPositionY(win.height / 2 + panel_->getContentSize().height / 4);
    // Paired with onExit, which turns the menu on again; a change to one needs the same change in
    // the other.
    if (ScreenUI* hub = ScreenUI::existing(); hub && hub->getBarMenu()) hub->getBarMenu()->setTouchEnabled(false);
    return true;
}

// Stacks the cells downwards from the top edge of the view, with h as the height used so far.
// Cells 40 and 160 high go to kViewHeight and kViewHeight - 40, and a third would go to
// kViewHeight - 200.
void KTNoticeLayer::fillList() {
    const Json::Value& notices = ReturnNoticeData::shared()->getNotices();
    float h = 0;
    const int count = notices.isArray() ? static_cast<int>(notices.size()) : 0;
    for (int i = 0; i < count; ++i) {
        // The notices are read afresh on each fill, so the list may have grown since init sized
        // the flags; a new notice starts folded.
        if (static_cast<size_t>(i) >= unfolded_.size()) unfolded_.push_back(false);
        engine::Node* cell = _makeNoticalCell(notices[i], i);
        cell->setPosition(12, kViewHeight - h);
        list_->addChild(cell);
        h += cell->getContentSize().height;
    }
    // At least one item, so a short board divides by something.
    const int items = std::max(1, static_cast<int>(h / 10));
    list_->itemTotal = items;
    // The extent is stretched so that items times extent gives back the full height: 205 makes 20
    // items of 10.25, and 7 makes one item of 7.
    list_->itemExtent = h / static_cast<float>(items);
}

// The flags in unfolded_ outlive the cells, which is how a notice stays open across a rebuild.
void KTNoticeLayer::refresh() {
    list_->removeAllChildrenWithCleanup(true);
    fillList();
}

void KTNoticeLayer::titleBtnDown(engine::Object* node) {
    auto* n = dynamic_cast<engine::Node*>(node);
    if (!n) return;
    const int index = n->getTag();
    // The flags do not shrink in fillList, so this guards the vector, not the present number of
    // notices.
    if (index < 0 || static_cast<size_t>(index) >= unfolded_.size()) return;
    unfolded_[static_cast<size_t>(index)] = !unfolded_[static_cast<size_t>(index)];
    // The button is among the cells rebuilt: it stays until its handler returns.
    const engine::RefPtr<engine::Node> hold(n);
    refresh();
}

// Builds one cell downwards from y = 0, so its children sit at negative heights and fillList can
// place the cell by its top. The height depends on whether the notice is open, which is why a tap
// rebuilds the board instead of changing one cell.
engine::Node* KTNoticeLayer::_makeNoticalCell(const Json::Value& notice, int index) {
    engine::Node* cell = engine::Node::create();
    const std::string title = notice["title"].isString() ? notice["title"].asString() : std::string();
    engine::LabelTTF* titleLabel =
        BoFont::createStroke(title.c_str(), kFont, 18, engine::Color3B(165, 234, 0), 1, engine::Color3B(0, 0, 0));
    titleLabel->setAnchorPoint(engine::Vec2(0.5f, 1));
    titleLabel->setPosition(93.5f, 0);
    cell->addChild(titleLabel);
    const engine::Size ts = titleLabel->getContentSize();
    // An invisible-sized match for the label: the button takes the title's measured size and
    // position, so the text itself is the tap area.
    TMButton* titleBtn =
        TMButton::buttonWithSize(ts, getTouchPriority(), this, engine::selector(&KTNoticeLayer::titleBtnDown), 0.9f);
    titleBtn->setAnchorPoint(engine::Vec2(0.5f, 1));
    titleBtn->setPosition(93.5f, 0);
    // titleBtnDown reads this tag back as the index into unfolded_.
    titleBtn->setTag(index);
    titleBtn->setIsSwallowTouch(false);
    cell->addChild(titleBtn);

    // y is the lower edge of what has been placed so far and goes down as parts are added. With a
    // title 20 high it starts at -20.
    float y = -ts.height;
    const bool open = static_cast<size_t>(index) < unfolded_.size() && unfolded_[static_cast<size_t>(index)];
    if (open) {
        const std::string content = notice["content"].isString() ? notice["content"].asString() : std::string();
        TMComplexLabel* body =
            TMComplexLabel::labelTTFWithText(content, kFont, 12, 192.95f, engine::Color3B(47, 17, 3), "normal", 5, {});
        body->setAnchorPoint(engine::Vec2(0, 1));
        body->setPosition(0, -28 - ts.height);
        cell->addChild(body);
        // With a title 20 high the text starts at -48; if it is 100 high, y becomes -48 - 10 - 100
        // = -158.
        y = body->getPositionY() - 10 - body->getContentSize().height;
        const Json::Value& links = notice["links"];
        const int linkCount = links.isArray() ? static_cast<int>(links.size()) : 0;
        // The id goes into the buttons' tags as id * 100 + link: one that cannot counts by
        // its place.
        const int stated = notice["id"].isIntegral() ? kt::json::toInt(notice["id"]) : index;
        // Both bounds are exclusive: 21474835 is kept, 21474836 gives way to the index. The lower
        // bound keeps the product in range for negative ids too.
        const int id = stated > -kMaxNoticeId && stated < kMaxNoticeId ? stated : index;
        float buttonH = 0;
        // Links after the second get no button, though linkCount still holds the full number.
        for (int k = 0; k < linkCount && k < 2; ++k) {
            TMButton* b = TMButton::buttonWithSpriteFrameName(
                "gg_blankBtn.png", getTouchPriority(), this, engine::selector(&KTNoticeLayer::_onNoticeBtnClick), 0.9f);
            const engine::Size bs = b->getContentSize();
            buttonH = bs.height;
            const std::string name = links[k]["name"].isString() ? links[k]["name"].asString() : std::string();
            engine::LabelTTF* caption = engine::LabelTTF::create(name, kFont, 12);
            caption->setColor(engine::Color3B(0, 0, 0));
            caption->setPosition(bs.width / 2, bs.height / 2);
            b->addChild(caption);
            // The link's place takes the last two digits: id 7 with its second link gives 701,
            // which the handler splits into 7 and 1.
            b->setTag(k + id * 100);
            float x = 98.5f;
            // A single button sits on 98.5; two move half a width to either side and so lie edge
            // to edge. At a width of 80 they go to 58.5 and 138.5.
            if (linkCount >= 2) x = k == 0 ? 98.5f - bs.width / 2 : 98.5f + bs.width / 2;
            b->setPosition(x, y - bs.height / 2);
            cell->addChild(b);
        }
        if (linkCount > 0) {
            // The loop has run at least once here, so 0 means the button reported no height; the
            // picture's own height is used instead.
            if (buttonH == 0) buttonH = engine::Sprite::createWithName("gg_blankBtn.png")->getContentSize().height;
            y -= buttonH;
        }
    }
    engine::Sprite* line = engine::Sprite::createWithName("gg_fengexian.png");
    line->setPosition(113.5f, y - 10);
    cell->addChild(line);
    cell->setContentSize(engine::Size(kViewWidth, std::abs(y - 10 - line->getContentSize().height)));
    return cell;
}

void KTNoticeLayer::onEnter() {
    KTLayer::onEnter();
    // Starts from nothing and springs to full size in one second. It sits here and not in init, so
    // it plays each time the board enters a scene.
    panel_->setScale(0);
    panel_->runAction(engine::EaseElasticOut(engine::ScaleTo::create(1.f, 1.f), 0.3f));
}

// Giving the menu back here covers every way the board leaves the scene, not just onClose.
void KTNoticeLayer::onExit() {
    if (ScreenUI* hub = ScreenUI::existing(); hub && hub->getBarMenu()) hub->getBarMenu()->setTouchEnabled(true);
    KTLayer::onExit();
}

void KTNoticeLayer::onClose() {
    TMSound::shared()->playEffect(kCloseSound);
    // Removal may drop the last reference to the board while this method is still running; the
    // hold keeps it until the end.
    const engine::RefPtr<KTNoticeLayer> hold(this);
    ScreenUI* hub = ScreenUI::existing();
    if (hub) hub->removeGameLayerChild(this);
    else if (getParent()) removeFromParentAndCleanup(true);
    // The monthly recharge popup follows the board, and goes in after the board has left the
    // popups. Without a hub it is not made.
    if (hub && ReturnBaseData::instance()->getPresentToday() >= 1) hub->addGameLayerChild(KTMonthlyRecharge::create());
}

void KTNoticeLayer::_onNoticeBtnClick(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    const int tag = node->getTag();
    const Json::Value& notices = ReturnNoticeData::shared()->getNotices();
    const Json::Value& notice = notices.isArray() ? notices[tag / 100] : Json::Value::null;
    // A notice or link that is missing turns into a null value step by step, so the one isObject
    // test below is enough to stop.
    const Json::Value& links = notice.isObject() ? notice["links"] : Json::Value::null;
    const Json::Value& link = links.isArray() ? links[tag % 100] : Json::Value::null;
    if (!link.isObject()) return;
    const std::string addr = link["addr"].isString() ? link["addr"].asString() : std::string();
    // A type that is missing or not an int counts as 0 and so as a web link.
    const int type = link["type"].isInt() ? link["type"].asInt() : 0;
    // route and onClose can take the board off the screen, so it is held until this handler
    // returns.
    const engine::RefPtr<KTNoticeLayer> hold(this);
    if (type == 0) {
        // Only web pages: an address of another scheme is not opened.
        if (webAddress(addr)) TMOpenUrl(addr.c_str());
        else engine::log("[NOTICE] not a web address: %s", addr.c_str());
        // A web link closes the board even when its address was refused.
        onClose();
        return;
    }
    if (route(addr)) onClose();
}

// Opens what the key names, at once or by sending a request to the server. True lets the caller
// close the board; false, given when the player's level is too low, keeps it open under the toast.
bool KTNoticeLayer::route(const std::string& k) {
    GameLayer* root = GameLayer::instance();
    ScreenUI* hub = ScreenUI::existing();
    if (k == "recharge") {
        pushScreen(KTRechargeLayer::shared());
    } else if (k == "shop") {
        KTServerProtocol::sendProtocol_getShopData();
    } else if (k == "squad") {
        SquadLayer* squad = SquadLayer::instance();
        // The shared layer is set up for the current slot before it is shown, as the other shared
        // layers below are.
        squad->initSquadLayer(root->get_currentSelectedKeltoSlot());
        if (hub) hub->showScreen(squad);
    } else if (k == "box") {
        pushScreen(KTBoxLayer::create());
    } else if (k == "monsterSplit") {
        if (!levelAtLeast(configInt("pvp", "splitBattleLevelLimit"))) return false;
        MonsterLayer* pets = MonsterLayer::instance();
        pets->initMonsterLayer(root->get_cover_monsterSlotId());
        if (hub) {
            hub->showScreen(pets);
            hub->buttDownEffect(kBeastTab);
        }
    } else if (k == "warRank" || k == "warRob") {
        // Both keys lead to the same layer; they differ in the level limit, the start argument and
        // the extra robButtDown, which needs the layer set up first.
        const bool rank = k == "warRank";
        if (!levelAtLeast(configInt("pvp", rank ? "rankingLevelLimit" : "lootingLevelLimit"))) return false;
        KeltoWarsLayer* wars = KeltoWarsLayer::instance();
        wars->initKeltoWarsLayer(rank ? 1 : 0);
        if (!rank) wars->robButtDown();
        if (hub) {
            hub->showScreen(wars);
            hub->buttDownEffect(kFightTab);
        }
    } else if (k == "mission" || k == "story") {
        ReturnBaseData::instance()->heroTaskMode = 0;
        if (hub) hub->showScreen(KTTaskChapterLayer::create());
    } else if (k == "handbook") {
        pushScreen(HandbookLayer::create());
    } else if (k == "training") {
        if (!levelAtLeast(configInt("train", "levellimt"))) return false;
        TrainingLayer* training = TrainingLayer::instance();
        training->initTrainingLayer();
        pushScreen(training);
    } else if (k == "recruit") {
        pushScreen(RecruitingLayer::create());
    } else if (k == "monster") {
        if (!levelAtLeast(configInt("pvp", "splitBattleLevelLimit"))) return false;
        PsychicsLayer* seats = PsychicsLayer::instance();
        seats->initPsychicsLayer(root->get_cover_psychicsSlotId(), ReturnBaseData::instance()->getCurrentSquad());
        pushScreen(seats);
    } else if (k == "bag") {
        pushScreen(BagLayer::shared());
    } else if (k == "leaderboard") {
        pushScreen(KeltoLeaderboardLayer::create());
    } else if (k == "compound" || k == "transform") {
        if (!levelAtLeast(configInt("train", "randomTypeLevelLimit"))) return false;
        if (k == "compound") pushScreen(CombineLayer::create());
        else pushScreen(ChangeAttLayer::create());
    } else if (k == "feedback") {
        TMPlatform::shared()->feedback(std::to_string(GameLayer::instance()->getUserID()));
    } else if (k == "bbs") {
        TMPlatform::shared()->enterAppBBS();
    } else if (k == "hrHoliday") {
        // The activity is checked before the level, so when both fail the player sees the activity
        // toast and the board closes.
        if (!activityOn(0)) return true;
        if (!levelAtLeast(configInt("hrHoliday", "LevelLimit"))) return false;
        KTServerProtocol::sendProtocol_recruitingFestivalStatus();
    } else if (k == "challenge") {
        if (!levelAtLeast(configInt("bloodBattle", "bloodBattleRank"))) return false;
        ReturnHardTrainingData* tower = ReturnHardTrainingData::shared();
        tower->hardTrainingType = 0;
        // Both fields are set before the request goes out, so they are in place whenever the reply
        // arrives.
        tower->openOnReply = true;
        KTServerProtocol::sendProtocol_cp(0);
    } else if (k == "worldBoss") {
        KTBossController::shared()->joinActivity();
    } else if (k == "bigWheel") {
        if (!activityOn(2)) return true;
        if (!levelAtLeast(configInt("bigWheel", "bigWheelLevelLimit"), 50374)) return false;
        KTServerProtocol::sendProtocol_ah();
    } else if (k == "crossWar") {
        const ReturnBaseData* rec = ReturnBaseData::instance();
        const Json::Value& cross = rec->getBaseDataJson()["enableCrossBattle"];
        // A flag that is missing or not an int counts as off, the same as 0.
        if (!cross.isInt() || cross.asInt() == 0) {
            toast(KTStatic::shared()->getTipByID(51357));
            return true;
        }
        const int limit = configInt("pvp", "rankingLevelLimit");
        if (level() < limit) {
            // The tip is a format with one integer: filled by the checking formatter.
            toast(TMSafeFormat(KTStatic::shared()->getTipByID(51356), {limit}));
            return false;
        }
        KTCsController::shared()->joinActivity();
    } else if (k == "luckCat") {
        if (!activityOn(4)) return true;
        KTServerProtocol::sendProtocol_kt();
    } else if (k == "CellsCulture") {
        // This section is itself the number, not an object with keys, so configInt would read it
        // as 0.
        const Json::Value& limit = KTStatic::shared()->getConfigJson("dswlimit");
        // Here the level comes first, unlike in hrHoliday and bigWheel: a player who fails both
        // checks sees the level toast and the board stays.
        if (!levelAtLeast(limit.isInt() ? limit.asInt() : 0, 50664)) return false;
        if (!activityOn(12)) return true;
        KTServerProtocol::sendCellsCultureData_ap();
    } else if (k == "shipMaster") {
        ReturnShipMasterData::shared()->set_isOpenShipMaster(1);
        KTServerProtocol::sendProtocol_rd();
    } else if (k == "shenshu") {
        if (!activityOn(14)) return true;
        KTServerProtocol::sendProtocol_av();
    }
    // A key that matches no branch also ends here, so the board closes without opening anything.
    return true;
}
