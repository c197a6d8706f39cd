/*
 * Builds the final ranking screen from the shared ReturnCoalitionBossData and takes it down when
 * the ranking period ends. init copies the killed flag, derives the row count from it and the
 * ranking, then has makeCell build one cell per row, so both fields must be set before the first
 * cell. A one-second timer checks the countdown against server time; once the end has passed it
 * stops itself and leaves the removal to closeOnEnd. The rules button opens a separate popup
 * filled from the static tips.
 */
#include "Classes/UI/ScreenUI/Campaigns/CoalitionBoss/KTCoalitionBossRankLayer.h"

#include "Classes/UI/ScreenUI/Campaigns/CoalitionBoss/ReturnCoalitionBossData.h"
#include "Classes/UI/ScreenUI/Campaigns/KTBossParts.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/LabelTTF.h"
#include "framework/TMButton.h"
#include "framework/TMUtils.h"

using kt::json::element;
using kt::json::stringAt;

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kBlack(0, 0, 0);

ReturnCoalitionBossData* model() { return ReturnCoalitionBossData::shared(); }

// Anchored at the middle of its left edge, so that pieces can be chained by adding the previous
// one's width to its x. Unlike frameAt, it leaves adding the label to a parent to the caller.
engine::LabelTTF* text(const std::string& s) {
    engine::LabelTTF* l = BoFont::create(s.c_str(), kFont, 12, kBlack);
    l->setAnchorPoint(engine::Vec2(0, 0.5f));
    return l;
}

engine::Sprite* frameAt(engine::Node* row, const char* name, engine::Vec2 at) {
    engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(name);
    s->setAnchorPoint(engine::Vec2(0, 0.5f));
    s->setPosition(at);
    row->addChild(s);
    return s;
}

}  // namespace

KTCoalitionBossRankLayer* KTCoalitionBossRankLayer::create() {
    auto* layer = new KTCoalitionBossRankLayer();
    // A layer whose init fails has not been autoreleased yet, so it is deleted directly and the
    // caller gets null.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool KTCoalitionBossRankLayer::init() {
    if (!KTLayer::init()) return false;
    use("TP/XinShouLiBao.plist");
    use("TP/BOSS.plist");
    use("TP/CoalitionBossRank.plist");
    killed = model()->bossKilled;
    // The ranking ends with one extra entry for the last hit, so its size already leaves room for
    // the participation row; a kill adds one more row. With 5 coalitions the size is 6, which
    // gives 6 rows without a kill and 7 with one.
    rowCount = kt::json::size(model()->finalRanking) + (killed ? 1 : 0);
    const Frame f = frame();
    const float W = f.w, H = f.h;

    engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("xslb_bg.png");
    bg->setAnchorPoint(engine::Vec2(0.5f, 0));
    bg->setPosition(W / 2, 0);
    addChild(bg);
    _drawCloseBtn();
    closeBtn->setPosition(W - closeBtn->getContentSize().width / 2, H - 45);
    engine::Sprite* banner = engine::Sprite::createWithSpriteFrameName("boss_shangdi.png");
    banner->setAnchorPoint(engine::Vec2(0, 0));
    banner->setPosition(0, H - banner->getContentSize().height);
    addChild(banner);
    engine::Sprite* title =
        engine::Sprite::createWithSpriteFrameName(killed ? "jishachenggong.png" : "jishashibai.png");
    title->setName("title");
    title->setAnchorPoint(engine::Vec2(0.5f, 1));
    title->setPosition(W / 2, H - 40);
    addChild(title);
    countdownLabel = KTBossParts::countdown(this, 51327, W / 2 + 5, H, 20);

    rulesButton = TMButton::buttonWithSpriteName("fight_exchangeMark.png", getTouchPriority(), this,
                                                 engine::selector(&KTCoalitionBossRankLayer::huodongClicked), 0.9f);
    rulesButton->setName("rules");
    const engine::Size bs = banner->getContentSize();
    rulesButton->setPosition(bs.width * 0.12f, bs.height * 0.68f);
    banner->addChild(rulesButton);

    const engine::Size content(W, H - f.bottomH - bs.height + 15);
    list = MyScrollView::create(content, nullptr);
    list->setName("list");
    list->setPosition(0, f.bottom.y + f.bottomH / 2);
    list->setContentOffset(engine::Vec2(0, 0), false);
    list->scrollAxis = MyScrollView::kAxisVertical;
    list->layoutSign = 1;
    list->dragOutside = true;
    list->noSnap = true;
    // The count and the extent repeat what the loop below lays out by, so they must change
    // together with it.
    list->itemTotal = rowCount;
    list->itemExtent = kRowHeight;
    list->delegate = this;
    for (int i = 0; i < rowCount; ++i) {
        engine::Node* cell = makeCell(i);
        cell->setAnchorPoint(engine::Vec2(0, 0.5f));
        // Rows run down from the top of the content. With a content height of 400, row 0 sits at y
        // 333 and row 1 at 266.
        cell->setPosition(content.width * 0.01f, content.height - kRowHeight - static_cast<float>(i) * kRowHeight);
        list->addChild(cell);
    }
    addChild(list);

    schedule(engine::selector(&KTCoalitionBossRankLayer::updateCountDown), 1.f);
    // Called at once so that the label does not wait a second for its first value. It must follow
    // the schedule call: when the end has already passed, it removes that timer again.
    updateCountDown(0);
    return true;
}

// closeOnEnd may still be pending when the screen is left in another way, so both timers are
// removed.
void KTCoalitionBossRankLayer::onExit() {
    unschedule(engine::selector(&KTCoalitionBossRankLayer::updateCountDown));
    unschedule(engine::selector(&KTCoalitionBossRankLayer::closeOnEnd));
    KTLayer::onExit();
}

void KTCoalitionBossRankLayer::updateCountDown(float) {
    const int64_t end = model()->rankingEndTime;
    const int64_t left = end - ReturnBaseData::instance()->getCurrentServerTime();
    // Zero still counts as running, so the screen closes at the first tick after the end second.
    // The clamp keeps a very distant end from wrapping in the conversion to unsigned.
    if (left >= 0) {
        countdownLabel->setString(
            TMStringFromSecondsClockStyle(static_cast<unsigned>(std::min<int64_t>(left, UINT32_MAX))));
        return;
    }
    countdownLabel->setString("00:00");
    unschedule(engine::selector(&KTCoalitionBossRankLayer::updateCountDown));
    // Built after the end, the screen is not pushed yet: it goes on the next frame.
    scheduleOnce(engine::selector(&KTCoalitionBossRankLayer::closeOnEnd), 0);
}

void KTCoalitionBossRankLayer::closeOnEnd(float) {
    // The removal may drop the last reference to this layer while its own method is running; this
    // one keeps it alive until the return.
    const engine::RefPtr<KTCoalitionBossRankLayer> self(this);
    if (ScreenUI* hub = ScreenUI::existing()) {
        hub->removeScreenUIChild(this);
    } else if (getParent()) {
        removeFromParentAndCleanup(true);
    }
}

// Picks one of three row kinds by index, relying on killed and rowCount still matching the model's
// ranking. With 5 coalitions n is 5: rows 0 to 4 are coalitions, row 5 is the participation reward
// and row 6, present after a kill, is the last hit.
engine::Node* KTCoalitionBossRankLayer::makeCell(int i) {
    const Json::Value& ranking = model()->finalRanking;
    const Json::Value& rewards = model()->rewardTexts;
    const int n = kt::json::size(ranking) - 1;  // the ranked coalitions; the last hit follows
    const bool lastHitRow = killed && i == rowCount - 1;
    const bool participationRow = i == n;
    engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName(killed ? "hongsedi.png" : "lvsedi.png");
    bg->setName("background");
    bg->setAnchorPoint(engine::Vec2(0, 0));
    engine::Node* row = engine::Node::create();
    row->setName("cell" + std::to_string(i));
    row->setContentSize(bg->getContentSize());
    row->addChild(bg);
    const float h = bg->getContentSize().height;

    std::string badge;
    if (lastHitRow) {
        badge = "zuihouyiji.png";
    } else if (participationRow) {
        // Tested before the top three: with a single ranked coalition this is row 1, which would
        // otherwise get the badge of the second place.
        badge = "canyujiang.png";
    } else if (i < 3) {
        badge = TMFormat("%dming.png", i + 1);
    }
    float px = 10;
    if (!badge.empty()) {
        engine::Sprite* b = frameAt(row, badge.c_str(), engine::Vec2(10, h * 0.86f));
        b->setName("badge");
        px = b->getPositionX();
    }
    const engine::Vec2 p(px, h * 0.58f);

    const auto coalition = [&](const Json::Value& e, bool withDamage) {
        engine::Sprite* tag = frameAt(row, "qulianjunming.png", p);
        // Names from other players are plain labels.
        engine::LabelTTF* server = BoFont::create(stringAt(e, "sever_name").c_str(), kFont, 12, kBlack);
        server->setName("server");
        server->setPosition(tag->getPositionX() + 18, tag->getPositionY());
        row->addChild(server);
        engine::LabelTTF* name = text(stringAt(e, "union_name"));
        name->setName("coalition");
        name->setPosition(tag->getPositionX() + tag->getContentSize().width, p.y);
        row->addChild(name);
        if (!withDamage) return;
        engine::Sprite* dmg = frameAt(row, "shanghaizhi.png", engine::Vec2(row->getContentSize().width / 2 - 10, p.y));
        engine::LabelTTF* value = text(TMFormat("%d", kt::json::intAt(e, "hurt_value")));
        value->setName("damage");
        value->setPosition(dmg->getPositionX() + dmg->getContentSize().width, p.y);
        row->addChild(value);
    };
    // Index into the reward texts: 0 to 2 for the first three ranks, 3 for participation, 4 for
    // the last hit. From the fourth rank on it stays -1, and the row shows the gift icon with an
    // empty text.
    int reward = -1;
    if (lastHitRow) {
        // The last hit's entry is at index n of the ranking, one less than the index of this row.
        coalition(element(ranking, n), false);
        reward = 4;
    } else if (participationRow) {
        frameAt(row, "suoyousanyu.png", p);
        reward = 3;
    } else {
        coalition(element(ranking, i), true);
        if (i < 3) reward = i;
    }
    engine::Sprite* gift = frameAt(row, "jiangliziyuan.png", engine::Vec2(p.x, h * 0.3f));
    engine::LabelTTF* rewardText = text(reward >= 0 ? kt::json::toString(element(rewards, reward)) : "");
    rewardText->setName("reward");
    rewardText->setPosition(gift->getPositionX() + gift->getContentSize().width, gift->getPositionY());
    row->addChild(rewardText);
    return row;
}

void KTCoalitionBossRankLayer::huodongClicked(engine::Object*) {
    if (ScreenUI* hub = ScreenUI::existing()) hub->addGameLayerChild(KTCoalitionBossReadMe::create());
}

// ---- the rules popup ---------------------------------------------------------------------------

KTCoalitionBossReadMe* KTCoalitionBossReadMe::create() {
    auto* popup = new KTCoalitionBossReadMe();
    popup->init();
    popup->autorelease();
    return popup;
}

bool KTCoalitionBossReadMe::init() {
    if (!KTPopup::init(0)) return false;
    const engine::Size win = GameLayer::instance()->winSize;
    engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("bg_yellow.png");
    bg->setPosition(win.width / 2, win.height / 2);
    addChild(bg);
    // The heading and the rules go into the base popup's panel when there is one, otherwise into
    // the background sprite, and are laid out by that node's size.
    engine::Node* host = panel ? static_cast<engine::Node*>(panel) : bg;
    const engine::Size ps = host->getContentSize();
    engine::Sprite* heading = engine::Sprite::create("rzwhd_huodongshuoming2.png");
    heading->setPosition(ps.width / 2, ps.height * 0.95f);
    host->addChild(heading);
    const int tips[] = {50690, 50691, 50692, 50693};
    for (int k = 0; k < 4; ++k) {
        engine::LabelTTF* block =
            engine::LabelTTF::create(KTStatic::shared()->getTipByID(tips[k]), kFont, 12,
                                     engine::Size(ps.width * 0.7f, 0), engine::TextHAlignment::Left);
        block->setName("rule" + std::to_string(k));
        block->setAnchorPoint(engine::Vec2(0, 0));
        block->setColor(engine::Color3B(47, 17, 3));
        // Placed by the lower left corner, 50 apart: y is 250, 200, 150 and 100 for the four tips.
        block->setPosition(50, 250.f - 50.f * static_cast<float>(k));
        host->addChild(block);
    }
    return true;
}

void KTCoalitionBossReadMe::onClickBg() { onClose(); }
