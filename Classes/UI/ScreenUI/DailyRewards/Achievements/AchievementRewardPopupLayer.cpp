/*
 * Shows what a task or a score box gives, as a dimmed screen with a panel, a row of reward faces
 * and a button that closes it. A caller first uses create and then initWithData, which fetches the
 * reward through rewardOf, turns each non-zero amount and each listed hero or item into a face
 * with makeCell, and lays the faces side by side in a horizontal scroll view. initWithData adds to
 * the layer without clearing it, so it is meant to run once per popup.
 */
#include "Classes/UI/ScreenUI/DailyRewards/Achievements/AchievementRewardPopupLayer.h"

#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/LabelBMFont.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "framework/TMUtils.h"

namespace {

// These two ids serve as picture numbers: makeCell turns 49108 into "49108_small.png".
constexpr int kSilverId = 49108;
constexpr int kGoldId = 49113;

// The picture of a hero card or item: its "pid", or its own id when "pid" is 0.
int pictureId(const Json::Value& record, int id) {
    const int pid = kt::json::textToInt(kt::json::member(record, "pid"));
    return pid != 0 ? pid : id;
}

}  // namespace

// Gives an autoreleased popup that is still empty, or null when init fails. Nothing is visible
// before initWithData.
AchievementRewardPopupLayer* AchievementRewardPopupLayer::create() {
    auto* l = new AchievementRewardPopupLayer();
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool AchievementRewardPopupLayer::init() {
    if (!KTLayer::init()) return false;
    kind = 1;
    index = 0;
    return true;
}

// Finds the reward array for a kind: silver, gold, a list of hero pairs and a list of item pairs,
// each pair being an id and an amount. An unknown kind gives an empty array. The result is
// returned by value, so the caller can iterate over its own copy.
Json::Value AchievementRewardPopupLayer::rewardOf(int kind, int index, int taskId) {
    KTStatic* statics = KTStatic::shared();
    switch (kind) {
    case kDaily: return kt::json::member(kt::json::element(statics->table("g_task_2"), index), "reward");
    // For growth tasks the index is the group and taskId picks the row inside it. The other kinds
    // ignore taskId.
    case kGrowth: return kt::json::member(statics->getGrowUpTaskDataJsonWithId(index, taskId), "reward");
    case kCompanion: return kt::json::member(kt::json::element(statics->table("g_task_3"), index), "reward");
    // Element 1, because element 0 of a box row is the score it needs.
    case kBox: return kt::json::element(kt::json::element(statics->getConfigJson("everydayreward"), index), 1);
    default: return Json::Value(Json::arrayValue);
    }
}

// Boxes keep this amount beside the reward array rather than in it, so it needs its own lookup.
// Other kinds give 0.
int AchievementRewardPopupLayer::vipExperienceOf(int kind, int index) {
    if (kind != kBox) return 0;
    return kt::json::toInt(
        kt::json::element(kt::json::element(KTStatic::shared()->getConfigJson("everydayreward"), index), 2));
}

void AchievementRewardPopupLayer::initWithData(int k, int i, int taskId) {
    kind = k;
    index = i;
    engine::log("see type = %i , idx = %i ", kind, index);
    const Frame f = frame();
    auto* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 150), f.w, f.h);
    addChild(dim);
    panelPicture = engine::Sprite::createWithSpriteFrameName("cj_diwen.png");
    panelPicture->setPosition(f.w / 2, f.h / 2);
    addChild(panelPicture, 1);
    const engine::Size p = panelPicture->getContentSize();
    // Boxes and tasks have different title pictures. The name repeats the picture, so both lines
    // must make the same choice.
    title = engine::Sprite::createWithSpriteFrameName(kind == kBox ? "cj_jifenjiangli.png" : "cj_jiangli.png");
    title->setName(kind == kBox ? "cj_jifenjiangli.png" : "cj_jiangli.png");
    title->setPosition(p.width / 2, p.height + 10);
    panelPicture->addChild(title, 1);
    confirmButton = TMButton::buttonWithSpriteName("sureButt.png", getTouchPriority() - 1, this,
                                                   engine::selector(&AchievementRewardPopupLayer::onClickBg), 0.9f);
    confirmButton->setName("sure");
    confirmButton->setPosition(p.width / 2, confirmButton->getContentSize().height);
    panelPicture->addChild(confirmButton, 2);

    // A sprite made just for its size. Its width is also the step between faces, so it must be the
    // same frame picture that makeCell uses.
    const engine::Size face = engine::Sprite::createWithSpriteFrameName("squadRectLock_0.png")->getContentSize();
    faces = MyScrollView::create(engine::Size(p.width - 55, face.height + 20), nullptr);
    faces->setName("faces");
    faces->setPosition(panelPicture->getPositionX() - p.width / 2 + 30, f.h / 2 - face.height / 2 - 10);
    faces->scrollAxis = MyScrollView::kAxisHorizontal;
    faces->itemExtent = face.width;
    faces->layoutSign = -1;
    faces->setSwallowsTouches(false);
    faces->dragOutside = false;
    faces->noSnap = true;

    const Json::Value reward = rewardOf(kind, index, taskId);
    const int silver = kt::json::toInt(kt::json::element(reward, 0));
    const int gold = kt::json::toInt(kt::json::element(reward, 1));
    // An amount of 0 gets no face, so the row starts with the first reward that is really given.
    if (silver != 0) faceNodes.push_back(makeCell(kFaceSilver, kSilverId, silver));
    if (gold != 0) faceNodes.push_back(makeCell(kFaceGold, kGoldId, gold));
    // Each pair becomes one face, heroes before items. An empty or null list adds nothing.
    for (const Json::Value& pair : kt::json::element(reward, 2))
        faceNodes.push_back(makeCell(kFaceHero, kt::json::toInt(kt::json::element(pair, 0)),
                                     kt::json::toInt(kt::json::element(pair, 1))));
    for (const Json::Value& pair : kt::json::element(reward, 3))
        faceNodes.push_back(makeCell(kFaceItem, kt::json::toInt(kt::json::element(pair, 0)),
                                     kt::json::toInt(kt::json::element(pair, 1))));
    const int vip = vipExperienceOf(kind, index);
    if (kind == kBox && vip > 0) faceNodes.push_back(makeCell(kFaceVip, 0, vip));
    faces->itemTotal = static_cast<int>(faceNodes.size());
    // Decided after all faces are collected, because it depends on their number: up to three use
    // 1, while longer rows keep the -1 set above.
    if (faceNodes.size() <= 3) faces->layoutSign = 1;
    for (size_t n = 0; n < faceNodes.size(); ++n) {
        // Faces are anchored at their lower left corner, so multiples of the width put them edge
        // to edge: with a width of 90 they start at 0, 90 and 180.
        faceNodes[n]->setPosition(static_cast<float>(n) * face.width, 20);
        faces->addChild(faceNodes[n], 0, static_cast<int>(n));
    }
    addChild(faces, 3);
}

// Builds one face: the frame with an icon in its middle and the amount near its lower edge. The
// kind picks the picture, the icon's scale and the form of the amount. An unknown kind returns the
// bare frame, so the caller still gets a node to place.
engine::Node* AchievementRewardPopupLayer::makeCell(int faceKind, int id, int amount) {
    engine::Sprite* frameSprite = engine::Sprite::createWithSpriteFrameName("squadRectLock_0.png");
    frameSprite->setAnchorPoint({0, 0});
    const engine::Size s = frameSprite->getContentSize();
    std::string picture;
    float scale = 0.8f;
    std::string label = TMFormat("x%d", amount);
    KTStatic* statics = KTStatic::shared();
    switch (faceKind) {
    case kFaceSilver:
        picture = TMFormat("%d_small.png", id);
        // Silver is shown in thousands, and integer division drops the rest: 15500 reads "x15k".
        label = TMFormat("x%dk", amount / 1000);
        break;
    case kFaceGold: picture = TMFormat("%d_small.png", id); break;
    case kFaceHero:
        // Heroes and items may borrow another record's picture. A hero with id 7 and "pid" 12
        // shows "12_small.png"; with "pid" 0 it shows "7_small.png".
        picture = TMFormat("%d_small.png", pictureId(statics->getHeroJson(id), id));
        scale = 0.65f;
        break;
    case kFaceItem: picture = TMFormat("%d_small.png", pictureId(statics->getItemJson(id), id)); break;
    case kFaceVip: picture = "vipExpIcon.png"; break;
    default: return frameSprite;
    }
    auto* icon = engine::Sprite::createWithSpriteFrameName(picture);
    icon->setName("picture");
    icon->setScale(scale);
    icon->setPosition(s.width / 2, s.height / 2);
    frameSprite->addChild(icon, 1);
    auto* amountLabel = engine::LabelBMFont::create(label, "buld_huangsezi.fnt");
    amountLabel->setName("amount");
    amountLabel->setScale(0.8f);
    amountLabel->setPosition(s.width / 2, 8 - amountLabel->getContentSize().height / 2);
    frameSprite->addChild(amountLabel, 2);
    frameSprite->setName(picture);
    return frameSprite;
}

void AchievementRewardPopupLayer::onClickBg(engine::Object*) {
    // Removal may drop the last reference while this method, called from the popup's own button,
    // is still running. The local reference delays destruction until it returns.
    const engine::RefPtr<AchievementRewardPopupLayer> self(this);
    // Goes through the hub when there is one, the counterpart of addGameLayerChild in
    // AchievementLayer::seeReward; otherwise the popup detaches itself from its parent.
    if (ScreenUI* hub = ScreenUI::existing()) hub->removeGameLayerChild(this);
    else removeFromParentAndCleanup(true);
}
