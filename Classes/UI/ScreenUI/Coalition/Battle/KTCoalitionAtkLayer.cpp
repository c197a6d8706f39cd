/*
 * Builds the coalition attack screen: a scrolling list of targets, a refresh button with a
 * countdown and a search box. The list is drawn from a copy of the model's targets, and score
 * descriptions are filled in later, when a message announces them. One index ties the parts
 * together: it picks the target and its cell, gives the rank shown and is the tag of the challenge
 * button. Refresh and search send the same request and leave the list alone; the list-opening
 * message closes this layer.
 */
#include "Classes/UI/ScreenUI/Coalition/Battle/KTCoalitionAtkLayer.h"

#include <string>

#include "Classes/UI/ScreenUI/Coalition/Battle/KTCoalitionAtkPreview.h"
#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "engine/NineSliceSprite.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

using kt::json::element;
using kt::json::intAt;
using kt::json::stringAt;

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kGrey(166, 166, 166);
const engine::Color3B kRed(255, 0, 0);

ReturnCoalitionData* model() { return ReturnCoalitionData::shared(); }

// The label is added to the parent before it is returned, so callers use the pointer only to
// adjust it, for instance to place it by its measured width or to tag it.
engine::LabelTTF* text(engine::Node* parent, const std::string& s, const char* name, engine::Vec2 at,
                       engine::Vec2 anchor, const engine::Color3B& fill = kBlack) {
    engine::LabelTTF* label = BoFont::create(s.c_str(), kFont, 12, fill);
    label->setName(name);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    parent->addChild(label);
    return label;
}

// Fills the single placeholder @1: "Lv@1" with "12" becomes "Lv12".
std::string filled(const char* templ, const std::string& value) {
    return TMStringFromFormat(std::string(templ), {value});
}

}  // namespace

KTCoalitionAtkLayer* KTCoalitionAtkLayer::create() {
    auto* layer = new KTCoalitionAtkLayer();
    // On failure the layer has not been given to the autorelease pool yet, so it is deleted
    // directly. On success the pool holds it, and the caller must add it to a parent or retain it.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool KTCoalitionAtkLayer::init() {
    if (!KTLayer::init()) return false;
    // The sprite sheets come first because the sprites below are looked up by frame name.
    use("TP/VIP.plist");
    use("TP/CoalitionLook.plist");
    _drawCloseBtn();
    minNameLength = kt::clamped::toFloat(kt::json::doubleAt(KTStatic::shared()->getConfigJson("nameLength"), "min"));
    const Frame f = frame();
    const int prio = getTouchPriority();

    engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("vip_di.png");
    bg->setAnchorPoint(engine::Vec2(0, 0));
    addChild(bg);
    topPanel = engine::Sprite::createWithSpriteFrameName("kfz_leitaidi.png");
    topPanel->setAnchorPoint(engine::Vec2(0.5f, 1));
    topPanel->setPosition(f.w / 2, f.h);
    addChild(topPanel);
    const engine::Size ps = topPanel->getContentSize();
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("lj_tiaozhan.png");
    const engine::Size ts = title->getContentSize();
    title->setPosition(ts.width * 0.6f, f.h - ps.height * 0.23f);
    addChild(title);

    refreshButton = TMButton::buttonWithSpriteName("publicUpdateButt.png", prio, this,
                                                   engine::selector(&KTCoalitionAtkLayer::updateUnionList), 0.9f);
    refreshButton->setName("refresh");
    const engine::Size rs = refreshButton->getContentSize();
    // The button's height on the screen is the base for the two labels on the left, 8 points above
    // and below it, and for the star bar, so it must be placed before them.
    refreshButton->setPosition(f.w - rs.width / 2, f.bottom.y + f.bottomH + rs.height / 2);
    addChild(refreshButton, 2);
    refreshLabel = BoFont::create("", kFont, 12, kWhite);
    refreshLabel->setName("refreshCountdown");
    refreshLabel->setAnchorPoint(engine::Vec2(0.5f, 1));
    refreshLabel->setPosition(rs.width / 2, 0);
    refreshButton->addChild(refreshLabel);
    // Scheduled before the direct call, because updateTime unschedules itself once the wait is
    // over. The direct call fills in the countdown at once instead of a second later, and it
    // counts as the first tick.
    schedule(engine::selector(&KTCoalitionAtkLayer::updateTime), 1.f);
    updateTime();

    const Json::Value& info = model()->coalitionInfo;
    const std::string level = TMSafeFormat("%s：%i", {KTStatic::shared()->getTipByID(51396), intAt(info, "factionLv")});
    text(this, level, "level", engine::Vec2(20, refreshButton->getPositionY() + 8), engine::Vec2(0, 0.5f), kWhite);
    text(this, TMSafeFormat("可挑战次数：%i", {intAt(info, "factionStatminaCnt")}), "stamina",
         engine::Vec2(20, refreshButton->getPositionY() - 8), engine::Vec2(0, 0.5f), kWhite);

    starBar = engine::Sprite::createWithSpriteFrameName("publicStarBar.png");
    starBar->setAnchorPoint(engine::Vec2(0.5f, 0));
    starBar->setPosition(f.w / 2, refreshButton->getPositionY() + rs.height / 2);
    addChild(starBar);

    // The list is fitted between the star bar and the top panel, so both must be in place before
    // this call.
    updateAtkLayer();

    engine::NineSliceSprite* boxFrame = engine::NineSliceSprite::createWithSpriteFrameName("lj_sousuokuang.png");
    searchBox = engine::EditBox::create(boxFrame->getContentSize(), boxFrame);
    searchBox->setName("search");
    searchBox->setFont(kFont, 15);
    searchBox->setInputMode(engine::EditBoxInputMode::EmailAddress);
    searchBox->setTouchPriority(prio);
    searchBox->setDelegate(this);
    // Puts the box 10 points to the right of the title. With the title centred at 60 and 100 wide,
    // and a box 120 wide, the centre is 60 + 50 + 60 + 10 = 180, so the box starts at 120 where
    // the title ends at 110.
    searchBox->setPosition(title->getPositionX() + ts.width / 2 + boxFrame->getContentSize().width / 2 + 10,
                           title->getPositionY());
    addChild(searchBox, 2);
    searchButton = TMButton::buttonWithSpriteFrameName("lj_sousuoanniu.png", prio, this,
                                                       engine::selector(&KTCoalitionAtkLayer::seachBtnDown), 0.9f);
    searchButton->setName("searchButton");
    searchButton->setPosition(searchBox->getPositionX() + searchBox->getContentSize().width / 2,
                              searchBox->getPositionY());
    // The button starts disabled and grey; editBoxTextChanged turns it on when the typed text is
    // long enough.
    searchButton->setTouchEnabled(false);
    searchButton->setGrayScale(true, true);
    addChild(searchButton, 2);
    return true;
}

void KTCoalitionAtkLayer::onEnter() {
    KTLayer::onEnter();
    // Both observers live only while the layer is entered, and onExit removes the same pairs. An
    // observer added here needs its counterpart there.
    TMMessageManager::shared()->registerObserver(kt::msg::kCoalitionBattleScoresAdded, this,
                                                 &KTCoalitionAtkLayer::updateScoreDescribe);
    TMMessageManager::shared()->registerObserver(kt::msg::kCoalitionBattleListOpening, this,
                                                 &KTCoalitionAtkLayer::listOpening);
}

void KTCoalitionAtkLayer::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kCoalitionBattleScoresAdded, this,
                                                   &KTCoalitionAtkLayer::updateScoreDescribe);
    TMMessageManager::shared()->unregisterObserver(kt::msg::kCoalitionBattleListOpening, this,
                                                   &KTCoalitionAtkLayer::listOpening);
    KTLayer::onExit();
}

void KTCoalitionAtkLayer::onClose() { KTLayer::onClose(); }

void KTCoalitionAtkLayer::listOpening(engine::Object*) {
    const engine::RefPtr<KTCoalitionAtkLayer> self(this);  // closing drops the stack's hold
    onClose();
}

void KTCoalitionAtkLayer::updateTime(float) {
    ++tickCount;
    // Zero still counts as waiting. With refreshWait at 3 and tickCount starting from 0, the ticks
    // show 2, 1 and 0 seconds, and the fourth enables the button.
    const int left = refreshWait - tickCount;
    if (left >= 0) {
        refreshButton->getInternalImg()->setColor(kGrey);
        refreshButton->setTouchEnabled(false);
        refreshLabel->setString(TMStringFromSecondsClockStyle(static_cast<unsigned>(left)));
        return;
    }
    refreshButton->getInternalImg()->setColor(kWhite);
    refreshButton->setTouchEnabled(true);
    refreshLabel->setString("");
    // The countdown has done its work, so the timer stops; the button then stays enabled without
    // further ticks.
    unschedule(engine::selector(&KTCoalitionAtkLayer::updateTime));
}

void KTCoalitionAtkLayer::editBoxTextChanged(engine::EditBox*, const std::string& typed) {
    const int length = static_cast<int>(TMCalcStringLength(typed.c_str()));
    // The limit itself is enough: with a minimum of 2, two counted units enable the button. The
    // test runs on every change, so deleting text below the minimum disables it again.
    const bool on = static_cast<float>(length) >= minNameLength;
    searchButton->setTouchEnabled(on);
    searchButton->setGrayScale(!on, true);
}

void KTCoalitionAtkLayer::updateAtkLayer() {
    // The old scroll view and its cells hang under this container, so removing it clears the whole
    // list at once. The cells vector is emptied along with it, since its entries belong to the old
    // list.
    if (listContainer) listContainer->removeFromParentAndCleanup(true);
    listContainer = engine::Node::create();
    listContainer->setName("listContainer");
    addChild(listContainer, 1);
    cells.clear();
    // A value that is not an array is treated as an empty list. Cells and scores are matched
    // against this copy, so the indices stay in step with what was drawn even if the model's list
    // changes later.
    targets = model()->attackTargets.isArray() ? model()->attackTargets : Json::Value(Json::arrayValue);

    const Frame f = frame();
    // The list reaches a little under both decorations. The star bar is anchored at its bottom and
    // the panel at its top, so one offset is added and the other subtracted.
    const float bottom = starBar->getPositionY() + starBar->getContentSize().height * 0.4f;
    const float top = topPanel->getPositionY() - topPanel->getContentSize().height * 0.46f;
    // The height never falls below one cell, even where the two decorations leave less room or
    // none.
    const engine::Size view(f.w, std::max(top - bottom, kCellHeight));
    scroll = MyScrollView::create(view, nullptr);
    scroll->setName("targets");
    scroll->setContentOffset(engine::Vec2(0, 0), false);
    scroll->setPosition(0, bottom);
    scroll->scrollAxis = MyScrollView::kAxisVertical;
    scroll->itemExtent = 75;
    scroll->itemTotal = kt::json::size(targets);
    scroll->setTouchPriority(0);
    scroll->delegate = this;
    listContainer->addChild(scroll);
    for (int i = 0; i < kt::json::size(targets); ++i) {
        engine::Node* cell = cellImg(i);
        const engine::Size cs = cell->getContentSize();
        // Rows run downwards from the top of the view with a gap of 5. With a view height of 300
        // and cells of 70, the first three sit at y = 230, 155 and 80; later ones fall below the
        // view and are reached by scrolling.
        cell->setPosition((f.w - cs.width) / 2, view.height - static_cast<float>(i) * (cs.height + 5) - cs.height);
        scroll->addChild(cell);
        // Pushed in the order of the targets, because updateScoreDescribe takes cells[j] and
        // element j of targets as the same coalition.
        cells.push_back(cell);
    }
}

engine::Node* KTCoalitionAtkLayer::cellImg(int index) {
    const Json::Value& target = element(targets, index);
    const Frame f = frame();
    auto* cell = engine::NineSliceSprite::createWithSpriteFrameName("vip_keshensuodi_1.png");
    const engine::Size cs(f.w - 30, kCellHeight);
    cell->setContentSize(cs);
    cell->setName("target" + std::to_string(index));
    engine::LabelTTF* name =
        text(cell,
             TMStringFromFormat(std::string("@1@2"), {stringAt(target, "serverName"), stringAt(target, "factionName")}),
             "name", engine::Vec2(0, cs.height * 0.8f), engine::Vec2(0.5f, 0.5f));
    // The label is centred on its position, so 0.6 of its width leaves a left margin of a tenth: a
    // width of 100 gives x = 60 and a left edge at 10.
    name->setPositionX(name->getContentSize().width * 0.6f);
    text(cell, filled("Lv@1", std::to_string(intAt(target, "level"))), "level",
         engine::Vec2(cs.width / 2, cs.height * 0.8f), engine::Vec2(0.5f, 0.5f));
    engine::LabelTTF* rank = text(cell, filled("NO.@1", std::to_string(index + 1)), "rank",
                                  engine::Vec2(0, cs.height * 0.8f), engine::Vec2(0.5f, 0.5f));
    // The same idea from the right: in a cell 290 wide, a rank 40 wide is centred at 258 and ends
    // at 278.
    rank->setPositionX(cs.width - rank->getContentSize().width * 0.8f);

    auto* inner = engine::NineSliceSprite::createWithSpriteFrameName("vip_keshensuodi_2.png");
    // The inner panel is 100 points narrower than the cell, which leaves room for the challenge
    // button. At a frame width of 320 it covers 5 to 195 of a cell 290 wide.
    const engine::Size is(f.w - 130, 40);
    inner->setContentSize(is);
    inner->setAnchorPoint(engine::Vec2(0, 0));
    inner->setPosition(5, 5);
    inner->setTag(kInnerTag);
    cell->addChild(inner);
    text(inner, filled("成    员：@1", std::to_string(intAt(target, "members"))), "members", engine::Vec2(4, 10),
         engine::Vec2(0, 0.5f));
    text(inner, filled("军    长：@1", stringAt(target, "creator")), "creator", engine::Vec2(4, 28),
         engine::Vec2(0, 0.5f));
    // Left empty here and filled by updateScoreDescribe, which finds it by tag through the inner
    // panel. Both tags must stay on these two nodes.
    text(inner, "", "tier", engine::Vec2(is.width * 0.6f, 10), engine::Vec2(0, 0.5f), kRed)->setTag(kTierTag);

    TMButton* challenge =
        TMButton::buttonWithSpriteFrameName("lj_tiaozhananniu.png", getTouchPriority(), this,
                                            engine::selector(&KTCoalitionAtkLayer::challengeButtDown), 0.9f);
    challenge->setName("challenge");
    // The tag carries the row's index to challengeButtDown, which has only the sender to go by.
    challenge->setTag(index);
    challenge->setPosition(cs.width - challenge->getContentSize().width * 0.6f, inner->getPositionY() + is.height / 2);
    // The button is given the rectangle of the list, so scroll must already exist when a cell is
    // built; updateAtkLayer creates it before the loop.
    challenge->setConditionalTouchRect(scroll->getRect());
    cell->addChild(challenge);
    return cell;
}

// Maps a score to the index of the first range that holds it, both ends included. With the ranges
// 0-99, 100-499 and 500-999, a score of 100 gives 1.
int KTCoalitionAtkLayer::getInforIndex(int score) {
    const Json::Value& ranges = kt::json::member(KTStatic::shared()->getConfigJson("union"), "fjtx");
    const int n = kt::json::size(ranges);
    if (n == 0) return 0;
    for (int i = 0; i < n; ++i) {
        const Json::Value& range = element(ranges, i);
        if (kt::json::toInt(element(range, 0)) <= score && score <= kt::json::toInt(element(range, 1))) return i;
    }
    // No range matched: a score above the last upper bound takes the last index, and anything
    // else, below the first range or in a gap, takes 0. With the ranges above, 1500 gives 2 and -5
    // gives 0.
    return score > kt::json::toInt(element(element(ranges, n - 1), 1)) ? n - 1 : 0;
}

void KTCoalitionAtkLayer::updateScoreDescribe(engine::Object*) {
    // Without drawn targets there is no cell to describe, so the scores are ignored.
    if (kt::json::size(targets) == 0) return;
    const Json::Value& words = KTStatic::shared()->getGameBaseJson("fjtx");
    const Json::Value& scores = model()->scoreList;
    for (int s = 0; s < kt::json::size(scores); ++s) {
        const Json::Value& score = element(scores, s);
        for (size_t j = 0; j < cells.size(); ++j) {
            const Json::Value& target = element(targets, static_cast<int>(j));
            // The id and the server must both agree; the same id on another server counts as a
            // different coalition. The model names the server differently in the two lists,
            // "factionSid" in scores and "serverid" in targets.
            if (intAt(score, "factionId") != intAt(target, "factionId") ||
                stringAt(score, "factionSid") != stringAt(target, "serverid"))
                continue;
            engine::Node* inner = cells[j]->getChildByTag(kInnerTag);
            // A cell without the inner panel or the label is passed over, and its description
            // stays as it was.
            auto* tier = inner ? dynamic_cast<engine::LabelTTF*>(inner->getChildByTag(kTierTag)) : nullptr;
            // The range index picks the word, so the word list has to keep the same order as the
            // ranges in the configuration.
            if (tier) tier->setString(kt::json::toString(element(words, getInforIndex(intAt(score, "score")))));
        }
    }
}

void KTCoalitionAtkLayer::challengeButtDown(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    // The preview receives only the row's index. If it cannot be created, nothing is added and
    // this screen stays as it is.
    if (KTCoalitionAtkPreview* preview = KTCoalitionAtkPreview::create(node->getTag()))
        ScreenUI::instance()->addGameLayerChild(preview);
}

// Sends the request with an empty argument. The shown rows stay until something calls
// updateAtkLayer or the layer closes.
void KTCoalitionAtkLayer::updateUnionList(engine::Object*) { KTServerProtocol::sendProtocol_lf(""); }

void KTCoalitionAtkLayer::seachBtnDown(engine::Object*) {
    // The text goes out as typed; the minimum length is kept by editBoxTextChanged, which enables
    // the button only when the text reaches it.
    KTServerProtocol::sendProtocol_lf(searchBox->getText().c_str());
}
