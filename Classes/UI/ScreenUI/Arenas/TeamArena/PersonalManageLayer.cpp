/*
 * Draws two blocks of four squad heads, one for attack and one for defence, and sends the squad
 * that the player taps. The squads and the current choices come from ReturnBaseData. A tap changes
 * nothing locally: the picture follows when one of the observed messages reaches heroChangeUpdate,
 * which rebuilds both blocks. Block and column travel together in the button's tag, which makeCell
 * packs and squadBtnDown unpacks.
 */
#include "Classes/UI/ScreenUI/Arenas/TeamArena/PersonalManageLayer.h"

#include "Classes/UI/ScreenUI/Arenas/TeamArena/TeamArenaKit.h"
#include "Classes/UI/ScreenUI/Raids/RaidsKit.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kGrey(150, 150, 150);
// One table for both onEnter and onExit, so a message added here is registered and unregistered
// alike.
constexpr int kObserved[] = {kt::msg::kSquadChanged, kt::msg::kEquipmentChanged, kt::msg::kEquipmentDecomposed,
                             kt::msg::kCardsChanged, kt::msg::kArenaFormationsSet};
}  // namespace

// A card's place in a group is stored under a key made from the group number, so group 4 looks for
// "card_pos4" equal to 1. The result is the card's card_index, not its key in the list.
int PersonalManageLayer::leaderOf(int group) {
    const Json::Value& cards = kt::json::member(ReturnBaseData::instance()->readBaseDataJson(), "cardListJson");
    // getMemberNames may only be asked of an object or null, so a list of another type must stop
    // here.
    if (!cards.isObject()) return 0;
    const std::string key = "card_pos" + std::to_string(group);
    // The names come sorted as text, so "10" is visited before "9".
    for (const std::string& id : cards.getMemberNames()) {
        const Json::Value& card = kt::json::member(cards, id);
        if (kt::json::intAt(card, key.c_str()) == 1) return kt::json::intAt(card, "card_index");
    }
    return 0;
}

bool PersonalManageLayer::init() {
    if (!KTLayer::init()) return false;
    use("TP/Arena.plist");
    use("TP/SecondSquad.plist");
    _drawBg(BG_STYLE_2);
    _drawCloseBtn();
    const Frame f = frame();
    auto* banner = engine::Sprite::createWithSpriteFrameName("jjc_bishua.png");
    banner->setPosition(f.w / 2, f.notice.y - f.noticeH / 2 - banner->getContentSize().height / 2);
    addChild(banner, 5);
    auto* title = engine::Sprite::createWithSpriteFrameName("jjc_gerenguanli_bar.png");
    title->setPosition(banner->getContentSize().width / 2, banner->getContentSize().height / 2);
    banner->addChild(title);
    engine::LabelTTF* hint =
        BoFont::create(kt::raids::tip(50965).c_str(), kt::arena::kFont, 12, engine::Color3B(0, 0, 0));
    hint->setName("hint");
    hint->setPosition(f.w / 2, banner->getPositionY() - banner->getContentSize().height / 2 - 30);
    addChild(hint, 5);
    // Draws directly instead of through heroChangeUpdate, so opening the layer does not ask the
    // server for the members.
    updateCell();
    return true;
}

void PersonalManageLayer::onEnter() {
    KTLayer::onEnter();
    for (int id : kObserved)
        TMMessageManager::shared()->registerObserver(id, this, &PersonalManageLayer::heroChangeUpdate);
}

void PersonalManageLayer::onExit() {
    for (int id : kObserved)
        TMMessageManager::shared()->unregisterObserver(id, this, &PersonalManageLayer::heroChangeUpdate);
    KTLayer::onExit();
}

// Replaces the whole content, so tints, portraits and locks never mix old and new data. On the
// first call contentNode is still null and there is nothing to remove.
void PersonalManageLayer::updateCell() {
    if (contentNode) {
        contentNode->removeAllChildrenWithCleanup(true);
        contentNode->removeFromParentAndCleanup(true);
    }
    contentNode = engine::Node::create();
    contentNode->setName("content");
    addChild(contentNode, 3);
    contentNode->addChild(makeCell(0));
    contentNode->addChild(makeCell(1));
}

// Returns the block without a parent; updateCell has to add it. b is 0 for attack and 1 for
// defence.
engine::Node* PersonalManageLayer::makeCell(int b) {
    const Frame f = frame();
    auto* block =
        engine::Sprite::createWithSpriteFrameName(b == 0 ? "hz_dangqianhuanzhen.png" : "hz_kexuanhuanzhen.png");
    block->setName(b == 0 ? "attack" : "defence");
    const engine::Size s = block->getContentSize();
    // The defence block sits 1.05 block heights lower, so blocks 200 high are 210 apart and leave
    // a gap of 10.
    block->setPosition(f.w / 2, f.h - 170 - static_cast<float>(b) * 1.05f * s.height);
    auto* inner = engine::Sprite::createWithSpriteFrameName(b == 0 ? "hz_dangqianhuanzhenrenwudi.png"
                                                                   : "hz_kexuanhuanzhenrenwudi.png");
    inner->setPosition(s.width / 2, s.height * 0.3f);
    block->addChild(inner);
    auto* caption =
        engine::Sprite::createWithSpriteFrameName(b == 0 ? "jjc_gongjizhenrong.png" : "jjc_fangyuzhenrong.png");
    caption->setPosition(s.width * 0.3f, s.height * 0.8f);
    block->addChild(caption);
    ReturnBaseData* p = ReturnBaseData::instance();
    // This is a squad group, not a column, so it has to be compared with groupOfColumn(i): group 4
    // lights up column 2.
    const int chosen = b == 0 ? p->arenaAttackSquad : p->arenaDefenceSquad;
    const float w = engine::Sprite::sizeOfFrame("head_bg_normal.png").width;
    for (int i = 0; i < 4; ++i) {
        const int g = groupOfColumn(i);
        const engine::Color3B tint = g == chosen ? kWhite : kGrey;
        auto* head = engine::Sprite::create("head_bg_normal.png");
        head->setName("head");
        head->setTag(i);
        head->setScale(0.85f);
        // For a head 100 wide the centres fall at 76.5, 195.5, 314.5 and 433.5. Scaled to 85 wide,
        // the heads stand 34 apart, with the same 34 to the left of the first.
        const float x = 0.765f * w + 1.19f * w * static_cast<float>(i);
        head->setPosition(x, s.height * 0.45f);
        block->addChild(head, 1);
        const engine::Size hs = head->getContentSize();
        auto* plate = engine::Sprite::create("squadCellBg02.png");
        plate->setScale(0.85f);
        plate->setPosition(x, s.height * 0.45f - hs.height * 0.55f);
        block->addChild(plate, 1);
        // The number counts columns from 1, not groups: column 2 holds group 4 and shows
        // jjc_zhenrong_3.png.
        auto* number = engine::Sprite::createWithSpriteFrameName(TMFormat("jjc_zhenrong_%d.png", i + 1));
        number->setName("number");
        number->setColor(tint);
        number->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
        plate->addChild(number);
        const int leader = leaderOf(g);
        TMButton* button = nullptr;
        // The button is a child of the block and does not inherit the head's scale, so the 0.85 is
        // applied to its size here.
        const engine::Size bs(hs.width * 0.85f, hs.height * 0.85f);
        if (leader != 0) {
            // The portrait is named by the hero's pid; where that gives 0, the leader's own number
            // is used, so leader 1203 would load 1203_small.png.
            int pid = kt::json::textToInt(kt::json::member(KTStatic::shared()->getHeroJson(leader), "pid"));
            if (pid == 0) pid = leader;
            auto* face = engine::Sprite::createWithSpriteFrameName(TMFormat("%d_small.png", pid));
            face->setName("portrait");
            face->setScale(0.6f);
            face->setColor(tint);
            face->setPosition(hs.width / 2, hs.height / 2);
            head->addChild(face);
            button = TMButton::buttonWithSize(bs, getTouchPriority(), this,
                                              engine::selector(&PersonalManageLayer::squadBtnDown), 0.9f);
        } else {
            // A squad without a leader can't be chosen: its button only shows a notice and sends
            // nothing.
            auto* lock = engine::Sprite::create("dasuo.png");
            lock->setName("lock");
            lock->setScale(0.8f);
            lock->setPosition(hs.width / 2, hs.height / 2);
            head->addChild(lock);
            button = TMButton::buttonWithSize(bs, getTouchPriority(), this,
                                              engine::selector(&PersonalManageLayer::squadBtnDownNoHero), 0.9f);
        }
        button->setName("squad");
        // Leaves the column in the last digit, which works while there are fewer than ten columns.
        button->setTag(b * 10 + i);
        button->setPosition(x, s.height * 0.45f);
        block->addChild(button, 2);
    }
    return block;
}

// Undoes the packing: tag 12 is block 1, column 2, so the defence formation is sent with group 4.
void PersonalManageLayer::squadBtnDown(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    const int t = node->getTag();
    KTServerProtocol::sendProtocol_ys(t / 10, groupOfColumn(t % 10));
}

void PersonalManageLayer::squadBtnDownNoHero(engine::Object*) { kt::raids::toastTip(50966); }

// Redraws from the data at hand, then asks for the team's members again. The message for a read
// member list is not in kObserved, so it can't start this round anew.
void PersonalManageLayer::heroChangeUpdate(engine::Object*) {
    updateCell();
    kt::arena::askOwnMembers();
}
