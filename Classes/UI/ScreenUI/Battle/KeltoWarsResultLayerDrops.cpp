// The victory drop: three boxes, the real drop behind the one picked and two others beside
// it, the return and replay buttons coming in, and the coin or fragment shower.
#include "Classes/UI/ScreenUI/Battle/KeltoWarsResultLayer.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMPhysics.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

namespace {

// Kind given to createCard for the generic faces. The argument after it picks the face: 1 for a
// coin drop (kind 5), 2 for a fragment drop (kind 8).
constexpr int kCoinCard = 1000;
// Pieces in one shower. Every piece gets its own physics body, so raising these counts costs
// physics work as well as drawing.
constexpr int kCoins = 40;
constexpr int kFragments = 15;
// An item face when the drop-item table has no id to offer.
constexpr int kDefaultItemId = 1;

engine::Size winSize() { return GameLayer::instance()->winSize; }
// Looked up again on each call, so it follows battleJson. Don't hold the reference across a change
// of battleJson such as the one in replayButtDown.
const Json::Value& drop() { return kt::json::member(ReturnWarsProcessData::shared()->battleJson, "drop"); }

engine::Node* itemFace(int id) { return UIFactory::createCard(4, id, 1, 0, true, false); }

}  // namespace

// Picks a random id from one row of the drop table, and mode 0 has a table of its own. The faces
// made from it are only decoys beside the real drop; nothing is credited for them.
int KeltoWarsResultLayer::randomItemIndex(int row) const {
    const Json::Value& table = KTStatic::shared()->getGameBaseJson(battleMode_ == 0 ? "dropItemTask" : "dropItem");
    const Json::Value& ids = kt::json::element(table, row);
    const int n = kt::json::size(ids);
    if (n <= 0) return kDefaultItemId;
    return kt::json::toInt(ids[static_cast<Json::ArrayIndex>(engine::Random::below(static_cast<uint32_t>(n)))]);
}

// Credits the drop first and only then lays out the boxes, so the box the player picks decides
// where the real face appears, not what is won. The faces wait at zero width until
// checkCollideByDropBox opens the real one.
void KeltoWarsResultLayer::dropBox() {
    // Kept in a field because turnOutNextButt reads it later to choose the shower. It stays 0,
    // meaning no shower, on panels that never run this method.
    dropKind = kt::json::intAt(drop(), "type");
    const Json::Value& first = kt::json::element(kt::json::member(drop(), "items"), 0);
    const int mode = battleMode_;
    // In these two modes a card or item drop is shown but not added to the player here. The
    // fragment kinds 4 and 8 are added in every mode.
    const bool featureCredited = mode == 300 || mode == 400;
    ReturnBaseData* player = ReturnBaseData::instance();
    engine::Node* face = nullptr;
    switch (dropKind) {
    case 1:
        if (!featureCredited)
            player->addCardData(2, kt::json::intAt(first, "index"), kt::json::intAt(first, "id"), 1,
                                kt::json::intAt(first, "style"));
        face = UIFactory::createCard(2, kt::json::intAt(first, "index"), 1, 0, true, false);
        break;
    case 2:
        if (!featureCredited)
            player->appendItemData(kt::json::intAt(first, "id"), kt::json::intAt(first, "index"),
                                   kt::json::intAt(first, "num"), kt::json::member(first, "slots"));
        face = itemFace(kt::json::intAt(first, "index"));
        break;
    case 4:
        player->addCardData(3, kt::json::intAt(first, "index"), kt::json::intAt(first, "split_id"),
                            kt::json::intAt(first, "num"), 0);
        // createCard takes the count before the fragment id, the reverse of the addCardData call
        // above.
        face = UIFactory::createCard(3, kt::json::intAt(first, "index"), kt::json::intAt(first, "num"),
                                     kt::json::intAt(first, "split_id"), true, false);
        break;
    // Only a face is made for coins; no amount is added to the player here.
    case 5: face = UIFactory::createCard(kCoinCard, 1, 0, 0, true, false); break;
    // A list of fragments of one pet, where the position in the list is the fragment's number.
    // Counts of 2, 0, 1 add two of fragment 0 and one of fragment 2, and the zero is skipped.
    case 8: {
        const Json::Value& items = kt::json::member(drop(), "items");
        const int pet = kt::json::intAt(drop(), "petIndex");
        for (int k = 0; k < kt::json::size(items); ++k) {
            const int num = kt::json::intAt(items[k], "num");
            if (num > 0) player->addCardData(3, pet, k, num, 0);
        }
        face = UIFactory::createCard(kCoinCard, 2, 0, 0, true, false);
        break;
    }
    default: break;
    }
    // Nothing to take, or a kind without a face: the buttons come in and no box is laid out.
    if (dropKind == 0 || !face) {
        // Marks the reward as drawn although nothing was picked; otherwise robAgainButtDown would
        // keep asking the player to draw it.
        rewardDrawn = true;
        turnOutNextButt();
        return;
    }
    const engine::Size win = winSize();
    // The boxes hang under the caption. When the caption is not on screen, a line at 40% of the
    // screen height stands in for it.
    const float captionY = captionLabel && captionLabel->getParent() ? captionLabel->getPositionY() : 0.4f * win.height;
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* box = engine::Sprite::createWithName("squadHeadBg_1.png");
        const engine::Size bs = box->getContentSize();
        engine::Sprite* lock = engine::Sprite::createWithName("squadUnlockRect.png");
        lock->setPosition(bs.width / 2, bs.height / 2);
        box->addChild(lock);
        engine::Sprite* mark = engine::Sprite::createWithName("squadQueMark.png");
        mark->setPosition(bs.width / 2, bs.height / 2);
        box->addChild(mark);
        // The middle box sits on the screen's centre with the others 1.1 box widths away. With
        // boxes 100 wide on a screen 480 wide, the centres are at 130, 240 and 350.
        box->setPosition(win.width * 0.5f - 1.1f * bs.width + i * 1.1f * bs.width, captionY - 0.7f * bs.height);
        // Tags 0 to 2 are how checkCollideByDropBox finds the boxes again. They must stay apart
        // from the face tags, 100 to 102, on the same panel.
        box->setTag(i);
        resultPanel->addChild(box, 3);
        // The delays before and after the pulse add up to 1.2 seconds for every box, so each loop
        // lasts 1.55 seconds. The boxes therefore pulse one after another and stay in step however
        // long the player waits.
        box->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::DelayTime::create(0.6f * i), engine::ScaleTo::create(0.2f, 1.2f),
             engine::ScaleTo::create(0.15f, 1.0f), engine::DelayTime::create(0.6f * (2 - i))})));
    }
    face->setTag(kRealFaceTag);
    // Zero width hides the face while leaving it ready for the flip, which only has to scale it
    // back to 1.
    face->setScaleX(0);
    resultPanel->addChild(face, 4);
    engine::Node* others[2] = {nullptr, nullptr};
    // Mode 8 shows the fragment face behind both other boxes, whatever the real drop is.
    if (battleMode_ == 8) {
        others[0] = UIFactory::createCard(kCoinCard, 2, 0, 0, true, false);
        others[1] = UIFactory::createCard(kCoinCard, 2, 0, 0, true, false);
    } else if (dropKind == 5 || dropKind == 8 || mode <= 2 || mode == 5 || mode == 6 || mode == 300 || mode == 400) {
        others[0] = itemFace(randomItemIndex(0));
        others[1] = itemFace(randomItemIndex(1));
    } else {
        // 1 plus a draw of 0 or 1 gives either the coin face or the fragment face, so the decoys
        // include something generic beside a card or item drop.
        others[0] = UIFactory::createCard(kCoinCard, 1 + static_cast<int>(engine::Random::below(2)), 0, 0, true, false);
        others[1] = itemFace(randomItemIndex(1));
    }
    for (int n = 0; n < 2; ++n) {
        if (!others[n]) continue;
        // The two decoys get tags 101 and 102, following the real face's 100.
        others[n]->setTag(kOtherFaceTag + n);
        others[n]->setScaleX(0);
        resultPanel->addChild(others[n], 4);
    }
}

// The two flags allow one pick per battle, and a visible comparison blocks picking because it
// covers the boxes. The touch is claimed whether or not it hit a box.
bool KeltoWarsResultLayer::ccTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    lastTouch = touch->getLocation();
    if (!rewardDrawn && cardPicked == 0 && !(contrastLayer && contrastLayer->isVisible())) checkCollideByDropBox();
    return true;
}

// Finds the box under lastTouch and starts the reveal. Before dropBox has run there are no boxes
// with these tags, so a touch does nothing.
void KeltoWarsResultLayer::checkCollideByDropBox() {
    for (int i = 0; i < 3; ++i) {
        engine::Node* box = resultPanel ? resultPanel->getChildByTag(i) : nullptr;
        if (!box) continue;
        const engine::Vec2 at = box->getParent()->convertToWorldSpace(box->getPosition());
        // The content size ignores the pulse's scaling, so the touch area stays the same while a
        // box grows and shrinks.
        const engine::Size size = box->getContentSize();
        const bool inside = lastTouch.x >= at.x - size.width / 2 && lastTouch.x <= at.x + size.width / 2 &&
                            lastTouch.y >= at.y - size.height / 2 && lastTouch.y <= at.y + size.height / 2;
        if (!inside) continue;
        // The endless pulse must stop on all three boxes first. On the picked one it would
        // otherwise fight the flip over the scale, and the others could freeze at an odd size.
        for (int j = 0; j < 3; ++j) {
            if (engine::Node* b = resultPanel->getChildByTag(j)) {
                b->stopAllActions();
                b->setScale(1);
            }
        }
        // Set before the animation starts, so a second touch during the flip cannot pick another
        // box.
        cardPicked = 1;
        rewardDrawn = true;
        pickedIndex = i;
        box->runAction(engine::ScaleTo::create(0.3f, 0, 1));
        if (engine::Node* face = resultPanel->getChildByTag(kRealFaceTag)) {
            face->setPosition(box->getPosition());
            // The face waits 0.3 seconds while the box folds to zero width, then opens in its
            // place for another 0.3. openOtherCard therefore runs about 0.6 seconds after the
            // touch.
            face->runAction(engine::Sequence::create(
                {engine::DelayTime::create(0.3f), engine::ScaleTo::create(0.3f, 1, 1),
                 engine::CallFunc::create(this, engine::selector(&KeltoWarsResultLayer::openOtherCard))}));
        }
        turnOutNextButt();
        return;
    }
}

// Brings in the return and replay buttons and, for a won coin or fragment drop, starts the shower.
// Several paths call it, and the flag makes every call after the first do nothing.
void KeltoWarsResultLayer::turnOutNextButt() {
    if (buttonsShown) return;
    buttonsShown = true;
    const engine::Size win = winSize();
    if (returnItem) {
        // The 0.8 second delay lets the 0.6 second flip finish first. The button stops half its
        // width from the left edge, so it ends flush with the screen; the replay button mirrors
        // this on the right.
        returnItem->runAction(
            engine::Sequence::create({engine::DelayTime::create(0.8f), engine::Show::create(),
                                      engine::MoveTo::create(0.2f, engine::Vec2(returnItem->getContentSize().width / 2,
                                                                                returnItem->getPositionY()))}));
    }
    if (replayItem) {
        replayItem->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.8f), engine::Show::create(),
             engine::MoveTo::create(
                 0.2f, engine::Vec2(win.width - replayItem->getContentSize().width / 2, replayItem->getPositionY()))}));
    }
    ReturnWarsProcessData* s = ReturnWarsProcessData::shared();
    // A replay shows no shower, nor does a lost fight or a drop of another kind.
    if ((dropKind != 5 && dropKind != 8) || !s->isLastFightWin() || s->isReplay) return;
    TMPhysics* physics = TMPhysics::shared();
    physics->setGravity(engine::Vec2(0, -40));
    TMMessageManager::shared()->postMessage(kt::msg::kGroundAway);
    groundAway = true;
    // The floor lies level at y 0 and is bound before the scheduled shower starts, so the pieces
    // have something to land on.
    physics->bindStaticBodyOfEdge(engine::Vec2(-250, 0), engine::Vec2(0, 0), engine::Vec2(800, 0));
    TMSound::shared()->playEffect("sound/otherSound/os_20.mp3", false);
    engine::Sprite* banner = engine::Sprite::createWithName("zd_chenggonglueduo.png");
    banner->setName("dropBanner");
    banner->setAnchorPoint(engine::Vec2(0.5f, 1));
    const engine::Size bs = banner->getContentSize();
    std::string text;
    if (dropKind == 5) {
        engine::Sprite* icon = engine::Sprite::createWithName("zd_chenggonglueduo_icon1.png");
        icon->setPosition(70, 42);
        banner->addChild(icon);
        text = TMFormat("%i", kt::json::intAt(kt::json::element(kt::json::member(drop(), "items"), 0), "num"));
        scheduleOnce(engine::selector(&KeltoWarsResultLayer::_dropCoin), 0.1f);
    } else {
        engine::Sprite* icon = engine::Sprite::createWithName("zd_chenggonglueduo_icon2.png");
        icon->setPosition(70, 46);
        banner->addChild(icon);
        text = TMSafeFormat(KTStatic::shared()->getTipByID(50365), {kt::json::intAt(drop(), "total")});
        scheduleOnce(engine::selector(&KeltoWarsResultLayer::_dropSplits), 0.1f);
    }
    // A coin drop shows a bare number in large type; the fragment text is a whole tip and gets a
    // smaller size.
    engine::LabelTTF* label = BoFont::createStroke(text.c_str(), "FZYHJW.ttf", dropKind == 5 ? 50 : 30,
                                                   engine::Color3B(255, 255, 255), 1, engine::Color3B(0, 0, 0));
    label->setName("dropBannerText");
    label->setPosition(bs.width * 0.5f + 10, 42);
    banner->addChild(label);
    // The banner hangs by its top edge and starts just above the screen. If it is 100 high on a
    // screen 640 high, its top goes from 740 down to 650, rests three seconds, then rises to 750
    // and is removed.
    banner->setPosition(win.width * 0.5f, win.height + bs.height);
    addChild(banner, 98);
    banner->runAction(engine::Sequence::create(
        {engine::ActionEase::create(engine::MoveBy::create(0.5f, engine::Vec2(0, 10 - bs.height)),
                                    engine::ActionEase::Curve::BounceOut),
         engine::DelayTime::create(3.0f), engine::MoveBy::create(0.5f, engine::Vec2(0, bs.height)),
         engine::RemoveSelf::create()}));
}

void KeltoWarsResultLayer::fallAndGo(engine::Node* piece) {
    piece->runAction(engine::Sequence::create(
        {engine::DelayTime::create(4.0f), engine::FadeOut::create(0.5f),
         engine::CallFuncN::create(this, engine::selector(&KeltoWarsResultLayer::pieceGone))}));
}

// The body is unbound while the node is still alive, because the removal below may drop the node's
// last reference.
void KeltoWarsResultLayer::pieceGone(engine::Node* piece) {
    TMPhysics::shared()->unbindNode(piece);
    piece->removeFromParentAndCleanup(true);
}

void KeltoWarsResultLayer::_dropCoin(float) {
    const engine::Size win = winSize();
    // Kept at 1 or more so the random draw always has a range above zero.
    const uint32_t w = static_cast<uint32_t>(std::max(1.0f, win.width));
    for (int i = 0; i < kCoins; ++i) {
        engine::Sprite* coin = engine::Sprite::createWithName("drop_coin.png");
        coin->setScale(1.3f);
        // Pieces start at random heights above the screen, up to 200 here, so they fall in as a
        // stream and not as one line.
        coin->setPosition(static_cast<float>(engine::Random::below(w)),
                          win.height + static_cast<float>(engine::Random::below(200)));
        // The tag lets removeCoin tell shower pieces from other children of this layer.
        coinLayer->addChild(coin, 99, kShowerPieceTag);
        TMPhysics::shared()->bindDynamicBodyOfCircle(coin, 6, engine::Vec2(0, 0), 5, 1, 0.5f);
        fallAndGo(coin);
    }
}

void KeltoWarsResultLayer::_dropSplits(float) {
    const engine::Size win = winSize();
    const uint32_t w = static_cast<uint32_t>(std::max(1.0f, win.width));
    const int pet = kt::json::intAt(drop(), "petIndex");
    const int owned = ReturnBaseData::instance()->getMonsterSplitsCount(pet);
    for (int i = 0; i < kFragments; ++i) {
        // Without owned fragments of the pet, the first fragment's face.
        const int n = owned > 0 ? static_cast<int>(engine::Random::below(static_cast<uint32_t>(owned))) : 0;
        PageOfCard* card = PageOfCard::create(8, 2, Json::Value(), false, pet, false, n, -2, true, false, -1, 0);
        // A piece whose card cannot be made is left out, and the shower just has fewer pieces.
        if (!card) continue;
        card->setScale(0.8f);
        card->setPosition(static_cast<float>(engine::Random::below(w)),
                          win.height + static_cast<float>(engine::Random::below(250)));
        coinLayer->addChild(card, 99, kShowerPieceTag);
        TMPhysics::shared()->bindDynamicBodyOfCircle(card, 20, engine::Vec2(0, 0), 5, 1, 0.5f);
        fallAndGo(card);
    }
}

void KeltoWarsResultLayer::removeCoin() {
    if (!coinLayer) return;
    TMPhysics* physics = TMPhysics::shared();
    // Works on a copy of the child list, so the walk does not depend on the layer's own list. Only
    // the bodies are released here; the nodes stay children of the layer.
    const std::vector<engine::Node*> pieces = coinLayer->getChildren();
    for (engine::Node* child : pieces) {
        if (child->getTag() == kShowerPieceTag) physics->unbindNode(child);
    }
}
