// The level gift screen: its two lists, the pack icons' scale, the claim ("ur") and its
// reward display.
#include "Classes/UI/ScreenUI/DailyRewards/Welfare/KTLevelupRewardLayer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Classes/UI/ScreenUI/DailyRewards/Welfare/ReturnGotLevelupRewardData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/KTRewardLayer.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/LabelBMFont.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
constexpr const char* kNumberFont = "buld_huangsezi.fnt";

// Level rows are counted from 0, so level 5 reads row 4. init and refreshUI both skip a level
// whose "levelReward" is null, which keeps the pack count and the cells built in step.
const Json::Value& packOf(int level) {
    return kt::json::member(KTStatic::shared()->getLevelJson(level - 1), "levelReward");
}
engine::Size win() { return GameLayer::instance()->winSize; }

// The pack's entries in order: hero cards, items, gems, as (kind, id, count).
struct PackEntry {
    int kind = 0, id = 0, count = 0;
};
// The three lists stand at places 2, 3 and 4 of the reward and hold pairs of id and count. A pair
// [7, 2] in place 3 becomes {4, 7, 2}: kind 4 (an item), id 7, two of them. The kinds are the ones
// userGotLevelupRewards gives its rewards.
std::vector<PackEntry> entriesOf(const Json::Value& reward) {
    std::vector<PackEntry> out;
    const int kinds[] = {2, 4, 9};
    for (int list = 0; list < 3; ++list) {
        const Json::Value& pairs = kt::json::element(reward, list + 2);
        for (int i = 0; i < kt::json::size(pairs); ++i) {
            const Json::Value& pair = kt::json::element(pairs, i);
            out.push_back({kinds[list], kt::json::toInt(kt::json::element(pair, 0)),
                           kt::json::toInt(kt::json::element(pair, 1))});
        }
    }
    return out;
}

}  // namespace

// ---- a pack icon ---------------------------------------------------------------------------

KTLevelupRewardUpperCell* KTLevelupRewardUpperCell::create(const char* frameName) {
    auto* cell = new KTLevelupRewardUpperCell();
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    // From here on the icon belongs to the autorelease pool, so a caller keeps it by adding it to
    // a parent. Its updates are scheduled already, which is why update has to allow for a missing
    // parent.
    cell->setDisplayFrameWithName(frameName);
    cell->autorelease();
    cell->scheduleUpdate();
    return cell;
}

// The scale falls in a straight line with the distance of the icon's centre from the screen's
// middle. On a screen 320 wide, an icon 60 wide at x 130 has its centre at 160 and gets 1.2; at x
// 50 the centre is 80, half way out, and it gets 0.95. The clamp holds the left edge within the
// screen, and the outer max keeps 0.7 for a centre past the right edge: x 320 would otherwise give
// about 0.61.
float KTLevelupRewardUpperCell::scaleAt(float worldX, float iconWidth, float screenWidth) {
    const float half = screenWidth / 2;
    if (half <= 0) return 0.7f;
    const float x = std::clamp(worldX, 0.f, screenWidth);
    return std::max(0.7f, 0.7f + 0.5f * (1 - std::fabs(x + iconWidth / 2 - half) / half));
}

void KTLevelupRewardUpperCell::update(float) {
    engine::Node* parent = getParent();
    if (!parent) return;
    // The position is the icon's left edge because addCellForUpperScrollView anchors it at (0, 0);
    // with another anchor scaleAt would measure from the wrong point. The content size is the
    // unscaled one, so the scale set here does not feed back into the next frame.
    const float x = parent->convertToWorldSpace(getPosition()).x;
    setScale(scaleAt(x, getContentSize().width, win().width));
}

// ---- the screen ------------------------------------------------------------------------------

KTLevelupRewardLayer* KTLevelupRewardLayer::create() { return engine::createAutoreleased<KTLevelupRewardLayer>(); }

// The level is compared first, so a pack above the player's level is locked whatever the record
// says about it. Both lists take their state from here, which makes icon and card agree after a
// rebuild.
int KTLevelupRewardLayer::statusOfRewards(int level) {
    const ReturnBaseData* record = ReturnBaseData::instance();
    if (record->getLevel() < level) return kLocked;
    return record->userNeedGetLevelupRewards(level) ? kClaimable : kClaimed;
}

bool KTLevelupRewardLayer::init() {
    use("TP/XinShouLiBao.plist");
    firstRefresh = true;
    pageIndex = 0;
    if (!KTLayer::init()) return false;
    _drawRedBg(true);
    _drawCloseBtn();
    const Frame f = frame();
    header_ = engine::Sprite::createWithSpriteFrameName("xslb_yjiedian.png");
    header_->setAnchorPoint(engine::Vec2(0.5f, 1));
    header_->setPosition(f.w / 2, f.h - f.noticeH - 70);
    addChild(header_, 2);
    // The lists live under a node of their own, so refreshUI can clear them all at once and leave
    // the background, the close button and the header standing.
    content_ = engine::Node::create();
    addChild(content_, 3);
    // This count has to be done before refreshUI: the item totals come from packCount, and the
    // first and last pack levels decide where the empty end places go.
    for (int level = 1; level <= kLevels; ++level) {
        if (packOf(level).isNull()) continue;
        ++packCount;
        if (firstPackLevel_ == 0) firstPackLevel_ = level;
        lastPackLevel_ = level;
    }
    refreshUI();
    return true;
}

// The observer is registered on entering and removed on leaving, with the same message and method
// in both calls, so a claim reply reaches the screen just while it is shown.
void KTLevelupRewardLayer::onEnter() {
    KTLayer::onEnter();
    TMMessageManager::shared()->registerObserver(kt::msg::kLevelGiftClaimed, this,
                                                 &KTLevelupRewardLayer::userGotLevelupRewards);
}

void KTLevelupRewardLayer::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kLevelGiftClaimed, this,
                                                   &KTLevelupRewardLayer::userGotLevelupRewards);
    KTLayer::onExit();
}

// Throws both lists away and builds them anew, opened on the pack at pageIndex. The first run
// picks that page from the record; later runs keep the one getReward stored, so the player comes
// back to the pack just claimed.
void KTLevelupRewardLayer::refreshUI() {
    content_->removeAllChildrenWithCleanup(true);
    // Removing the children has let go of the old lists, so the pointers are cleared at once.
    // While they are null, scrollViewDidScroll leaves the missing list alone, as when the upper
    // list gets its offset before the lower one exists.
    upperList_ = lowerList_ = nullptr;
    const ReturnBaseData* record = ReturnBaseData::instance();
    if (firstRefresh) {
        // The lowest level the record offers wins. Packs are taken to stand at every fifth level:
        // level 5 is page 0 and level 20 is page 3. With nothing on offer the page stays 0.
        for (int level = 1; level <= kLevels; ++level) {
            if (!record->userNeedGetLevelupRewards(level)) continue;
            pageIndex = level / 5 - 1;
            break;
        }
        firstRefresh = false;
    }
    const engine::String* status = record->get_userLevelupRewardStatus();
    statusChars = status ? status->str() : std::string();

    const Frame f = frame();
    // The header is anchored at its top edge, so its height is subtracted to find its lower edge,
    // on which the upper list sits. init put that top edge 70 below the notice area, which makes
    // the upper list 76 high.
    const float headerLow = header_->getPositionY() - header_->getContentSize().height;
    upperList_ = MyScrollView::create(engine::Size(f.w, f.h - f.noticeH - header_->getPositionY() + 6), nullptr);
    upperList_->scrollAxis = MyScrollView::kAxisHorizontal;
    upperList_->layoutSign = -1;
    upperList_->delegate = this;
    upperList_->setIsSwallowTouch(false);
    upperList_->itemExtent = kUpperExtent;
    upperList_->itemTotal = packCount + 4;
    // Offsets run negative to the right. Page 3 gives -198 here and -480 in the lower list, so
    // both open on the same pack.
    upperList_->setContentOffset(engine::Vec2(-kUpperExtent * static_cast<float>(pageIndex), 0), false);
    upperList_->setPosition(0, headerLow + 3);
    content_->addChild(upperList_, 5);

    const float bottomTop = f.bottom.y + f.bottomH / 2;
    // The lower list takes what is left between header and bottom bar; the max keeps its height
    // from going negative on a low screen.
    lowerList_ = MyScrollView::create(engine::Size(f.w, std::max(0.f, headerLow - bottomTop)), nullptr);
    lowerList_->scrollAxis = MyScrollView::kAxisHorizontal;
    lowerList_->layoutSign = -1;
    lowerList_->delegate = this;
    lowerList_->setIsSwallowTouch(false);
    lowerList_->itemExtent = kLowerExtent;
    lowerList_->itemTotal = packCount + 2;
    lowerList_->setContentOffset(engine::Vec2(-kLowerExtent * static_cast<float>(pageIndex), 0), false);
    lowerList_->setPosition(0, bottomTop);
    content_->addChild(lowerList_, 5);

    for (int level = 1; level <= kLevels; ++level) {
        const Json::Value& reward = packOf(level);
        if (reward.isNull()) continue;
        addCellForUpperScrollView(level, reward);
        addCellForBottomScrollView(level, reward);
    }
}

engine::Sprite* KTLevelupRewardLayer::getUpperCell(int level) {
    // Locked and claimable packs share the closed picture; the difference between them shows on
    // the card below.
    const bool claimed = statusOfRewards(level) == kClaimed;
    KTLevelupRewardUpperCell* icon =
        KTLevelupRewardUpperCell::create(claimed ? "xslb_kaiqilibao.png" : "xslb_weikaiqilibao.png");
    const engine::Size s = icon->getContentSize();
    engine::Sprite* glow = engine::Sprite::createWithSpriteFrameName("xslb_libaoxiaguang.png");
    glow->setPosition(s.width / 2 - 5, 6);
    icon->addChild(glow, -1);
    engine::LabelBMFont* label = engine::LabelBMFont::create(TMFormat("Lv %d", level), kNumberFont);
    label->setPosition(s.width / 2, 0);
    label->setName("level");
    icon->addChild(label, 1);
    icon->setTag(level);
    return icon;
}

void KTLevelupRewardLayer::addCellForUpperScrollView(int level, const Json::Value&) {
    // Two empty places before the first pack and two more with the last: the middle of the
    // view can show either end.
    if (level == firstPackLevel_ || level == lastPackLevel_) {
        upperList_->addChild(engine::Node::create(), 0, -1);
        upperList_->addChild(engine::Node::create(), 0, -1);
    }
    engine::Sprite* icon = getUpperCell(level);
    const engine::Size s = icon->getContentSize();
    icon->setAnchorPoint(engine::Vec2(0, 0));
    // Without its scale the icon's centre falls at 28 + 66 * (level / 5 + 1): 160 for level 5, 226
    // for level 10. One page of offset, -66, therefore brings level 10 to where level 5 stood.
    icon->setPosition(28 - s.width / 2 + kUpperExtent * static_cast<float>(level / 5 + 1),
                      upperList_->getViewSize().height / 2 - s.height / 3);
    upperList_->addChild(icon, 1, level);
}

engine::Sprite* KTLevelupRewardLayer::getBottomCell(int level, const Json::Value& reward) {
    engine::Sprite* card = engine::Sprite::createWithSpriteFrameName("xslb_di.png");
    card->setTag(level);
    const engine::Size cs = card->getContentSize();
    const std::string title = TMStringFromFormat(KTStatic::shared()->getTipByID(51226), {std::to_string(level)});
    engine::LabelBMFont* heading = engine::LabelBMFont::create(title, kNumberFont);
    heading->setScale(1.3f);
    heading->setPosition(cs.width / 2, cs.height - 42);
    card->addChild(heading, 1);
    const std::vector<PackEntry> entries = entriesOf(reward);
    for (size_t i = 0; i < entries.size(); ++i) {
        const PackEntry& e = entries[i];
        // Rows are 79 apart, starting 100 below the card's top. The row comes from the entry's
        // index, so an entry without a face leaves a gap and the others keep their places.
        const float y = cs.height - 100 - 79 * static_cast<float>(i);
        PageOfCard* face = PageOfCard::create(e.kind, PageOfCard::kSmallCard, Json::Value(), true, e.id, false, 0,
                                              PageOfCard::kNoGroup, false, false, -1, 0);
        if (!face) continue;
        face->setPosition(2.3f / 6 * cs.width, y);
        card->addChild(face, 1);
        const engine::Size fs = face->getContentSize();
        engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("setSquadNameBg.png");
        plate->setScaleX(0.7f);
        plate->setPosition(face->getPositionX(), y - fs.height / 2);
        card->addChild(plate, 2);
        const std::string name = KTStatic::shared()->getCardJsonByString(e.kind, e.id, "name");
        engine::LabelTTF* label =
            BoFont::createStroke(name.c_str(), kFont, 12, engine::Color3B(255, 165, 0), 1, engine::Color3B::black());
        label->setScale(0.8f);
        label->setPosition(plate->getPosition());
        card->addChild(label, 3);
        engine::LabelBMFont* count = engine::LabelBMFont::create(TMFormat("x %d", e.count), kNumberFont);
        count->setScale(0.8f);
        count->setAnchorPoint(engine::Vec2(0, 0));
        count->setPosition(3.7f / 6 * cs.width, y - 10);
        card->addChild(count, 2);
    }
    const engine::Vec2 middle(cs.width / 2, cs.height / 2);
    // The mask lies at 4, over the contents at 1 to 3, and the lock, button or stamp at 5 lies
    // over it. A claimed card gets no mask, so its contents stay bright under the stamp.
    switch (statusOfRewards(level)) {
    case kLocked: {
        engine::Sprite* mask = engine::Sprite::createWithSpriteFrameName("xslb_zhezhao.png");
        mask->setPosition(middle);
        card->addChild(mask, 4);
        engine::Sprite* lock = engine::Sprite::create("squadLockIcon.png");
        lock->setPosition(middle);
        lock->setName("lock");
        card->addChild(lock, 5);
        break;
    }
    case kClaimable: {
        engine::Sprite* mask = engine::Sprite::createWithSpriteFrameName("xslb_zhezhao.png");
        mask->setPosition(middle);
        card->addChild(mask, 4);
        TMButton* claim = TMButton::buttonWithSpriteFrameName("xslb_dianjilingqu.png", 0, this,
                                                              engine::selector(&KTLevelupRewardLayer::getReward), 0.9f);
        claim->setTag(level);
        claim->setName("claim");
        // The button leaves the touch to the list as well, so a drag that begins on it can still
        // scroll.
        claim->setIsSwallowTouch(false);
        claim->setPosition(middle);
        claim->runAction(UIFactory::createHeartBeatAnimationAction());
        card->addChild(claim, 5);
        break;
    }
    default: {
        engine::Sprite* stamp = engine::Sprite::createWithSpriteFrameName("xslb_yilingqu.png");
        stamp->setPosition(cs.width / 2, cs.height / 3);
        stamp->setName("stamp");
        card->addChild(stamp, 5);
        break;
    }
    }
    return card;
}

void KTLevelupRewardLayer::addCellForBottomScrollView(int level, const Json::Value& reward) {
    if (level == firstPackLevel_ || level == lastPackLevel_) lowerList_->addChild(engine::Node::create(), 0, -1);
    engine::Sprite* card = getBottomCell(level, reward);
    const engine::Size cs = card->getContentSize();
    card->setAnchorPoint(engine::Vec2(0, 0));
    // The card's centre falls at 160 * (level / 5): 160 for level 5, 320 for level 10. This must
    // match kLowerExtent per page, as the offsets in refreshUI and scrollViewDidScroll count in
    // that step.
    card->setPosition(kLowerExtent * static_cast<float>(level / 5) - cs.width / 2,
                      lowerList_->getViewSize().height / 2 - cs.height / 2);
    lowerList_->addChild(card, 1, level);
}

// The lists have different numbers of empty places in front, so the first pack is page 2 above and
// page 1 below. Upper page 4 is the third pack and moves the lower list to (2 - 4) * 160 = -320;
// lower page 3 moves the upper one to (1 - 3) * 66 = -132, the same pack.
void KTLevelupRewardLayer::scrollViewDidScroll(MyScrollView* view) {
    if (view == upperList_ && lowerList_) {
        const int b = upperList_->currentPage;
        lowerList_->setContentOffsetInDuration(engine::Vec2(static_cast<float>(2 - b) * kLowerExtent, 0), 0.3f);
    } else if (view == lowerList_ && upperList_) {
        const int b = lowerList_->currentPage;
        upperList_->setContentOffsetInDuration(engine::Vec2(static_cast<float>(1 - b) * kUpperExtent, 0), 0.3f);
    }
}

void KTLevelupRewardLayer::getReward(engine::Object* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    const int level = button->getTag();
    // Stored before the reply arrives, since the rebuild in userGotLevelupRewards opens on this
    // page. Level 30 gives page 5.
    pageIndex = level / 5 - 1;
    KTServerProtocol::sendProtocol_getLevelupRewards(level);
}

void KTLevelupRewardLayer::userGotLevelupRewards(engine::Object*) {
    const ReturnGotLevelupRewardData* got = ReturnGotLevelupRewardData::shared();
    // The vector is handed to the display when it has entries and is not touched here afterwards;
    // an empty one is deleted here. Cards and gems carry no count in the reply, so two equal ones
    // make two entries of 1.
    auto* rewards = new std::vector<KTReward>();
    for (const Json::Value& item : got->gotItems)
        rewards->push_back({4, kt::json::intAt(item, "props_index"), kt::json::intAt(item, "props_count_added"), 0});
    for (const Json::Value& card : got->gotHeroCards)
        rewards->push_back({2, kt::json::intAt(card, "card_index"), 1, 0});
    for (const Json::Value& gem : got->gotGems) rewards->push_back({9, kt::json::intAt(gem, "gem_index"), 1, 0});
    // A claim that gave only silver or gold has nothing for the display to show.
    if (rewards->empty()) {
        delete rewards;
    } else if (KTRewardLayer* display = KTRewardLayer::createWithRewards(rewards)) {
        if (ScreenUI* hub = ScreenUI::existing()) hub->addGameLayerChild(display);
    }
    // Runs with or without a display: the record already holds the new status text, so the claimed
    // card changes its button for the stamp.
    refreshUI();
}
