#include "Classes/UI/ScreenUI/Events/ChristmasRewardView.h"

#include "Classes/UI/ScreenUI/Events/ReturnChristmasData.h"
#include "Classes/UI/ScreenUI/Events/ScreenGunKingTenShotResult.h"
#include "Classes/UI/ScreenUI/ScreenUI.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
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
constexpr int kSilver = 49108;
constexpr int kGold = 49113;

const Json::Value& tiers() { return KTStatic::shared()->getConfigJson("holiday"); }
int thresholdOf(int tier) { return toInt(element(element(tiers(), tier), 0)); }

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
    auto* title = engine::Sprite::createWithSpriteFrameName("jiangchijiang.png");
    title->setPosition(starBar->getPositionX(), starBar->getPositionY() - 1);
    addChild(title, 2);

    // The prize pool, group 0 on top.
    pool = engine::Node::create();
    pool->setName("pool");
    addChild(pool, 1);
    const Json::Value& groups = KTStatic::shared()->table(KTTable::Holiday);
    const float rowH = engine::Sprite::sizeOfName("common_bg_cell01.png").height;
    const float listTop = starBar->getPositionY() - starBar->getContentSize().height / 2;
    for (int i = 0; i < kt::json::size(groups); ++i) {
        engine::Node* row = makeCell(i);
        row->setPosition(12, listTop - static_cast<float>(i + 1) * rowH);
        pool->addChild(row);
    }
    updataUpUi();
    _drawCloseBtn();
    closeBtn->setName("back");
    return true;
}

engine::Node* ChristmasRewardView::makeCell(int group) {
    const Json::Value& entry = element(KTStatic::shared()->table(KTTable::Holiday), group);
    auto* row = engine::Sprite::createWithSpriteFrameName("common_bg_cell01.png");
    row->setAnchorPoint(engine::Vec2(0, 0));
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
    const float t = (rs.width - 15) * 0.25f;
    for (int k = 0; k < kt::json::size(prizes); ++k) {
        const Json::Value& prize = element(prizes, k);
        const int id = kt::json::textToInt(element(prize, 0));
        const int count = toInt(element(prize, 2));
        auto* cell = engine::Sprite::createWithSpriteFrameName("squadHeadBg_1.png");
        cell->setName("prize" + std::to_string(k));
        cell->setScale(0.6f);
        cell->setPosition(15 + 35 + static_cast<float>(k) * t, 10 + (rs.height - 10) / 2 - 3);
        row->addChild(cell, 1);
        const engine::Size cs = cell->getContentSize();
        auto* icon = engine::Sprite::createWithSpriteFrameName(
            TMFormat("%d_small.png", ScreenGunKingTenShotResult::pictureOf(id)));
        icon->setPosition(cs.width / 2, cs.height / 2);
        cell->addChild(icon, 1);
        if (id == kSilver || id == kGold) {
            auto* label = engine::LabelBMFont::create(TMFormat("x%d", count), "buld_huangsezi.fnt");
            label->setName("count");
            label->setPosition(cs.width / 2, cs.height / 2 - 35);
            cell->addChild(label, 2);
            continue;
        }
        if (count > 1) {
            auto* badge = BoFont::createStroke(std::to_string(count).c_str(), kFont, 10, engine::Color3B(255, 255, 255),
                                               1, engine::Color3B(0, 0, 0));
            badge->setName("count");
            badge->setPosition(cs.width, cs.height);
            cell->addChild(badge, 2);
        }
        TMButton* touch = TMButton::buttonWithSize(engine::Size(0.6f * cs.width, 0.6f * cs.height), getTouchPriority(),
                                                   this, engine::selector(&ChristmasRewardView::showItemDetail), 0.9f);
        touch->setName("touch" + std::to_string(k));
        touch->setTag(id);
        touch->setPosition(cell->getPosition());
        row->addChild(touch, 3);
    }
    return row;
}

void ChristmasRewardView::onEnter() {
    KTLayer::onEnter();
    TMMessageManager::shared()->registerObserver(kt::msg::kHolidayLotteryTierClaimed, this,
                                                 &ChristmasRewardView::updataUpUi);
}

void ChristmasRewardView::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kHolidayLotteryTierClaimed, this,
                                                   &ChristmasRewardView::updataUpUi);
    KTLayer::onExit();
}

void ChristmasRewardView::updataUpUi(engine::Object*) {
    if (header) header->removeFromParentAndCleanup(true);
    header = engine::Node::create();
    header->setName("tiers");
    addChild(header, 1);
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

bool ChristmasRewardPopupLayer::init() {
    if (!KTLayer::init()) return false;
    tier = 0;
    return true;
}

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
    int l = 0;
    for (const auto& [kind, id, count] : cellsOf(element(element(tiers(), tier), 1))) {
        auto* cell = engine::Sprite::create("squadRectLock_0.png");
        cell->setName("cell" + std::to_string(l));
        cell->setPosition(30 + static_cast<float>(l) * fs.width + fs.width / 2, 0.45f * ps.height);
        panel->addChild(cell, 1);
        std::string picture;
        if (kind == 4) {
            picture = kt::json::stringAt(KTStatic::shared()->getGemJson(id), "imgpath") + "_small.png";
        } else {
            picture = TMFormat("%d_small.png", kind >= 2 ? ScreenGunKingTenShotResult::pictureOf(id) : id);
        }
        auto* icon = engine::Sprite::createWithSpriteFrameName(picture);
        icon->setPosition(fs.width / 2, fs.height / 2);
        icon->setScale(kind == 2 ? 0.65f : 0.8f);
        cell->addChild(icon, 1);
        auto* label = engine::LabelBMFont::create(labelOf(kind, count), "buld_huangsezi.fnt");
        label->setName("count");
        label->setScale(0.8f);
        label->setPosition(fs.width / 2, 8 - label->getContentSize().height / 2);
        cell->addChild(label, 2);
        cells.push_back(cell);
        ++l;
    }
}

void ChristmasRewardPopupLayer::onClickBg(engine::Object*) {
    const engine::RefPtr<ChristmasRewardPopupLayer> self(this);
    if (ScreenUI* hub = ScreenUI::existing()) {
        hub->removeGameLayerChild(this);
    } else {
        removeFromParentAndCleanup(true);
    }
}
