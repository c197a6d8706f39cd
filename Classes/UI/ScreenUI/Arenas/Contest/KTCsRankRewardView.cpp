/*
 * Builds two contest screens out of sprites and scroll lists: a table of rewards per placing and a
 * popup of rule texts. The reward screen sets up its backdrop and two tabs once, then makeContent
 * fills a vertical list by calling makeCell for each row, which in turn calls makeCellCell for
 * each reward. What is shown depends on rewardSet, so a change of set means updating it first and
 * then rebuilding the list. makeCell also leaves the strip's left edge and width in members that
 * makeCellCell reads, so the two must run in that order. The popup takes its dates from the model
 * while it is being initialised and stacks the paragraphs by their measured heights.
 */
#include "Classes/UI/ScreenUI/Arenas/Contest/KTCsRankRewardView.h"

#include <algorithm>

#include "Classes/UI/ScreenUI/Arenas/Contest/ContestKit.h"
#include "Classes/UI/ScreenUI/Arenas/Contest/KTCsModel.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Action.h"
#include "engine/Actions.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

using namespace kt::contest;
using kt::json::element;
using kt::json::member;
using kt::json::toInt;

namespace {

// The first two entries of a row's config are bare amounts without an id; makeCell pairs them with
// these ids, and makeCellCell draws these ids in a simpler way than the rest.
constexpr int kCurrencyA = 49108;
constexpr int kCurrencyB = 49113;

engine::Size win() { return GameLayer::instance()->winSize; }

}  // namespace

// The order of the keys is the order of the rows, and row i also takes placing picture i + 1, so
// inserting a key shifts the pictures below it. Set 0 has eight rows and set 1 has six; a number
// other than 1 falls back to set 0. The lists are static, so the returned reference stays valid.
const std::vector<const char*>& KTCsRankRewardView::rowKeys(int set) {
    static const std::vector<const char*> kSet0 = {"finalsReward",        "halfFinalsReward",    "4strongReward",
                                                   "8strongReward",       "16strongReward",      "qualifierReward",
                                                   "preliminariesReward", "championServerReward"};
    static const std::vector<const char*> kSet1 = {"newFinalsReward",  "newHalfFinalsReward", "new4strongReward",
                                                   "new8strongReward", "new16strongReward",   "newQualifierReward"};
    return set == 1 ? kSet1 : kSet0;
}

bool KTCsRankRewardView::init() {
    if (!KTLayer::init()) return false;
    _drawBg(BG_STYLE_2);
    use("TP/MW.plist");
    use("TP/achievement.plist");
    use("TP/CROSS.plist");
    rewardSet = 0;
    const engine::Size w = win();
    engine::Sprite* strip = engine::Sprite::createWithSpriteFrameName("MW_topbg.png");
    strip->setAnchorPoint(engine::Vec2(0.5f, 1));
    strip->setPosition(w.width / 2, frame().notice.y - frame().noticeH / 2);
    addChild(strip, 2);
    _drawCloseBtn();
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("kuafuzhanpaiming.png");
    // The strip is anchored at its top edge, so half its height further down is its middle.
    title->setPosition(w.width / 2, strip->getPositionY() - strip->getContentSize().height / 2);
    addChild(title, 2);
    for (int i = 0; i < 2; ++i) {
        TMButton* tab = TMButton::buttonWithSpriteFrameName("kfz_di.png", getTouchPriority(), this,
                                                            engine::selector(&KTCsRankRewardView::typeBtnDown), 0.9f);
        // The tag is the index of the reward set; typeBtnDown reads it back from the sender.
        tab->setTag(i);
        tab->setPosition(w.width / 2 + (i == 0 ? -60.f : 60.f), title->getPositionY() - 30);
        // The second set is kept in the data but not offered.
        tab->setTouchEnabled(false);
        tab->setVisible(false);
        addChild(tab, 3);
        setButtons[i] = tab;
    }
    // Needs both entries of setButtons filled, since it uses them without a null check.
    setBtnState();
    makeContent();
    return true;
}

// The screen listens only while it is on stage: registration here is paired with onExit, which
// passes the same message, target and method.
void KTCsRankRewardView::onEnter() {
    KTLayer::onEnter();
    TMMessageManager::shared()->registerObserver(kt::msg::kContestReloaded, this, &KTCsRankRewardView::closeOnReload);
}

// Mirrors onEnter in reverse: the observer goes before the base class leaves the stage.
void KTCsRankRewardView::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kContestReloaded, this, &KTCsRankRewardView::closeOnReload);
    KTLayer::onExit();
}

// A tap on the current set returns early and spares a rebuild. Otherwise rewardSet has to change
// first, because both calls after it read it.
void KTCsRankRewardView::typeBtnDown(engine::Object* sender) {
    const int tag = static_cast<engine::Node*>(sender)->getTag();
    if (tag == rewardSet) return;
    rewardSet = tag;
    setBtnState();
    makeContent();
}

// Greys the tab that is not selected: with rewardSet 0, button 1 turns grey and button 0 keeps its
// colours.
void KTCsRankRewardView::setBtnState() {
    for (int i = 0; i < 2; ++i) setButtons[i]->setGrayScale(i != rewardSet, true);
}

// Rebuilds the list from nothing. The old container takes its rows with it, so rowLists is emptied
// as well; otherwise it would keep pointers to strips of the removed rows.
void KTCsRankRewardView::makeContent() {
    if (rewardList) rewardList->removeFromParentAndCleanup(true);
    rewardList = engine::Node::create();
    rewardList->setName("rewards");
    addChild(rewardList, 1);
    rowLists.clear();
    const engine::Size w = win();
    const float bottom = frame().bottom.y + frame().bottomH / 2;
    MyScrollView* list = MyScrollView::create(engine::Size(w.width, std::max(0.f, w.height - 125)), nullptr);
    list->setName("list");
    list->setPosition(0, bottom);
    list->scrollAxis = MyScrollView::kAxisVertical;
    list->layoutSign = 1;
    list->noSnap = true;
    list->dragOutside = true;
    // The list, the sideways strips and the detail buttons lie over one another, and all three are
    // set not to swallow touches, so that one touch can reach each of them.
    list->setIsSwallowTouch(false);
    rewardList->addChild(list);
    const float rowH = engine::Sprite::sizeOfFrame("common_bg_cell01.png").height;
    const float top = list->getContentSize().height;
    const int rows = static_cast<int>(rowKeys(rewardSet).size());
    for (int i = 0; i < rows; ++i) {
        engine::Node* row = makeCell(i);
        // A row is placed by its bottom edge, hence i + 1. With a top of 300 and rows 80 high, row
        // 0 sits at 220 and row 1 at 140.
        row->setPosition(12, top - static_cast<float>(i + 1) * rowH);
        list->addChild(row);
    }
    list->itemTotal = rows;
    list->itemExtent = rowH;
}

// Builds one row: placing picture on the left, sideways strip of rewards on the right. The row
// must be below the size of rowKeys(rewardSet), as the index is not checked.
engine::Node* KTCsRankRewardView::makeCell(int row) {
    engine::Node* cell = engine::Node::create();
    cell->setName(TMFormat("row%d", row));
    engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("common_bg_cell01.png");
    bg->setAnchorPoint(engine::Vec2(0, 0));
    cell->addChild(bg);
    const engine::Size rs = bg->getContentSize();
    engine::Sprite* frameSprite = engine::Sprite::createWithSpriteFrameName("cj_tubiaokuang.png");
    frameSprite->setPosition(frameSprite->getContentSize().width / 2 + 6, rs.height / 2);
    cell->addChild(frameSprite);
    engine::Sprite* placing = engine::Sprite::createWithSpriteFrameName(TMFormat("paimin%d.png", row + 1));
    placing->setPosition(frameSprite->getPosition());
    cell->addChild(placing);
    const Json::Value& spec =
        member(KTStatic::shared()->getConfigJson("acrossServerBattle"), rowKeys(rewardSet)[static_cast<size_t>(row)]);
    // Pairs of id and count, in display order. A config entry of [100, 0, [[7, 2]], [], []] gives
    // (49108, 100) and (7, 2): an amount below 1 adds no cell and leaves no gap.
    std::vector<std::pair<int, int>> rewards;
    if (toInt(element(spec, 0)) >= 1) rewards.emplace_back(kCurrencyA, toInt(element(spec, 0)));
    if (toInt(element(spec, 1)) >= 1) rewards.emplace_back(kCurrencyB, toInt(element(spec, 1)));
    // Entries 2 to 4 are lists of [id, count] pairs, appended one after another. An id that occurs
    // twice gets two cells; counts are not merged.
    for (int e = 2; e <= 4; ++e)
        for (const Json::Value& pair : element(spec, e))
            rewards.emplace_back(toInt(element(pair, 0)), toInt(element(pair, 1)));
    // The right edge of the frame plus a gap of 15. A frame 60 wide is centred at 36, ends at 66,
    // and the strip starts at 81.
    const float left = frameSprite->getPositionX() + frameSprite->getContentSize().width / 2 + 15;
    // Kept in members because makeCellCell, called in the loop below, needs them for the touch
    // area of its buttons.
    cellsLeft = left;
    cellsWidth = std::max(0.f, rs.width - left);
    MyScrollView* strip = MyScrollView::create(engine::Size(cellsWidth, std::max(0.f, rs.height - 10)), nullptr);
    strip->setName("cells");
    strip->setPosition(left, 10);
    strip->scrollAxis = MyScrollView::kAxisHorizontal;
    strip->noSnap = true;
    strip->setIsSwallowTouch(false);
    const float pitch = cellsWidth / 3;
    const int n = static_cast<int>(rewards.size());
    strip->itemTotal = n;
    strip->itemExtent = pitch;
    // Three cells fill the row: only more of them scroll, leftwards from the first.
    strip->layoutSign = n > 3 ? -1 : 1;
    for (int i = 0; i < n; ++i) {
        engine::Node* c = makeCellCell(rewards[static_cast<size_t>(i)].first, rewards[static_cast<size_t>(i)].second);
        // With a strip 240 wide the pitch is 80, so the first three cells are centred at 30, 110
        // and 190.
        c->setPosition(30 + static_cast<float>(i) * pitch, strip->getContentSize().height / 2 + 5);
        strip->addChild(c);
    }
    cell->addChild(strip);
    rowLists.push_back(strip);
    return cell;
}

// Builds one reward around the node's origin, which is the centre of the slot. It relies on
// cellsLeft and cellsWidth already holding the values of the row being built.
engine::Node* KTCsRankRewardView::makeCellCell(int id, int count) {
    engine::Node* node = engine::Node::create();
    node->setName(TMFormat("reward%d", id));
    engine::Sprite* slot = engine::Sprite::createWithSpriteFrameName("squadHeadBg_1.png");
    slot->setScale(0.6f);
    node->addChild(slot);
    engine::Sprite* ring = engine::Sprite::createWithSpriteFrameName("squadRectNormal_0.png");
    ring->setScale(0.8f);
    node->addChild(ring, 1);
    KTStatic* statics = KTStatic::shared();
    // The content size ignores scaling, so the slot's 0.6 is applied by hand; the two factors must
    // change together.
    const engine::Size slotSize(slot->getContentSize().width * 0.6f, slot->getContentSize().height * 0.6f);
    // These two ids end here, with an icon and an "x" amount: no corner badge, name plate or
    // detail button.
    if (id == kCurrencyA || id == kCurrencyB) {
        engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(TMFormat("%d_small.png", id));
        icon->setScale(0.7f);
        node->addChild(icon);
        engine::LabelBMFont* amount = engine::LabelBMFont::create(TMFormat("x%d", count), "buld_huangsezi.fnt");
        amount->setName("amount");
        amount->setScale(0.6f);
        amount->setPosition(0, -35);
        node->addChild(amount);
        return node;
    }
    const int kind = KTStatic::getCardType(id);
    int pictureId = id;
    float scale = 0.7f;
    std::string picture;
    // Kind 2 looks in the hero records, the others here in the item records. A nonzero "pid"
    // replaces the id in the picture's name: id 120 with pid 35 shows "35_small.png", while pid 0
    // keeps "120_small.png".
    if (kind == 0 || kind == 1 || kind == 4 || kind == 33 || kind == 100 || kind == 2) {
        const Json::Value& record = kind == 2 ? statics->getHeroJson(id) : statics->getItemJson(id);
        const int pid = kt::json::textToInt(member(record, "pid"));
        if (pid != 0) pictureId = pid;
        if (kind == 2) scale = 0.6f;
        picture = TMFormat("%d_small.png", pictureId);
    } else if (kind == 9) {
        picture = kt::json::stringAt(statics->getGemJson(id), "imgpath") + "_small.png";
        scale = 0.8f;
    }
    // A kind handled by neither branch has no picture name; its cell still gets the count, name
    // and button.
    if (!picture.empty()) {
        engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(picture);
        icon->setScale(scale);
        node->addChild(icon);
    }
    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("common_jiaobiao.png");
    badge->setAnchorPoint(engine::Vec2(1, 1));
    badge->setScale(0.6f);
    // The badge hangs by its top right corner on that of the slot: for a scaled slot of 60 by 60
    // this is (30, 30).
    badge->setPosition(slotSize.width / 2, slotSize.height / 2);
    node->addChild(badge, 2);
    engine::LabelTTF* amount = engine::LabelTTF::create(std::to_string(count), kFont, 10);
    amount->setName("amount");
    amount->setPosition(badge->getPosition());
    node->addChild(amount, 3);
    const std::string name = statics->getCardJsonByString(kind, id, "name");
    engine::Sprite* plate = UIFactory::createFlagName(name.c_str());
    plate->setPosition(0, -27);
    node->addChild(plate);
    TMButton* tap = TMButton::buttonWithSize(slotSize, getTouchPriority(), this,
                                             engine::selector(&KTCsRankRewardView::showItemDetail), 0.9f);
    tap->setName("detail");
    // The id travels in the tag, from which showItemDetail recovers it.
    tap->setTag(id);
    tap->setIsSwallowTouch(false);
    tap->setPosition(-slotSize.width / 2, -slotSize.height / 2);
    const float bottom = frame().bottom.y + frame().bottomH / 2;
    // Repeats the bottom and height that makeContent gives the list, so a change to the list's
    // place or size has to be made here too.
    tap->setConditionalTouchRect(engine::Rect(cellsLeft + 10, bottom, cellsWidth, std::max(0.f, win().height - 125)));
    node->addChild(tap, 4);
    return node;
}

void KTCsRankRewardView::showItemDetail(engine::Object* sender) {
    const int id = static_cast<engine::Node*>(sender)->getTag();
    ScreenThings* detail = ScreenThings::create();
    detail->initScreenThingsForHandbook(KTStatic::getCardType(id), id);
    ScreenUI::instance()->addScreenUiChild(detail);
}

// ---- the rules -------------------------------------------------------------------------------

bool KTCsReadmeView::init(KTCsModel* model) {
    if (!TMLayer::init()) return false;
    setTouchEnabled(true);
    setIsSwallowTouch(true);
    setTouchPriority(-1);
    use("TP/CROSS.plist");
    const engine::Size w = win();
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), w.width, w.height);
    // The backdrop starts fully transparent, waits 0.2 seconds, the time the popup takes to grow
    // to full size, and then fades in to an opacity of 150.
    dim->runAction(engine::Sequence::create({engine::DelayTime::create(0.2f), engine::FadeTo::create(0.1f, 150)}));
    addChild(dim);
    const engine::Vec2 centre(w.width / 2, w.height / 2);
    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("middleSizeRect.png");
    panel->setPosition(centre);
    addChild(panel);
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("kfz_shuoming.png");
    title->setPosition(centre.x, centre.y + 115);
    addChild(title);
    scroll = MyScrollView::create(engine::Size(210, 170), nullptr);
    scroll->setName("rules");
    scroll->setPosition(centre.x - 100, centre.y - 100);
    scroll->scrollAxis = MyScrollView::kAxisVertical;
    scroll->layoutSign = 1;
    scroll->noSnap = true;
    scroll->dragOutside = true;
    scroll->setIsSwallowTouch(false);
    // Ahead of the popup, which swallows every touch.
    scroll->setTouchPriority(-1);
    scroll->itemTotal = 1;
    addChild(scroll);
    // The dates are read only during init and turned into text at once, so later changes to the
    // model do not reach an open popup.
    const ActivityDate& pb = model->preliminariesBegin;
    const ActivityDate& pe = model->preliminariesEnd;
    const ActivityDate& qe = model->qualifierEnd;
    const ActivityDate& fe = model->finalsEnd;
    const int numbers = kt::json::intAt(KTStatic::shared()->getConfigJson("acrossServerBattle"), "qualifierNumbers");
    // The order here is the order on screen. The first four tips are filled with dates and
    // numbers, the last four are used as they are.
    const std::string texts[] = {
        tipWith(50442, {pb.year, pb.month, pb.day, fe.month, fe.day, model->season}),
        tipWith(50443, {pe.year, pe.month, pe.day, pe.hour, numbers}),
        tipWithDate(50444, qe),
        tipWith(50445, {qe.year, qe.month, qe.day, qe.hour, fe.year, fe.month, fe.day, fe.hour}),
        tip(50446),
        tip(50447),
        tip(50448),
        tip(50449),
    };
    float y = scroll->getContentSize().height;
    for (const std::string& text : texts) {
        // Width 210 with height 0 wraps the text and lets the label grow as tall as it needs; the
        // next paragraph's position depends on that height.
        engine::LabelTTF* p =
            engine::LabelTTF::create(text, kFont, 12, engine::Size(210, 0), engine::TextHAlignment::Left);
        p->setColor(engine::Color3B(0, 0, 0));
        p->setAnchorPoint(engine::Vec2(0, 1));
        p->setPosition(0, y);
        scroll->addChild(p);
        paragraphs.push_back(p);
        // Each step also subtracts a gap of 15, one too many after the last paragraph. Starting at
        // 170, heights of 30 and 45 leave y at 65; adding the 15 back gives an extent of 170 - 80
        // = 90, which is 30 + 15 + 45.
        y -= p->getContentSize().height + 15;
    }
    // From the first paragraph's top to the last one's bottom.
    scroll->itemExtent = scroll->getContentSize().height - (y + 15);
    TMButton* ok = TMButton::buttonWithSpriteName("publicSureButt.png", -1, this,
                                                  engine::selector(&KTCsReadmeView::onOkButtDown), 0.9f);
    ok->setName("ok");
    ok->setPosition(centre.x - ok->getContentSize().width / 2, centre.y - 120 - ok->getContentSize().height / 2);
    addChild(ok);
    return true;
}

// Hiding before the scale drops to 0 keeps the full-size popup from flashing up; it then grows,
// overshoots to 1.1 and settles at 1. Stopping earlier actions first lets a second entry start
// over instead of running two animations at once.
void KTCsReadmeView::onEnter() {
    TMLayer::onEnter();
    stopAllActions();
    runAction(engine::Sequence::create({engine::Hide::create(), engine::ScaleTo::create(0, 0), engine::Show::create(),
                                        engine::ScaleTo::create(0.2f, 1), engine::ScaleTo::create(0.1f, 1.1f),
                                        engine::ScaleTo::create(0.1f, 1)}));
}

void KTCsReadmeView::onOkButtDown(engine::Object*) { ScreenUI::instance()->removeGameLayerChild(this); }
