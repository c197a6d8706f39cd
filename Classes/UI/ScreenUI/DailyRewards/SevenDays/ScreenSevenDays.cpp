// The seven-day popup: its rows, the claim ("db") and what a claim brings, and the taps on
// the reward faces.
#include "Classes/UI/ScreenUI/DailyRewards/SevenDays/ScreenSevenDays.h"

#include <cmath>
#include <string>

#include "Classes/UI/ScreenUI/DailyRewards/DailyRewardRequests.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/data/ReturnSevenDaysData.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/KTRewardLayer.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
// Gold and silver are plain amounts in the table; these indexes let them be shown as things, with
// a face and a name like the other rewards.
constexpr int kGoldThing = 49113;
constexpr int kSilverThing = 49108;
// A state other than these two can be claimed: 1, for example, gives a coloured button that sends
// the claim.
constexpr int kStateClaimed = 0;
constexpr int kStateLocked = 2;
const char* const kDayTitles[] = {"hzqtl_diyitian.png", "hzqtl_diertian.png", "hzqtl_disantian.png",
                                  "hzqtl_disitian.png", "hzqtl_diwutian.png", "hzqtl_diliutian.png",
                                  "hzqtl_diqitian.png"};
constexpr int kTitledDays = 7;

ReturnSevenDaysData* model() { return ReturnSevenDaysData::shared(); }
// One row per day: gold, silver, then two lists of index and count pairs.
const Json::Value& table() { return KTStatic::shared()->getConfigJson("7dayhappy"); }
engine::Size win() { return GameLayer::instance()->winSize; }

Json::Value entry(int index, int count, int type) {
    Json::Value e(Json::objectValue);
    e["index"] = index;
    e["count"] = count;
    e["type"] = type;
    return e;
}

}  // namespace

// ---- a day ---------------------------------------------------------------------------------

Json::Value SevenDaysCell::rewardJson(int day) {
    // Flattens a day's row into one list in display order: gold, silver, then the two lists. A row
    // with 100 gold, no silver and one pair in the first list gives two entries, the gold with
    // type 4 and the pair with type 2.
    const Json::Value& row = kt::json::element(table(), day);
    Json::Value out(Json::arrayValue);
    // A zero amount is left out, so it takes no place among the faces.
    if (const int gold = kt::json::toInt(kt::json::element(row, 0)); gold != 0) out.append(entry(kGoldThing, gold, 4));
    if (const int silver = kt::json::toInt(kt::json::element(row, 1)); silver != 0)
        out.append(entry(kSilverThing, silver, 4));
    for (int list = 2; list <= 3; ++list) {
        const Json::Value& pairs = kt::json::element(row, list);
        for (int i = 0; i < kt::json::size(pairs); ++i) {
            const Json::Value& pair = kt::json::element(pairs, i);
            out.append(entry(kt::json::toInt(kt::json::element(pair, 0)), kt::json::toInt(kt::json::element(pair, 1)),
                             list == 2 ? 2 : 4));
        }
    }
    return out;
}

SevenDaysCell* SevenDaysCell::create(int day, ScreenSevenDays* popup) {
    auto* cell = new SevenDaysCell();
    if (!cell->init(day, popup)) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

// Also rebuilds a cell in place: returnSucess calls it again after a claim. The base layer is set
// up only the first time, when there is no content yet.
bool SevenDaysCell::init(int day, ScreenSevenDays* popup) {
    if (!content_ && !engine::Layer::init()) return false;
    day_ = day;
    popup_ = popup;
    // The cell's nodes all hang on this one layer, so removing it clears the old row at once. The
    // pointers to those nodes are reset below for the same reason.
    if (content_) content_->removeFromParentAndCleanup(true);
    content_ = engine::Layer::create();
    addChild(content_);
    faces_.clear();
    claimButton_ = nullptr;
    stamp_ = nullptr;

    // Rows are measured down from the top of the list's view, so the popup must have its list
    // before it creates cells.
    const MyScrollView* list = popup->getList();
    const float listTop = list ? list->getViewSize().height : 0;
    background_ = engine::Sprite::createWithSpriteFrameName("qtl_xiaozudiwen.png");
    const engine::Size rs = background_->getContentSize();
    const float f = GameLayer::instance()->getScreenProportion() < 1.7f ? 1.9f : 2.4f;
    // Later days lie lower, and y may become negative. With a view 300 high, a row picture 80 high
    // and a proportion of 1.5, day 0 lies at 300 - 152 = 148 and day 2 at 148 - 182 = -34. The
    // list scrolls by kRowExtent, so a change of this spacing concerns that constant too.
    const float y = listTop - f * rs.height - static_cast<float>(day) * (rs.height + 11);
    background_->setPosition(win().width / 2, y);
    content_->addChild(background_);
    const float left = background_->getPositionX() - rs.width / 2;
    const float right = background_->getPositionX() + rs.width / 2;

    entries_ = rewardJson(day);
    KTStatic* statics = KTStatic::shared();
    for (int i = 0; i < kt::json::size(entries_); ++i) {
        const Json::Value& e = entries_[static_cast<Json::ArrayIndex>(i)];
        const int index = kt::json::intAt(e, "index");
        const int count = kt::json::intAt(e, "count");
        PageOfCard* face = PageOfCard::create(kt::json::intAt(e, "type"), PageOfCard::kSmallCard, Json::Value(), true,
                                              index, false, 0, PageOfCard::kNoGroup, false, false, -1, 0);
        if (!face) continue;
        const engine::Size fs = face->getContentSize();
        // Faces stand 1.1 widths apart: at a width of 50 their centres are 35, 90 and 145 from the
        // row's left edge.
        face->setPosition(left + 0.7f * fs.width + static_cast<float>(i) * 1.1f * fs.width, y + 0.1f * rs.height);
        face->setTag(i);
        content_->addChild(face, 1);
        faces_.push_back(face);
        engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("setSquadNameBg.png");
        const engine::Size ps = plate->getContentSize();
        plate->setPosition(face->getPositionX(), face->getPositionY() - fs.height / 2);
        content_->addChild(plate, 2);
        const std::string name = statics->getCardJsonByString(KTStatic::getCardType(index), index, "name");
        engine::LabelTTF* label = engine::LabelTTF::create(name, kFont, 8, engine::Size(0.8f * ps.width, ps.height),
                                                           engine::TextHAlignment::Center);
        label->setPosition(ps.width / 2, ps.height / 2);
        plate->addChild(label);
        // A single piece carries no number.
        if (count > 1) {
            engine::Sprite* badge = engine::Sprite::create("common_jiaobiao.png");
            badge->setPosition(face->getPositionX() + fs.width / 2, face->getPositionY() + fs.height / 2);
            content_->addChild(badge, 2);
            engine::LabelTTF* number = BoFont::createStroke(TMFormat("%i", count).c_str(), kFont, 10,
                                                            engine::Color3B::white(), 1, engine::Color3B::black());
            number->setName("count");
            number->setPosition(badge->getContentSize().width / 2, badge->getContentSize().height / 2);
            badge->addChild(number);
        }
    }
    engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("hzqtl_diduoshaotian.png");
    const engine::Size dp = plate->getContentSize();
    plate->setPosition(left + 0.4f * dp.width, y + 0.25f * rs.height);
    content_->addChild(plate, 1);
    // Title pictures exist for seven days; a longer table's later rows go without one.
    if (day >= 0 && day < kTitledDays) {
        engine::Sprite* title = engine::Sprite::createWithSpriteFrameName(kDayTitles[day]);
        title->setPosition(0.4f * dp.width, 0.6f * dp.height);
        plate->addChild(title);
    }

    // A day the state does not name counts as locked, never as claimed.
    const Json::Value& days = kt::json::member(model()->sevenDaysJson, "days");
    state_ = day < kt::json::size(days) ? kt::json::toInt(kt::json::element(days, day)) : kStateLocked;
    // Locked days get a button as well, so that a tap can explain why nothing can be claimed yet.
    if (state_ != kStateClaimed) {
        claimButton_ = TMButton::buttonWithSpriteFrameName("hzqtl_lingqu.png", ScreenSevenDays::kTouchPriority, this,
                                                           engine::selector(&SevenDaysCell::lingquButtDown), 0.9f);
        const engine::Size bs = claimButton_->getContentSize();
        claimButton_->setPosition(right - 0.45f * bs.width, y);
        // The touch is let through, so a drag that begins on the button can still scroll the list.
        claimButton_->setIsSwallowTouch(false);
        if (list) claimButton_->setConditionalTouchRect(list->worldBoundingBox());
        // Grey is only the look here; touches stay on and lingquButtDown answers them.
        if (state_ == kStateLocked) claimButton_->setGrayScale(true, true);
        content_->addChild(claimButton_, 2);
    } else {
        stamp_ = engine::Sprite::createWithSpriteFrameName("hzqtl_yilingqu.png");
        stamp_->setPosition(right - 0.45f * stamp_->getContentSize().width, y);
        content_->addChild(stamp_, 2);
    }
    return true;
}

void SevenDaysCell::lingquButtDown(engine::Object*) {
    if (state_ == kStateLocked) {
        // Days count from 0 in the code and from 1 for the player, so day 2 is named as 3.
        const std::string text = TMStringFromFormat(KTStatic::shared()->getTipByID(50530), {std::to_string(day_ + 1)});
        MyMessageNotice::openMessageNotice(text.c_str(), 0);
        return;
    }
    // Only sends the request. The row keeps its button until kSevenDayClaimed arrives and
    // returnSucess rebuilds it.
    kt::daily::claimSevenDay(day_);
}

// ---- the popup -----------------------------------------------------------------------------

ScreenSevenDays* ScreenSevenDays::create() {
    auto* popup = new ScreenSevenDays();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    // The popup puts itself on screen when the hub exists. Without a hub it is returned without a
    // parent, and as an autoreleased object it lasts only if the caller keeps it.
    if (ScreenUI* hub = ScreenUI::existing()) hub->addGameLayerChild(popup);
    return popup;
}

bool ScreenSevenDays::init() {
    if (!KTPopup::init(2)) return false;
    // Comes before the sprites below, which are looked up by frame name.
    use("TP/SevenDays.plist");
    const engine::Size w = win();
    const engine::Vec2 centre = panel->getPosition();
    const engine::Size ps = panel->getContentSize();

    title_ = engine::Sprite::createWithSpriteFrameName("qtl_wenzibiaoti.png");
    title_->setPosition(centre.x, centre.y + ps.height / 2);
    addChild(title_, 1);
    upperLine_ = engine::Sprite::createWithSpriteFrameName("qtl_fengexian.png");
    // Stacked from the top: the title is centred on the panel's upper edge and the line hangs
    // directly under it.
    upperLine_->setPosition(centre.x, title_->getPositionY() - title_->getContentSize().height / 2 -
                                          upperLine_->getContentSize().height / 2);
    addChild(upperLine_, 1);
    lowerLine_ = engine::Sprite::createWithSpriteFrameName("qtl_fengexian.png");
    lowerLine_->setPosition(centre.x, centre.y - 0.45f * ps.height);
    addChild(lowerLine_, 1);

    // The list fills the space between the two lines: with them at 400 and 120 it is 280 high.
    // Should the title push the upper line below the lower one, the height is 0 rather than
    // negative.
    const float band = std::max(0.f, upperLine_->getPositionY() - lowerLine_->getPositionY());
    list_ = MyScrollView::create(engine::Size(w.width, band), nullptr);
    list_->scrollAxis = MyScrollView::kAxisVertical;
    list_->layoutSign = 1;
    list_->itemExtent = kRowExtent;
    list_->dragOutside = true;
    list_->noSnap = true;
    list_->delegate = this;
    list_->setTouchPriority(kTouchPriority);
    // Lets touches pass on to the popup, which tells taps on the faces from drags itself.
    list_->setIsSwallowTouch(false);
    list_->setPosition(0, lowerLine_->getPositionY());
    addChild(list_, 1);
    const int rows = kt::json::size(table());
    list_->itemTotal = rows;
    for (int d = 0; d < rows; ++d) {
        // list_ is already set and sized at this point, as the cell reads its height. The day
        // serves as the child's tag, and cells_ keeps the rows for hit tests and rebuilding.
        SevenDaysCell* cell = SevenDaysCell::create(d, this);
        if (!cell) continue;
        list_->addChild(cell, 0, d);
        cells_.push_back(cell);
    }
    // Opens at the row the model names: index 2 moves the content up by two row extents, without
    // animation.
    list_->setContentOffset(engine::Vec2(0, static_cast<float>(model()->getCurrGetIndex()) * kRowExtent), false);

    _drawCloseBtn();
    if (closeBtn) {
        closeBtn->setPosition(closeBtn->getPosition() + engine::Vec2(30, 90));
        closeBtn->setTouchPriority(kTouchPriority);
        reorderChild(closeBtn, 1);
    }
    // The whole popup moves down by a tenth of the screen and its dim layer up by the same amount,
    // so the two shifts cancel out and the dimming stays where it was.
    setPositionY(getPositionY() - 0.1f * w.height);
    dimLayer->setPositionY(dimLayer->getPositionY() + 0.1f * w.height);
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    return true;
}

void ScreenSevenDays::onEnter() {
    KTPopup::onEnter();
    TMMessageManager* bus = TMMessageManager::shared();
    bus->registerObserver(kt::msg::kSevenDayClaimed, this, &ScreenSevenDays::returnSucess);
    bus->registerObserver(kt::msg::kSevenDaysClose, this, &ScreenSevenDays::closeOn);
}

// Undoes onEnter's registrations before the base class leaves the scene.
void ScreenSevenDays::onExit() {
    TMMessageManager* bus = TMMessageManager::shared();
    bus->unregisterObserver(kt::msg::kSevenDayClaimed, this, &ScreenSevenDays::returnSucess);
    bus->unregisterObserver(kt::msg::kSevenDaysClose, this, &ScreenSevenDays::closeOn);
    KTPopup::onExit();
}

void ScreenSevenDays::onClose() {
    // A close can come from a tap or from the kSevenDaysClose message; after the first one,
    // further calls do nothing.
    if (closed_) return;
    closed_ = true;
    KTPopup::onClose();
}

// Returning true claims the touch, without which the moved and ended calls would not come. Each
// touch starts out as a tap.
bool ScreenSevenDays::ccTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    moved_ = false;
    touchStart_ = touch->getLocation();
    return true;
}

void ScreenSevenDays::ccTouchMoved(engine::Touch* touch, engine::TouchEvent*) {
    // Measured from where the touch began, not from the last move, so a slow drag counts too. Once
    // set, moved_ stays set even if the finger returns.
    const engine::Vec2 d = touch->getLocation() - touchStart_;
    if (std::fabs(d.x) > kDragSlop || std::fabs(d.y) > kDragSlop) moved_ = true;
}

void ScreenSevenDays::ccTouchEnded(engine::Touch* touch, engine::TouchEvent*) {
    if (moved_) return;
    const engine::RefPtr<ScreenSevenDays> self(this);  // a tap may close it
    // Converted into the popup's own space, because the two lines it is compared with are
    // positioned there.
    const float y = convertToNodeSpace(touch->getLocation()).y;
    // Both limits lie 50 below their lines: with the lines at 120 and 400, a tap between 70 and
    // 350 is tested against the faces, while one at 360 closes the popup. A tap inside the band
    // that hits no face does nothing.
    if (y > lowerLine_->getPositionY() - 50 && y < upperLine_->getPositionY() - 50) {
        checkCollide(touch->getLocation());
    } else {
        onClose();
    }
}

// Expects world coordinates and reports whether a reward was hit. The caller must hold a reference
// to the popup, as a hit closes it.
bool ScreenSevenDays::checkCollide(const engine::Vec2& world) {
    for (SevenDaysCell* cell : cells_) {
        for (size_t i = 0; i < cell->getFaces().size(); ++i) {
            engine::Node* face = cell->getFaces()[i];
            // The face's own origin is taken as its centre: an origin at 100, 200 and a size of 40
            // by 60 give a box from 80 to 120 across and from 170 to 230 up.
            const engine::Vec2 at = face->convertToWorldSpace(engine::Vec2(0, 0));
            const engine::Size s = face->getContentSize();
            if (!engine::Rect(at.x - s.width / 2, at.y - s.height / 2, s.width, s.height).containsPoint(world))
                continue;
            const Json::Value& e = cell->getEntries()[static_cast<Json::ArrayIndex>(i)];
            // Copied out before the message below, since closing the popup may destroy the cells
            // that e and face belong to. For the same reason the loops are left straight after the
            // detail window opens.
            const int index = kt::json::intAt(e, "index");
            TMMessageManager::shared()->postMessage(kt::msg::kSevenDaysClose);
            ScreenThings* detail = ScreenThings::create();
            detail->initScreenThingForQiTianLe(KTStatic::getCardType(index), index);
            if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(detail);
            return true;
        }
    }
    return false;
}

// Carries out a successful claim: marks the day, redraws its row, credits gold and silver, then
// shows the cards and items gained.
void ScreenSevenDays::returnSucess(engine::Object*) {
    ReturnSevenDaysData* seven = model();
    const int day = seven->selectedDay;
    Json::Value& days = seven->sevenDaysJson["days"];
    // Must precede the rebuild below, because the cell reads its state from this array and draws
    // the stamp only when it finds 0. If the reply had no days, the lookup above yields a null
    // value and this step is skipped.
    if (days.isArray() && day >= 0 && day < kt::json::size(days)) days[static_cast<Json::ArrayIndex>(day)] = 0;
    for (SevenDaysCell* cell : cells_) {
        if (cell->getDay() == day) cell->init(day, this);
    }
    // Posted once the day is marked, so observers read the new state.
    TMMessageManager::shared()->postMessage(kt::msg::kSevenDaysRead);

    ReturnBaseData* record = ReturnBaseData::instance();
    const Json::Value& row = kt::json::element(table(), day);
    Json::Value values(Json::objectValue);
    // The new totals are worked out here from the table's amounts rather than taken from the
    // reply: 200 gold held and 50 in the row give 250.
    const int gold = kt::clamped::add(record->getGold(), kt::json::toInt(kt::json::element(row, 0)));
    values["gold"] = gold;
    values["silver"] = kt::clamped::add(record->getSilver(), kt::json::toInt(kt::json::element(row, 1)));
    KTStatic::statisticsGold("七天奖励", static_cast<float>(gold), 1);
    record->updatePlayer(values, false);

    // Filled from the reply and handed to the reward layer below; it is deleted here only when it
    // stays empty.
    auto* rewards = new std::vector<KTReward>();
    for (const Json::Value& hero : kt::json::member(seven->rewardJson, "reward_hero")) {
        const int index = kt::json::intAt(hero, "card_index");
        // A hero entry carries no count and always stands for one card, whereas items bring their
        // own number.
        rewards->push_back({KTStatic::getCardType(index), index, 1, 0});
    }
    for (const Json::Value& item : kt::json::member(seven->rewardJson, "reward_item")) {
        const int index = kt::json::intAt(item, "props_index");
        rewards->push_back({KTStatic::getCardType(index), index, kt::json::intAt(item, "props_count_added"), 0});
    }
    // Gold and silver are not added to this list, so a claim that brings nothing else opens no
    // reward display.
    if (rewards->empty()) {
        delete rewards;
        return;
    }
    KTRewardLayer* display = KTRewardLayer::createWithRewards(rewards);
    if (ScreenUI* hub = ScreenUI::existing(); display && hub) hub->addGameLayerChild(display);
}
