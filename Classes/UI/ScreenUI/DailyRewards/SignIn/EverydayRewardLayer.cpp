// The sign-in calendar: its panel and labels, the day cells, the make-up sign-in ("un")
// and the taps on a day's face.
#include "Classes/UI/ScreenUI/DailyRewards/SignIn/EverydayRewardLayer.h"

#include <cmath>
#include <ctime>
#include <string>

#include "Classes/UI/ScreenUI/ReturnActivityData.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/data/ReturnDayRewardData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/KTRewardLayer.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Actions.h"
#include "engine/Layer.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
constexpr int kSilverThing = 49108;
constexpr int kGoldThing = 49113;
constexpr int kGoldKind = 3;  // NotEnoughLayer: gold
constexpr int kVipForDouble = 6;
const engine::Color3B kTextColour(62, 21, 30);
const engine::Color3B kGrey(110, 110, 110);

// Plain pointer that owns nothing: openDayReward sets it, and onClose or the destructor clears it,
// so it is null while no calendar is open.
EverydayRewardLayer* gCalendar = nullptr;

ReturnDayRewardData* signIn() { return ReturnDayRewardData::shared(); }
// Rows are looked up by a day counted from 0, so the first day of the calendar is row 0.
const Json::Value& monthTable() { return KTStatic::shared()->table(KTTable::Monthsign); }
std::string tip(int id) { return KTStatic::shared()->getTipByID(id); }

// The current server time in the device's local calendar.
std::tm serverDate() {
    const std::time_t now = ReturnBaseData::instance()->getCurrentServerTime();
    std::tm date{};
    localtime_r(&now, &date);
    return date;
}

}  // namespace

// ---- a day -------------------------------------------------------------------------------

int EverydayRewardCell::currentMonth() { return serverDate().tm_mon + 1; }

// Finds which element of a day's row holds the reward. A row carries two sets of four: odd months
// read elements 0 to 3, even months 4 to 7. For month 4 and the row [100, 0, [], [], 0, 0, [],
// [501, 2]] the walk starts at 4, passes two zeros and an empty array, and returns 7.
int EverydayRewardCell::getRewardType(const Json::Value& row, int month) {
    const int size = kt::json::size(row);
    const int first = month % 2 == 1 ? 0 : 4;
    // The walk stays inside the month's own set: a set without a reward gives none rather
    // than the other month's.
    for (int k = first; k < first + 4 && k < size; ++k) {
        const Json::Value& element = kt::json::element(row, k);
        // The first two elements of a set are plain amounts and count when not zero; the last two
        // are arrays and count when not empty. The first that counts wins, so a set yields one
        // reward.
        const bool counts = k - first < 2 ? kt::json::toInt(element) != 0 : element.isArray() && element.size() > 0;
        if (counts) return k;
    }
    // The row's size is an index past its end and stands for no reward; callers must compare the
    // result with the size before trusting it.
    return size;
}

// Returns null when init fails, otherwise an autoreleased cell that the caller must add to a
// parent to keep.
EverydayRewardCell* EverydayRewardCell::create(int day) {
    auto* cell = new EverydayRewardCell();
    if (!cell->initEverydayRewardCell(day)) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

// Builds the cell from the month table and the current sign-in state. Nothing here refreshes a
// cell later: EverydayRewardLayer::update throws the cells away and creates new ones when the
// state changes.
bool EverydayRewardCell::initEverydayRewardCell(int day) {
    if (!engine::Node::init()) return false;
    day_ = day;
    const Json::Value& row = kt::json::element(monthTable(), day);
    const int k = getRewardType(row, currentMonth());
    const Json::Value& element = kt::json::element(row, k);
    // The remainder maps both sets onto the same four slots: 0 is silver, 1 is gold, 2 and 3 are
    // [thing, count] pairs. An index that means no reward goes through here too: with a row of 8
    // it is 8, lands on slot 0 and sets the silver thing, which is why the check below tests k as
    // well as thingId_.
    switch (k % 4) {
    case 0: thingId_ = kSilverThing, count_ = kt::json::toInt(element); break;
    case 1: thingId_ = kGoldThing, count_ = kt::json::toInt(element); break;
    default:
        thingId_ = kt::json::toInt(kt::json::element(element, 0));
        count_ = kt::json::toInt(kt::json::element(element, 1));
        break;
    }
    // A day whose set holds no reward shows an empty place.
    if (k >= kt::json::size(row) || thingId_ == 0) return true;

    const int kind = KTStatic::getCardType(thingId_);
    PageOfCard* face = PageOfCard::create(kind, PageOfCard::kSmallCard, Json::Value(), true, thingId_, false, 0,
                                          PageOfCard::kNoGroup, false, false, -1, 0);
    // Without a face the cell stays valid but has no button, so a tap on it does nothing.
    if (!face) return true;
    face->setScale(0.85f);
    addChild(face, 0);
    face_ = face;
    const engine::Size faceSize = face->getContentSize();
    // The grid in EverydayRewardLayer::update takes its column and row steps from this size, so
    // changing the factor moves the whole calendar.
    setContentSize(faceSize * 0.89f);
    button_ = TMButton::buttonWithSize(faceSize * 0.85f, EverydayRewardLayer::kTouchPriority, this,
                                       engine::selector(&EverydayRewardCell::thingButtDown), 0.9f);
    addChild(button_, 5);

    if (kind == 2) {
        const int stars = std::min(KTStatic::shared()->getHeroStar(thingId_), PageOfCard::kMostIcons);
        // Stars run to the right from x = -15, each 7 less than its unscaled width from the last:
        // a width of 20 gives -15, -2 and 11. They are kept in stars_ so that they can be greyed
        // along with the face.
        for (int s = 0; s < stars; ++s) {
            engine::Sprite* star = engine::Sprite::create("squadHeadStar.png");
            star->setScale(0.7f);
            star->setPosition(-15 + s * (star->getContentSize().width - 7), 15);
            addChild(star, 2);
            stars_.push_back(star);
        }
    }
    // Doubling needs both the running activity and a level above the constant, so 7 is the first
    // level that gets it. It changes count_ itself, so the label, the reward display and the tap
    // notice all show the doubled number.
    const ReturnBaseData* record = ReturnBaseData::instance();
    if (ReturnActivityData::shared()->isActivityOn(ReturnActivityData::kDailySignIn) &&
        record->getvip_level() > kVipForDouble)
        count_ = kt::clamped::mul(count_, 2);
    // This has to follow the doubling: a single gold piece doubled to 2 gets the label "x2", while
    // an undoubled one gets none.
    if (thingId_ == kGoldThing && count_ > 1) {
        countLabel_ = BoFont::createStroke(TMFormat("x%i", count_).c_str(), kFont, 12, engine::Color3B::white(), 1,
                                           engine::Color3B::black());
        countLabel_->setPosition(10, 10);
        addChild(countLabel_, 3);
    }
    // signInValue1 is the number of days signed, while day counts from 0. With a value of 3, days
    // 0, 1 and 2 are stamped and day 3 onwards is grey.
    if (day < signIn()->signInValue1) {
        stamp_ = engine::Sprite::createWithSpriteFrameName("lxdl_yilingqu.png");
        stamp_->setScale(1.2f);
        stamp_->setPosition(5, -7);
        addChild(stamp_, 4);
    } else {
        face->setColor(kGrey);
        for (engine::Sprite* star : stars_) star->setColor(kGrey);
        // Of the days not yet signed, the last in each row of five shows its number: day 4 reads
        // 5, day 9 reads 10.
        if (day % 5 == 4) {
            const std::string text = TMStringFromFormat(tip(50543), {std::to_string(day + 1)});
            dayLabel_ = BoFont::createStrokeAndShadow(text.c_str(), kFont, 12, engine::Color3B::white(), 1,
                                                      engine::Color3B::black(), 1, 1);
            dayLabel_->setPosition(10, -14);
            addChild(dayLabel_, 4);
        }
    }
    // The last stamped day is today's when claimedToday is set: with signInValue1 at 3 that is day
    // 2. The half second lets the calendar's 0.4 second opening animation finish before the reward
    // appears.
    if (signIn()->claimedToday && day + 1 == signIn()->signInValue1) {
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.5f),
             engine::CallFunc::create(this, engine::selector(&EverydayRewardCell::getTodayNewReward))}));
    }
    return true;
}

// Shows the reward as this cell holds it, with count_ already doubled where that applies. It
// grants nothing, and without a display or a hub nothing is shown.
void EverydayRewardCell::getTodayNewReward() {
    auto* list = new std::vector<KTReward>{{KTStatic::getCardType(thingId_), thingId_, count_, 0}};
    KTRewardLayer* display = KTRewardLayer::createWithRewards(list);
    ScreenUI* hub = ScreenUI::existing();
    if (display && hub) hub->addGameLayerChild(display);
}

// A thing of kind 2 closes the calendar and opens a detail screen; other kinds leave the calendar
// open and get a short notice with the day, count and name.
void EverydayRewardCell::thingButtDown(engine::Object*) {
    const int kind = KTStatic::getCardType(thingId_);
    if (kind == 2) {
        // Closing the calendar can release its cells, this one included, and thingId_ is still
        // read after the message is posted. The reference keeps the cell alive until the method
        // returns.
        const engine::RefPtr<EverydayRewardCell> self(this);  // the calendar closes on 73
        TMMessageManager::shared()->postMessage(kt::msg::kTopUpOpened);
        ScreenThings* detail = ScreenThings::create();
        detail->initScreenThingsForYueQian(kind, thingId_);
        if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(detail);
        return;
    }
    const std::string name = KTStatic::shared()->getCardJsonByString(kind, thingId_, "name");
    const std::string text = TMStringFromFormat(tip(50618), {std::to_string(day_ + 1), std::to_string(count_), name});
    MyMessageNotice::openMessageNotice(text.c_str(), 0);
}

// ---- the calendar --------------------------------------------------------------------------

EverydayRewardLayer* EverydayRewardLayer::instance() { return gCalendar; }

// Opens a new calendar in place of the one that is open, if there is one. The old one is closed
// first, so that its onClose still finds itself in gCalendar and clears it.
EverydayRewardLayer* EverydayRewardLayer::openDayReward() {
    if (gCalendar) gCalendar->onClose();
    auto* calendar = new EverydayRewardLayer();
    // Set before init, so instance() already answers while the calendar is being built. If init
    // fails, the destructor run by delete clears it again.
    gCalendar = calendar;
    if (!calendar->init()) {
        delete calendar;
        return nullptr;
    }
    calendar->autorelease();
    if (ScreenUI* hub = ScreenUI::existing()) hub->addGameLayerChild(calendar);
    return calendar;
}

EverydayRewardLayer::~EverydayRewardLayer() {
    // An old calendar can be destroyed after a new one has been registered; the comparison stops
    // it from clearing the new one's pointer.
    if (gCalendar == this) gCalendar = nullptr;
}

// Builds the fixed parts once and leaves the day cells and everything that depends on the sign-in
// state to update, which therefore has to come last.
bool EverydayRewardLayer::init() {
    if (!KTLayer::init()) return false;
    setTouchPriority(kTouchPriority);
    // The sheet is requested before the sprites below look up their frames by name.
    use("TP/EveryDayRewardImg.plist");
    const engine::Size win = GameLayer::instance()->winSize;

    // The layer starts hidden at scale 0, then grows to full size in 0.2 seconds, overshoots to
    // 1.1 and settles back, 0.4 seconds in all. The dimming starts once full size is first
    // reached.
    setVisible(false);
    setScale(0);
    runAction(engine::Sequence::create({engine::Show::create(), engine::ScaleTo::create(0.2f, 1),
                                        engine::ScaleTo::create(0.1f, 1.1f), engine::ScaleTo::create(0.1f, 1)}));
    auto* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), win.width, win.height);
    dim->setOpacity(0);
    dim->runAction(engine::Sequence::create({engine::DelayTime::create(0.2f), engine::FadeTo::create(0.1f, 150)}));
    addChild(dim, 0);

    panel_ = engine::Sprite::createWithSpriteFrameName("bg_yellow.png");
    panel_->setPosition(win.width / 2, 0.35f * win.height);
    addChild(panel_, 1);
    const engine::Vec2 at = panel_->getPosition();
    const engine::Size ps = panel_->getContentSize();
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("lxdl_biaoti.png");
    title->setPosition(at.x, at.y + ps.height / 2);
    addChild(title, 3);
    engine::Sprite* note = engine::Sprite::createWithSpriteFrameName("lxdl_kehuoquanbujiangliyou.png");
    note->setPosition(at.x, at.y + ps.height / 2 - title->getContentSize().height);
    addChild(note, 2);
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("signIcon.png");
    icon->setPosition(at.x - ps.width / 2 + icon->getContentSize().width / 2, at.y + ps.height / 2);
    addChild(icon, 3);
    // This has to run before closeBtn is measured and placed below.
    _drawCloseBtn();
    const engine::Size cs = closeBtn->getContentSize();
    closeBtn->setPosition(at.x + ps.width / 2 - 0.6f * cs.width, at.y + 0.6f * ps.height);

    const std::tm date = serverDate();
    const std::string today =
        TMStringFromFormat(tip(50542), {std::to_string(date.tm_mon + 1), std::to_string(date.tm_mday)});
    dateLabel_ = engine::LabelTTF::create(today, kFont, 12);
    dateLabel_->setColor(kTextColour);
    dateLabel_->setAnchorPoint(engine::Vec2(0, 0.5f));
    dateLabel_->setPosition(at.x - ps.width / 2 + 15, at.y + ps.height / 2 - 45);
    addChild(dateLabel_, 2);
    engine::LabelTTF* rule = engine::LabelTTF::create(tip(50541), kFont, 12);
    rule->setColor(kTextColour);
    rule->setAnchorPoint(engine::Vec2(0, 0.5f));
    rule->setPosition(dateLabel_->getPositionX(), dateLabel_->getPositionY() - 16);
    addChild(rule, 2);
    signedLabel_ = engine::LabelTTF::create("", kFont, 12);
    signedLabel_->setColor(kTextColour);
    signedLabel_->setAnchorPoint(engine::Vec2(1, 0.5f));
    signedLabel_->setPosition(at.x + ps.width / 2 - 15, dateLabel_->getPositionY());
    addChild(signedLabel_, 2);

    makeUpButton_ = TMButton::buttonWithSpriteFrameName(
        "lxdl_buqiananniu.png", kTouchPriority, this, engine::selector(&EverydayRewardLayer::getRewardButtDown), 0.9f);
    makeUpButton_->setScale(0.8f);
    // Placed from the panel's left and bottom edges: on a panel 300 wide the centre lies 240 from
    // the left edge, which is 90 right of the middle.
    makeUpButton_->setPosition(at.x - ps.width / 2 + 0.8f * ps.width, at.y - ps.height / 2 + 0.08f * ps.height);
    addChild(makeUpButton_, 3);
    const engine::Size bs = makeUpButton_->getContentSize();
    makeUpAnimation_ = BoFlash::create("button_buqian");
    // The flash may fail to load; the button then works without it, and update makes the same
    // check.
    if (makeUpAnimation_) {
        makeUpAnimation_->setPosition(bs.width / 2, bs.height / 2);
        makeUpAnimation_->playTo("play");
        makeUpButton_->addChild(makeUpAnimation_, 1);
    }
    makeUpsDot_ = UIFactory::createDotNumber(0);
    makeUpsDot_->setPosition(70, 32);
    makeUpButton_->addChild(makeUpsDot_, 2);

    cellsNode_ = engine::Node::create();
    addChild(cellsNode_, 2);
    update();
    return true;
}

// Rebuilds all day cells and refreshes the labels and the make-up button from the sign-in data. It
// relies on the panel, labels, button and cellsNode_ made in init.
void EverydayRewardLayer::update() {
    cellsNode_->removeAllChildrenWithCleanup(true);
    // cells_ holds plain pointers to children of cellsNode_, so it has to be emptied together with
    // the node.
    cells_.clear();
    const engine::Vec2 at = panel_->getPosition();
    const float x0 = std::trunc(at.x - 103);
    const float y0 = std::trunc(at.y + 118);
    const int days = kt::json::size(monthTable());
    for (int i = 0; i < days; ++i) {
        EverydayRewardCell* cell = EverydayRewardCell::create(i);
        if (!cell) continue;
        const engine::Size s = cell->getContentSize();
        // Five days to a row, filled left to right and downwards: i = 7 is column 2, row 1.
        // Columns are 1.05 cell widths apart, rows exactly one cell height.
        cell->setPosition(x0 + static_cast<float>(i % 5) * s.width * 1.05f, y0 - static_cast<float>(i / 5) * s.height);
        cellsNode_->addChild(cell);
        cells_.push_back(cell);
    }
    const ReturnDayRewardData* model = signIn();
    signedLabel_->setString(TMStringFromFormat(tip(50538), {std::to_string(model->signInValue1)}));
    makeUpsDot_->setString(std::to_string(model->signInValue2));
    // signInValue2 is the number of make-up sign-ins left. At zero the button stays in place but
    // is grey and ignores taps, and its flash and number are hidden.
    const bool left = model->signInValue2 > 0;
    makeUpButton_->setTouchEnabled(left);
    makeUpButton_->setGrayScale(!left, true);
    if (makeUpAnimation_) makeUpAnimation_->setVisible(left);
    makeUpsDot_->setVisible(left);
}

// Checks before asking: a fully signed calendar gets a notice, and a failed gold check ends the
// request. Nothing is sent from here; the request waits for the answer in AlertViewButtDown.
void EverydayRewardLayer::getRewardButtDown(engine::Object*) {
    if (signIn()->signInValue1 >= kt::json::size(monthTable())) {
        MyMessageNotice::openMessageNotice(tip(50544).c_str(), 0);
        return;
    }
    const int price = kt::json::intAt(KTStatic::shared()->getConfigJson("monthsign"), "gold");
    if (!NotEnoughLayer::openNotEnougnNotice(kGoldKind, price)) return;
    const std::string text = TMStringFromFormat(tip(50539), {std::to_string(price)});
    MyAlertView::openMyAlertView("", text.c_str(), this, "sure", "cancel");
}

// Receives the answer to the question asked in getRewardButtDown. Tag 0 sends the request; another
// tag or a null alert leaves everything as it was. Neither gold nor cells are changed here.
void EverydayRewardLayer::AlertViewButtDown(MyAlertView* alert) {
    if (alert && alert->pressedTag == 0) KTServerProtocol::sendProtocol_un("un");
}

// Registration is paired with onExit, so the calendar listens for the message just while it is on
// stage.
void EverydayRewardLayer::onEnter() {
    KTLayer::onEnter();
    TMMessageManager::shared()->registerObserver(kt::msg::kTopUpOpened, this, &EverydayRewardLayer::closeOn);
}

void EverydayRewardLayer::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kTopUpOpened, this, &EverydayRewardLayer::closeOn);
    KTLayer::onExit();
}

bool EverydayRewardLayer::ccTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    // The bounding box is in the coordinates of the panel's parent, so the touch is converted to
    // that space and not to the panel's own.
    const engine::Vec2 at = panel_->getParent()->convertToNodeSpace(touch->getLocation());
    if (!panel_->boundingBox().containsPoint(at)) {
        // onClose can drop the last reference to the calendar, so it is held until the close has
        // finished. The touch is claimed whether or not it closed the calendar.
        const engine::RefPtr<EverydayRewardLayer> self(this);
        onClose();
    }
    return true;
}

void EverydayRewardLayer::onClose() {
    // Closing twice (a tap outside, then message 73) asks for the notices once.
    if (closed_) return;
    closed_ = true;
    // Cleared before the removal, so instance() stops returning a calendar that is on its way out,
    // even if other references keep it alive for a while.
    if (gCalendar == this) gCalendar = nullptr;
    // Removal from the parent may release the calendar, and the rest of this method still runs on
    // it.
    const engine::RefPtr<EverydayRewardLayer> self(this);
    if (ScreenUI* hub = ScreenUI::existing()) {
        hub->removeGameLayerChild(this);
    } else if (getParent()) {
        removeFromParentAndCleanup(true);
    }
    if (ReturnBaseData::instance()->getIsFirstLogin() != 0) KTServerProtocol::sendProtocol_getNotice();
}
