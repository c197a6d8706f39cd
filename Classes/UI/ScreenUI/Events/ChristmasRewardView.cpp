/*
 * Draws the score tiers as a row of buttons over a vertical list of prize groups, and a separate
 * layer that previews one tier's rewards. The pool is built once in init, while updataUpUi
 * replaces the whole tier header each time a claim is announced on the message bus. A tier's state
 * travels in its button's tag, which seeReward reads to send a claim or open the preview. The
 * preview is made in two steps, create and then initWithData. Tiers come from the "holiday"
 * config, groups from the Holiday table, score and claim flags from ReturnChristmasData.
 */
#include "Classes/UI/ScreenUI/Events/ChristmasRewardView.h"

#include <algorithm>
#include <utility>

#include "Classes/UI/ScreenUI/Events/ReturnChristmasData.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/Layer.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

using kt::json::element;
using kt::json::toInt;

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
// Ids under which silver and gold are shown. A tier's rewards hold bare amounts for them, so
// cellsOf supplies these ids; in the prize pool they are recognised by id.
constexpr int kSilver = 49108;
constexpr int kGold = 49113;

const Json::Value& tiers() { return KTStatic::shared()->getConfigJson("holiday"); }
// A tier is an array with its score threshold at 0 and its rewards at 1.
int thresholdOf(int tier) { return toInt(element(element(tiers(), tier), 0)); }

// The small picture of a hero or item record: its "pid", or the id when that is 0 or absent.
std::string byPid(const Json::Value& record, int id) {
    // Thing 2001 with pid 1203 gives 1203_small.png, so several things can share one picture; with
    // pid 0 it gives 2001_small.png.
    const int pid = kt::json::textToInt(kt::json::member(record, "pid"));
    return TMFormat("%d_small.png", pid != 0 ? pid : id);
}

std::string gemPicture(int id) {
    return kt::json::stringAt(KTStatic::shared()->getGemJson(id), "imgpath") + "_small.png";
}

// A prize's small picture and its scale; no name for a kind without one.
std::pair<std::string, float> prizePicture(int kind, int id) {
    KTStatic* statics = KTStatic::shared();
    switch (kind) {
    case 9: return {gemPicture(id), 0.8f};
    case 2: return {byPid(statics->getHeroJson(id), id), 0.6f};
    case 0:
    case 1:
    case 4:
    case 33:
    case 100: return {byPid(statics->getItemJson(id), id), 0.7f};
    // The empty name tells makeCellCell to leave the picture out; the cell still gets its
    // background, frame and touch button.
    default: return {std::string(), 0.f};
    }
}

// Creation shared by both classes. A failed init deletes the object and gives null; otherwise the
// object goes to the autorelease pool, so the caller must add it to a parent or retain it before
// the pool drains.
template <class T>
T* made(T* p) {
    if (!p->init()) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

}  // namespace

ChristmasRewardView* ChristmasRewardView::create() { return made(new ChristmasRewardView()); }

int ChristmasRewardView::tierState(int tier) {
    const ReturnChristmasData* model = ReturnChristmasData::shared();
    // The threshold is tested first, so a tier above the score reads 0 even if its claim flag is
    // set. With a threshold of 500, a score of 499 gives 0, and 500 gives 1 or 2 depending on the
    // flag.
    if (model->score < thresholdOf(tier)) return 0;
    return model->claimFlag(tier) != 0 ? 2 : 1;
}

bool ChristmasRewardView::init() {
    if (!KTLayer::init()) return false;
    use("TP/MW.plist");
    use("TP/achievement.plist");
    _drawBg(BG_STYLE_2);
    const Frame f = frame();
    auto* starBar = engine::Sprite::createWithSpriteFrameName("publicStarBar.png");
    const float barEdge = topBar ? topBar->getPositionY() - topBar->getContentSize().height / 2 : f.h;
    starBar->setPosition(f.w / 2, barEdge - 3 * starBar->getContentSize().height + 8);
    addChild(starBar, 1);
    auto* box = engine::Sprite::createWithSpriteFrameName("publicStarBox.png");
    box->setPosition(starBar->getPositionX(), starBar->getPositionY() - 3);
    addChild(box, 1);
    auto* title = engine::Sprite::createWithSpriteFrameName("jiangchijiang.png");
    title->setPosition(box->getPositionX(), box->getPositionY() + 2);
    addChild(title, 2);

    // The prize pool, group 0 on top.
    const Json::Value& groups = KTStatic::shared()->table(KTTable::Holiday);
    const float rowH = engine::Sprite::sizeOfName("common_bg_cell01.png").height;
    const float listBottom = f.bottom.y + f.bottomH / 2;
    const float listTop = starBar->getPositionY() - starBar->getContentSize().height / 2;
    // At least one row high, so a small frame cannot give the list a zero or negative height.
    const float listH = std::max(rowH, listTop - listBottom);
    pool = MyScrollView::create(engine::Size(f.w, listH), nullptr);
    pool->setName("pool");
    pool->setPosition(0, listBottom);
    pool->scrollAxis = MyScrollView::kAxisVertical;
    pool->layoutSign = 1;
    pool->noSnap = true;
    pool->dragOutside = true;
    pool->itemExtent = rowH;
    pool->itemTotal = kt::json::size(groups);
    pool->resetInset();
    addChild(pool, 1);
    // The pool has to exist before this loop, because the rows and prizes take their touch limits
    // from its rectangle. Rows hang from the top: with listH 300 and rowH 100, rows 0 to 3 sit at
    // 200, 100, 0 and -100, the last one below the visible part until scrolled.
    for (int i = 0; i < kt::json::size(groups); ++i) {
        engine::Node* row = makeCell(i);
        row->setPosition(12, listH - static_cast<float>(i + 1) * rowH);
        pool->addChild(row, 1, i);
    }
    updataUpUi();
    _drawCloseBtn();
    closeBtn->setName("back");
    return true;
}

// Builds a pool row from a group entry: element 0 is the number in the heading, element 1 picks
// the heading's text (-1 or anything else), and element 3 holds the prizes. prizeWidth must be
// stored before the prize loop, since makeCellCell reads it.
engine::Node* ChristmasRewardView::makeCell(int group) {
    const Json::Value& entry = element(KTStatic::shared()->table(KTTable::Holiday), group);
    auto* row = engine::Sprite::createWithSpriteFrameName("common_bg_cell01.png");
    row->setName("group" + std::to_string(group));
    const engine::Size rs = row->getContentSize();
    const int tip = toInt(element(entry, 1)) == -1 ? 51319 : 51320;
    auto* heading =
        BoFont::createStroke(TMSafeFormat(KTStatic::shared()->getTipByID(tip), {toInt(element(entry, 0))}).c_str(),
                             kFont, 12, engine::Color3B(255, 255, 255), 1, engine::Color3B(47, 17, 3));
    heading->setName("title");
    heading->setAnchorPoint(engine::Vec2(0, 0.5f));
    heading->setScale(0.8f);
    heading->setPosition(20, rs.height - heading->getContentSize().height / 2 - 5);
    row->addChild(heading);
    const Json::Value& prizes = element(entry, 3);
    const int n = kt::json::size(prizes);
    prizeLeft = 15;
    prizeWidth = rs.width - 30;
    auto* list = MyScrollView::create(engine::Size(prizeWidth, rs.height - 10), nullptr);
    list->setName("prizes");
    list->setPosition(prizeLeft, 10);
    list->scrollAxis = MyScrollView::kAxisHorizontal;
    // A place is about a quarter of the row, so four prizes are roughly what fits without
    // scrolling. In a row 300 wide a place takes 71.25, and four take 285 against a list 270 wide.
    list->layoutSign = n <= 4 ? 1 : -1;
    list->noSnap = true;
    list->dragOutside = false;
    list->itemExtent = (rs.width - 15) * 0.25f;
    list->itemTotal = n;
    list->resetInset();
    // A row scrolled out of the pool is not dragged.
    if (pool) list->setConditionalTouchRect(pool->getRect());
    row->addChild(list, 1);
    for (int k = 0; k < n; ++k) {
        engine::Node* prize = makeCellCell(element(prizes, k));
        prize->setName("prize" + std::to_string(k));
        // The 35 leaves room for the left half of the first prize, since a cell's parts are laid
        // out around its own origin.
        prize->setPosition(35 + static_cast<float>(k) * list->itemExtent, (rs.height - 10) / 2 - 3);
        list->addChild(prize, 1, k);
    }
    return row;
}

// Builds a prize from its id at 0 and count at 2. Silver and gold return early with just a picture
// and a count label; other things can also get a corner badge and a name plate, and have a button
// that opens their details. The badge's number is added above the badge, and the touch button
// above everything else.
engine::Node* ChristmasRewardView::makeCellCell(const Json::Value& prize) {
    const int id = kt::json::textToInt(element(prize, 0));
    const int count = toInt(element(prize, 2));
    // Centred on the prize's place (the list sets its children's anchor to (0, 0)).
    auto* cell = engine::Node::create();
    auto* bg = engine::Sprite::createWithSpriteFrameName("squadHeadBg_1.png");
    bg->setName("bg");
    bg->setScale(0.6f);
    cell->addChild(bg, 0);
    auto* frameSprite = engine::Sprite::createWithSpriteFrameName("squadRectNormal_0.png");
    frameSprite->setScale(0.8f);
    cell->addChild(frameSprite, 2);
    // Scaling a sprite does not change its content size, so the 0.6 is applied by hand to get the
    // drawn size that places the badge and sizes the button.
    const engine::Size bs(bg->getContentSize().width * 0.6f, bg->getContentSize().height * 0.6f);
    if (id == kSilver || id == kGold) {
        auto* icon = engine::Sprite::createWithSpriteFrameName(TMFormat("%d_small.png", id));
        icon->setName("picture");
        icon->setScale(0.7f);
        cell->addChild(icon, 1);
        auto* label = engine::LabelBMFont::create(TMFormat("x%d", count), "buld_huangsezi.fnt");
        label->setName("count");
        label->setScale(0.6f);
        label->setPosition(0, -35);
        cell->addChild(label, 3);
        return cell;
    }
    const int kind = KTStatic::getCardType(id);
    const auto [picture, scale] = prizePicture(kind, id);
    if (!picture.empty()) {
        auto* icon = engine::Sprite::createWithSpriteFrameName(picture);
        icon->setName("picture");
        icon->setScale(scale);
        cell->addChild(icon, 1);
    }
    if (count > 1) {
        auto* badge = engine::Sprite::createWithSpriteFrameName("common_jiaobiao.png");
        badge->setName("badge");
        badge->setScale(0.6f);
        badge->setPosition(bs.width / 2, bs.height / 2);
        cell->addChild(badge, 3);
        auto* number = BoFont::createStroke(std::to_string(count).c_str(), kFont, 10, engine::Color3B(255, 255, 255), 1,
                                            engine::Color3B(0, 0, 0));
        number->setName("count");
        number->setPosition(badge->getPosition());
        cell->addChild(number, 4);
    }
    if (engine::Sprite* plate =
            UIFactory::createFlagName(KTStatic::shared()->getCardJsonByString(kind, id, "name").c_str())) {
        plate->setName("plate");
        plate->setAnchorPoint(engine::Vec2(0.5f, 1));
        plate->setPosition(0, -27);
        cell->addChild(plate, 3);
    }
    TMButton* touch = TMButton::buttonWithSize(bs, getTouchPriority(), this,
                                               engine::selector(&ChristmasRewardView::showItemDetail), 0.9f);
    touch->setName("touch");
    // The callback receives just the button, so the tag carries the thing's id to showItemDetail.
    touch->setTag(id);
    // The touch is passed on, so a drag that begins on a prize can still scroll the lists under
    // it.
    touch->setIsSwallowTouch(false);
    // Prizes scrolled out of their row or out of the pool do not react.
    if (pool) {
        const engine::Rect outer = pool->getRect();
        touch->setConditionalTouchRect(engine::Rect(25, outer.origin.y, prizeWidth, outer.size.height));
    }
    cell->addChild(touch, 5);
    return cell;
}

void ChristmasRewardView::onEnter() {
    KTLayer::onEnter();
    // Must be matched by the same message and method in onExit; an observer left registered could
    // be called after the layer is gone.
    TMMessageManager::shared()->registerObserver(kt::msg::kHolidayLotteryTierClaimed, this,
                                                 &ChristmasRewardView::updataUpUi);
}

void ChristmasRewardView::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kHolidayLotteryTierClaimed, this,
                                                   &ChristmasRewardView::updataUpUi);
    KTLayer::onExit();
}

// Rebuilds the header from nothing instead of patching it, so buttons, labels and score are all
// read from the model at one moment. init calls it directly and the claim message calls it later;
// the sender is not used.
void ChristmasRewardView::updataUpUi(engine::Object*) {
    if (header) header->removeFromParentAndCleanup(true);
    header = engine::Node::create();
    header->setName("tiers");
    addChild(header, 1);
    // These pointers belong to the header just removed, so they are dropped before the new buttons
    // are collected.
    tierButtons.clear();
    const Frame f = frame();
    const float W = f.w, H = f.h;
    auto* upUi = engine::Sprite::createWithSpriteFrameName("publicUpUI_2.png");
    upUi->setAnchorPoint(engine::Vec2(0.5f, 1));
    upUi->setPosition(W / 2, H - 22);
    header->addChild(upUi);
    auto* title = engine::Sprite::createWithSpriteFrameName("jifenjiang.png");
    title->setPosition(W / 2, H - 1.8f * title->getContentSize().height);
    header->addChild(title);
    const int n = kt::json::size(tiers());
    const int s = ReturnChristmasData::shared()->score;
    for (int i = 0; i < n; ++i) {
        TMButton* b = TMButton::buttonWithSpriteFrameName(TMFormat("liwu%d.png", i + 1), 0, this,
                                                          engine::selector(&ChristmasRewardView::seeReward), 0.9f);
        b->setName("tier" + std::to_string(i));
        // Each step is 3 short of an even share and the start is moved 5 to the right. With W 320
        // and five tiers the step is 61, which puts the buttons at 37, 98, 159, 220 and 281.
        b->setPosition(static_cast<float>(i) * (W / static_cast<float>(n) - 3) + W / (2.f * static_cast<float>(n)) + 5,
                       H - 22 - 65);
        b->setTag(i);
        header->addChild(b, 1);
        tierButtons.push_back(b);
        auto* plate = engine::Sprite::createWithSpriteFrameName("squadCellBg03.png");
        plate->setScale(0.6f);
        plate->setPosition(b->getPositionX(), b->getPositionY() - 30);
        header->addChild(plate, 1);
        auto* label = engine::LabelTTF::create(TMFormat("%d", thresholdOf(i)), kFont, 11);
        label->setName("state" + std::to_string(i));
        label->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
        plate->addChild(label);
        // The plain index tag and the threshold text set above are the starting point. States 0
        // and 2 raise the tag by 1000, so tier 2 becomes 1002 and a press previews instead of
        // claiming. Below the threshold the number stays visible; the other two states replace it
        // with a text.
        switch (tierState(i)) {
        case 0:
            b->setColor(engine::Color3B(120, 120, 120));
            b->setTag(i + kPreviewTag);
            break;
        case 2:
            b->setTag(i + kPreviewTag);
            label->setString(KTStatic::shared()->getTipByID(51317));
            break;
        default:
            label->setString(KTStatic::shared()->getTipByID(51318));
            label->setColor(engine::Color3B(0, 255, 0));
            b->runAction(UIFactory::createHeartBeatAnimationAction());
            break;
        }
    }
    scoreLabel = engine::LabelTTF::create(KTStatic::shared()->getTipByID(50974) + std::to_string(s), kFont, 12);
    scoreLabel->setName("score");
    scoreLabel->setColor(engine::Color3B(0, 0, 0));
    scoreLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    scoreLabel->setPosition(5, title->getPositionY());
    header->addChild(scoreLabel, 1);
}

void ChristmasRewardView::seeReward(engine::Object* button) {
    auto* node = dynamic_cast<engine::Node*>(button);
    if (!node) return;
    const int t = node->getTag();
    // Claimable tiers carry their plain index, which must not exceed 100 to be taken as a claim.
    // Tag 3 claims tier 3, while 1003 leaves the remainder 3 and previews that tier. Nothing is
    // redrawn here; the header changes when the claim message arrives.
    if (t <= kMostClaimTag) {
        KTServerProtocol::sendProtocol_at(t);
        return;
    }
    if (ScreenUI* hub = ScreenUI::existing())
        if (ChristmasRewardPopupLayer* preview = ChristmasRewardPopupLayer::create()) {
            preview->initWithData(t % kPreviewTag);
            hub->addGameLayerChild(preview);
        }
}

void ChristmasRewardView::showItemDetail(engine::Object* button) {
    auto* node = dynamic_cast<engine::Node*>(button);
    ScreenUI* hub = ScreenUI::existing();
    if (!node || !hub) return;
    ScreenThings* detail = ScreenThings::create();
    detail->initScreenThingsForHandbook(KTStatic::getCardType(node->getTag()), node->getTag());
    hub->addScreenUiChild(detail);
}

// ---- a tier's preview -----------------------------------------------------------------------

ChristmasRewardPopupLayer* ChristmasRewardPopupLayer::create() { return made(new ChristmasRewardPopupLayer()); }

// Leaves the layer empty. initWithData has to follow, or there is neither a panel nor a button to
// close it with.
bool ChristmasRewardPopupLayer::init() {
    if (!KTLayer::init()) return false;
    tier = 0;
    return true;
}

// Flattens rewards of the form [silver, gold, heroes, items, gems], where the first two are
// amounts and the others lists of [id, count] pairs. [5000, 0, [], [[3001, 2]], []] gives {0,
// 49108, 5000} and {3, 3001, 2}. Zero amounts of silver or gold add no cell, whereas pairs are
// taken as they are.
std::vector<std::array<int, 3>> ChristmasRewardPopupLayer::cellsOf(const Json::Value& r) {
    std::vector<std::array<int, 3>> out;
    if (toInt(element(r, 0)) != 0) out.push_back({0, kSilver, toInt(element(r, 0))});
    if (toInt(element(r, 1)) != 0) out.push_back({1, kGold, toInt(element(r, 1))});
    for (int kind = 2; kind <= 4; ++kind)
        for (const Json::Value& pair : element(r, kind))
            out.push_back({kind, toInt(element(pair, 0)), toInt(element(pair, 1))});
    return out;
}

std::string ChristmasRewardPopupLayer::labelOf(int kind, int count) {
    // Silver under a thousand keeps its own number instead of "x0k".
    if (kind == 0 && count >= 1000) return TMFormat("x%dk", count / 1000);
    return TMFormat("x%d", count);
}

// Meant to run once per layer: it adds the veil, panel and list and appends to cells without
// clearing, so a second call would stack another set on top.
void ChristmasRewardPopupLayer::initWithData(int t) {
    tier = t;
    const engine::Size win = engine::Director::shared()->getWinSize();
    auto* veil = engine::LayerColor::create(engine::Color4B(0, 0, 0, 150));
    addChild(veil);
    auto* panel = engine::Sprite::createWithSpriteFrameName("cj_diwen.png");
    panel->setPosition(win.width / 2, win.height / 2);
    addChild(panel, 1);
    const engine::Size ps = panel->getContentSize();
    auto* title = engine::Sprite::createWithSpriteFrameName("cj_jifenjiangli.png");
    title->setPosition(ps.width / 2, ps.height + 10);
    panel->addChild(title);
    okButton = TMButton::buttonWithSpriteFrameName("sureButt.png", 0, this,
                                                   engine::selector(&ChristmasRewardPopupLayer::onClickBg), 0.9f);
    okButton->setName("close");
    okButton->setPosition(ps.width / 2, okButton->getContentSize().height);
    panel->addChild(okButton, 2);
    closeBtn = okButton;
    const engine::Size fs = engine::Sprite::sizeOfName("squadRectLock_0.png");
    const std::vector<std::array<int, 3>> shown = cellsOf(element(element(tiers(), tier), 1));
    list = MyScrollView::create(engine::Size(ps.width - 55, fs.height + 20), nullptr);
    list->setName("rewards");
    list->setPosition(panel->getPositionX() - ps.width / 2 + 30,
                      panel->getPositionY() - ps.height / 2 + 0.45f * ps.height - 20);
    list->scrollAxis = MyScrollView::kAxisHorizontal;
    list->layoutSign = shown.size() < 4 ? 1 : -1;
    list->noSnap = true;
    list->dragOutside = false;
    list->itemExtent = fs.width;
    list->itemTotal = static_cast<int>(shown.size());
    list->resetInset();
    addChild(list, 2);
    int l = 0;
    for (const auto& [kind, id, count] : shown) {
        engine::Node* cell = makeCell(kind, id, count);
        cell->setName("cell" + std::to_string(l));
        cell->setPosition(static_cast<float>(l) * fs.width, 20);
        list->addChild(cell, 1, l);
        cells.push_back(cell);
        ++l;
    }
}

engine::Node* ChristmasRewardPopupLayer::makeCell(int kind, int id, int count) {
    auto* cell = engine::Sprite::create("squadRectLock_0.png");
    const engine::Size fs = cell->getContentSize();
    auto* bg = engine::Sprite::createWithSpriteFrameName("squadHeadBg_1.png");
    bg->setScale(0.7f);
    bg->setPosition(fs.width / 2, fs.height / 2);
    cell->addChild(bg, 0);
    KTStatic* statics = KTStatic::shared();
    // Silver and gold keep this name, built straight from the id; the three kinds below replace it
    // with the one from their record.
    std::string picture = TMFormat("%d_small.png", id);
    if (kind == 2) picture = byPid(statics->getHeroJson(id), id);
    if (kind == 3) picture = byPid(statics->getItemJson(id), id);
    if (kind == 4) picture = gemPicture(id);
    auto* icon = engine::Sprite::createWithSpriteFrameName(picture);
    icon->setName("picture");
    icon->setPosition(fs.width / 2, fs.height / 2);
    icon->setScale(kind == 2 ? 0.65f : 0.8f);
    cell->addChild(icon, 1);
    auto* label = engine::LabelBMFont::create(labelOf(kind, count), "buld_huangsezi.fnt");
    label->setName("count");
    label->setScale(0.8f);
    label->setPosition(fs.width / 2, 8 - label->getContentSize().height / 2);
    cell->addChild(label, 2);
    return cell;
}

void ChristmasRewardPopupLayer::onClickBg(engine::Object*) {
    // Removal can release the last reference to the layer while its own method is still running;
    // self keeps it alive until the return.
    const engine::RefPtr<ChristmasRewardPopupLayer> self(this);
    if (ScreenUI* hub = ScreenUI::existing()) {
        hub->removeGameLayerChild(this);
    } else {
        removeFromParentAndCleanup(true);
    }
}
