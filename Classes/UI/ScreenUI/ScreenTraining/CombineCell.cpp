#include "Classes/UI/ScreenUI/ScreenTraining/CombineCell.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "Classes/UI/ScreenUI/ScreenTraining/CombineLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Action.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/Touch.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"
#include "framework/platform/TMResource.h"

namespace {

using kt::json::element;
using kt::json::intAt;
using kt::json::member;

constexpr const char* kFont = "FZYHJW.ttf";

struct Page {
    const char* title;
    const char* scene;
    int requestRecipe;
    int descTip;
};
// By recipe type: three-to-one, two-to-one, five-to-one, become god.
constexpr Page kPages[] = {
    {"sxhc_3he1mingzi.png", "ccb/3to1.ccbi", 1, 50328},
    {"sxhc_2he1mingzi.png", "ccb/2to1.ccbi", 0, 50330},
    {"sxhc_5he1mingzi.png", "ccb/5to1.ccbi", 2, 50329},
    {"rjdz_chengshen.png", "ccb/2to1.ccbi", -1, 51024},
};

const ReturnBaseData* reader() { return ReturnBaseData::instance(); }
KTStatic* statics() { return KTStatic::shared(); }
const Json::Value& cardOf(int id) { return reader()->getCardJson(2, id); }
const Json::Value& heroOf(int cardId) { return statics()->getHeroJson(intAt(cardOf(cardId), "card_index")); }

int pictureId(int heroIndex) {
    const int pid = kt::json::textToInt(member(statics()->getHeroJson(heroIndex), "pid"));
    return pid != 0 ? pid : heroIndex;
}

bool isAdvanced(int style) { return KTStatic::getStyleType(style) == 1; }

engine::Sprite* elementIcon(int style) {
    return engine::Sprite::create("kt_" + KTStatic::getKeltoGroupName(style) + ".png");
}

// "%d%%" of x x 100 truncated toward zero, saturated at the int range.
std::string pct(double x) {
    const double v = std::trunc(x * 100);
    const int i = std::isnan(v) ? 0 : kt::clamped::toInt(v);
    return std::to_string(i) + "%";
}

// A node's position in the space of `target`, through the world.
engine::Vec2 placeIn(engine::Node* target, engine::Node* node) {
    if (!node || !node->getParent()) return engine::Vec2(0, 0);
    return target->convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition()));
}

template <class T>
bool bindAs(engine::RefPtr<T>& slot, engine::Node* node, const char* memberName) {
    auto* typed = dynamic_cast<T*>(node);
    engine::logAssert(typed != nullptr, (std::string("synthesis member ") + memberName + " of the wrong type").c_str());
    slot = typed;
    return typed != nullptr;
}

}  // namespace

CombineCell* CombineCell::create() { return engine::createAutoreleased<CombineCell>(); }

CombineCell::~CombineCell() {
    if (!portraitSheet_.empty()) TMResource::shared()->unuseResource(portraitSheet_);
}

bool CombineCell::init() {
    if (!KTLayer::init()) return false;
    // The page takes every touch and leaves it to the pager too.
    setIsSwallowTouch(false);
    return true;
}

bool CombineCell::initWithType(int type, const engine::Size& size, CombineLayer* screen) {
    initLater(type, size, screen);
    build();
    return true;
}

void CombineCell::initLater(int type, const engine::Size& size, CombineLayer* screen) {
    cellSize = size;
    owner = screen;
    recipeType = std::clamp(type, 0, 3);
    mainCardId = 0;
    mainStyle = -1;
    setContentSize(size);
}

void CombineCell::build() {
    if (built_) return;
    built_ = true;
    const engine::Size size = cellSize;
    cardNode = engine::Node::create();
    cardNode->setName("cardNode");
    addChild(cardNode, 1);
    const Page& page = kPages[recipeType];
    engine::Sprite* title = engine::Sprite::create(page.title);
    const engine::Size ts = title->getContentSize();
    title->setPosition(ts.width * 0.5f - size.width * 0.5f, size.height * 0.5f - ts.height * 0.5f);
    addChild(title, 1);
    if (engine::Node* scene = ccbReadNode(page.scene)) {
        addChild(scene);
    } else {
        engine::log("assert: %s cannot be read", page.scene);
    }
    hintLabel = engine::LabelTTF::create(statics()->getTipByID(51395), kFont, 25, engine::Size(size.width, 400),
                                         engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    hintLabel->setColor(engine::Color3B(0, 0, 0));
    hintLabel->setPosition(0, -200);
    hintLabel->setName("hint");
    addChild(hintLabel);
    itemUpdate();
    if (shine) shine->runAction(engine::RepeatForever::create(engine::RotateBy::create(2, 360)));
    if (recipeType == kBecomeGod) {
        if (empties[0]) empties[0]->setVisible(false);
        if (empty1Font) empty1Font->setVisible(false);
    } else {
        for (int s = 0; s < kSlots; ++s) {
            if (empties[static_cast<size_t>(s)]) addSelectMatBtn(s + 1, empties[static_cast<size_t>(s)].get());
        }
    }
}

bool CombineCell::onAssignCCBMemberVariable(engine::Object*, const char* memberName, engine::Node* node) {
    if (std::strcmp(memberName, "shine") == 0) return bindAs(shine, node, memberName);
    if (std::strcmp(memberName, "btn_holder") == 0) return bindAs(btn_holder, node, memberName);
    if (std::strcmp(memberName, "empty1Font") == 0) return bindAs(empty1Font, node, memberName);
    if (std::strncmp(memberName, "empty_", 6) == 0 && memberName[6] >= '1' && memberName[6] <= '4' &&
        memberName[7] == '\0')
        return bindAs(empties[static_cast<size_t>(memberName[6] - '1')], node, memberName);
    return false;
}

void CombineCell::addSelectMatBtn(int slot, engine::Sprite* member) {
    if (!member->getParent()) return;
    TMTouchableSpriteSimple* area = TMTouchableSpriteSimple::touchableLayerWithSize(
        member->getContentSize(), 0, this, engine::selector(&CombineCell::onSelectMat));
    area->setTag(slot);
    area->setName("slot" + std::to_string(slot));
    const engine::Size s = member->getContentSize();
    // The area's origin is its corner: centred where the member is.
    area->setPosition(member->getPositionX() - s.width * 0.5f, member->getPositionY() - s.height * 0.5f);
    member->getParent()->addChild(area, member->getZOrder() + 1);
}

void CombineCell::onEnter() {
    KTLayer::onEnter();
    TMMessageManager* m = TMMessageManager::shared();
    m->registerObserver(kt::msg::kCardChosenForGrowth, this, &CombineCell::onKeltoSelected);
    m->registerObserver(kt::msg::kSynthesised, this, &CombineCell::combineSuccess);
}

void CombineCell::onExit() {
    TMMessageManager* m = TMMessageManager::shared();
    m->unregisterObserver(kt::msg::kCardChosenForGrowth, this, &CombineCell::onKeltoSelected);
    m->unregisterObserver(kt::msg::kSynthesised, this, &CombineCell::combineSuccess);
    KTLayer::onExit();
}

// ---- touches ---------------------------------------------------------------------------------

bool CombineCell::ccTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    // A page not drawn yet has nothing to tap.
    if (!built_) return false;
    touchStart = touch->getLocation();
    moved = false;
    return true;
}

void CombineCell::ccTouchMoved(engine::Touch* touch, engine::TouchEvent*) {
    const engine::Vec2 d = touch->getDelta();
    if (std::fabs(d.x) > 2 || std::fabs(d.y) > 2) moved = true;
}

void CombineCell::ccTouchEnded(engine::Touch*, engine::TouchEvent*) {
    if (moved || !built_) return;
    if (resultShown) {
        resultShown = false;
        clearCardNode();
        return;
    }
    const engine::Vec2 centre = cardNode->convertToWorldSpace(engine::Vec2(0, 0));
    if (std::fabs(touchStart.x - centre.x) <= kMainTapSide * 0.5f &&
        std::fabs(touchStart.y - centre.y) <= kMainTapSide * 0.5f)
        onSelectBtnClicked();
}

// ---- choosing --------------------------------------------------------------------------------

void CombineCell::openPicker(int baseCardId, engine::Node* caller) {
    ScreenEquip* picker = ScreenEquip::create();
    picker->initScreenEquip(2, 2, recipeType, baseCardId, caller, 0, 0, false, 0);
    if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(picker);
}

void CombineCell::onSelectBtnClicked() {
    slotTag = 0;
    openPicker(0, nullptr);
}

void CombineCell::onSelectMat(engine::Object* tapped) {
    auto* node = dynamic_cast<engine::Node*>(tapped);
    slotTag = node ? std::clamp(node->getTag(), 0, kSlots) : 0;
    if (mainCardId == 0) {
        ReturnCommandData::toastText(statics()->getTipByID(50331));
        return;
    }
    openPicker(mainCardId, this);
}

bool CombineCell::ableToSelect(int cardId, int e) {
    const bool fresh =
        cardId != mainCardId && std::find(materialIds.begin(), materialIds.end(), cardId) == materialIds.end();
    if (!fresh) return false;
    switch (recipeType) {
    case kThreeToOne: return e >= 0 && e == mainStyle;
    case kTwoToOne: return e > 9 && e != mainStyle;
    case kFiveToOne:
        return e >= 0 && e <= 9 && e != mainStyle &&
               std::find(materialStyles.begin(), materialStyles.end(), e) == materialStyles.end();
    default: return e == -1;
    }
}

void CombineCell::clearCardNode() {
    if (cardNode) cardNode->removeAllChildrenWithCleanup(true);
    combineButton = nullptr;
    if (!portraitSheet_.empty()) TMResource::shared()->unuseResource(portraitSheet_);
    portraitSheet_.clear();
}

void CombineCell::onKeltoSelected(engine::Object* chosen) {
    if (!active_ || !built_) return;
    auto* value = dynamic_cast<engine::Integer*>(chosen);
    if (!value) return;
    const int id = value->getValue();
    engine::RefPtr<CombineCell> keep(this);
    hintLabel->setVisible(false);
    clearCardNode();
    const int style = intAt(cardOf(id), "card_style");
    if (slotTag == 0) {
        mainCardId = id;
        mainStyle = style;
        materialIds.fill(0);
        materialStyles.fill(-1);
    } else {
        const auto s = static_cast<size_t>(std::clamp(slotTag, 1, kSlots) - 1);
        materialIds[s] = id;
        materialStyles[s] = style;
    }
    if (mainCardId != 0) {
        const std::string frame = std::to_string(pictureId(intAt(cardOf(mainCardId), "card_index"))) + "_big.png";
        portraitSheet_ = "TP/" + frame + ".plist";
        TMResource::shared()->useResource(portraitSheet_);
        engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(frame);
        picture->setName("mainPicture");
        picture->setPosition(0, 0);
        cardNode->addChild(picture);

        const engine::Vec2 holder = placeIn(cardNode, btn_holder.get());
        const float holderH = btn_holder ? btn_holder->getContentSize().height : 0;
        const engine::Vec2 mark(holder.x, holder.y + holderH);
        engine::Sprite* base = engine::Sprite::create("sxhc_shuxingdi.png");
        base->setPosition(mark);
        cardNode->addChild(base);
        if (isAdvanced(mainStyle)) {
            engine::Sprite* under = engine::Sprite::create("kt_bg.png");
            under->setPosition(mark);
            under->setScale(1.5f);
            cardNode->addChild(under);
        }
        engine::Sprite* icon = elementIcon(mainStyle);
        icon->setPosition(mark);
        icon->setScale(1.5f);
        icon->setName("mainElement");
        cardNode->addChild(icon);
    }
    for (int s = 0; s < kSlots; ++s)
        addMatIcon(materialIds[static_cast<size_t>(s)], empties[static_cast<size_t>(s)].get());
    if (_ableToCombine()) {
        combineButton =
            TMButton::buttonWithSpriteName("hecheng.png", 0, this, engine::selector(&CombineCell::combine), 0.9f);
        combineButton->setName("combine");
        combineButton->setPosition(placeIn(cardNode, btn_holder.get()));
        cardNode->addChild(combineButton);
    }
    if (owner) owner->refresh();
    itemUpdate();
}

void CombineCell::addMatIcon(int cardId, engine::Sprite* slot) {
    if (cardId == 0 || !slot) return;
    const int style = intAt(cardOf(cardId), "card_style");
    const engine::Vec2 at = placeIn(cardNode, slot);
    engine::Sprite* face = engine::Sprite::createWithSpriteFrameName(
        std::to_string(pictureId(intAt(cardOf(cardId), "card_index"))) + "_small.png");
    face->setPosition(at);
    face->setScale(0.7f);
    face->setName("material" + std::to_string(cardId));
    cardNode->addChild(face);
    engine::Sprite* frame =
        engine::Sprite::createWithSpriteFrameName("sxhc_" + KTStatic::getKeltoGroupName(style) + "ka.png");
    frame->setPosition(at);
    cardNode->addChild(frame);
    const engine::Size fs = frame->getContentSize();
    const engine::Vec2 corner(at.x + fs.width * 0.25f, at.y - fs.height * 0.25f);
    if (isAdvanced(mainStyle)) {
        engine::Sprite* under = engine::Sprite::create("kt_bg.png");
        under->setPosition(corner);
        cardNode->addChild(under);
    }
    engine::Sprite* icon = elementIcon(style);
    icon->setPosition(corner);
    cardNode->addChild(icon);
}

bool CombineCell::_ableToCombine() const {
    if (mainCardId == 0) return false;
    if (recipeType == kBecomeGod) return true;
    for (int s = 0; s < kSlots; ++s) {
        if (empties[static_cast<size_t>(s)] && materialIds[static_cast<size_t>(s)] == 0) return false;
    }
    return true;
}

// ---- the request and the result -------------------------------------------------------------

int CombineCell::fruitCost(bool withRebirth) const {
    if (mainCardId == 0) return 0;
    const int mark = intAt(heroOf(mainCardId), "mark");
    const int k = mark == 3 ? 2 : mark == 2 ? 1 : 0;
    int64_t cost = kt::json::toInt(element(member(statics()->getConfigJson("styleEffect"), "godcost"), k));
    const int renewal = intAt(cardOf(mainCardId), "renewal_times");
    // A rebirth count beyond the table adds nothing.
    if (withRebirth && renewal >= 1)
        cost += kt::json::toInt(element(member(statics()->getConfigJson("rebirth"), "rebirthFruit"), renewal - 1));
    return kt::clamped::toInt(cost);
}

void CombineCell::combine(engine::Object*) {
    if (mainCardId == 0) return;
    if (recipeType != kBecomeGod) {
        Json::Value materials(Json::arrayValue);
        for (int s = 0; s < kSlots; ++s) {
            if (empties[static_cast<size_t>(s)]) materials.append(materialIds[static_cast<size_t>(s)]);
        }
        KTServerProtocol::sendProtocol_combineAtt(kPages[recipeType].requestRecipe, mainCardId, materials);
        return;
    }
    // The fruit checked is the price shown, the rebirth share included.
    if (reader()->getItemCount(kFruitItem) < fruitCost(true)) {
        ReturnCommandData::toastText(statics()->getTipByID(51026));
        return;
    }
    const int stack = reader()->getCardData(4, "props_index", kFruitItem, "props_id");
    if (stack != 0) KTServerProtocol::sendProtocol_3e(mainCardId, stack);
}

void CombineCell::itemUpdate() {
    if (fruitNode) fruitNode->removeFromParentAndCleanup(true);
    fruitNode = engine::Node::create();
    fruitNode->setName("fruitNode");
    addChild(fruitNode, 2);
    if (recipeType != kBecomeGod) return;
    engine::Sprite* owned = engine::Sprite::create("guoshibeijing.png");
    const engine::Size bs = owned->getContentSize();
    owned->setPosition(cellSize.width * 0.5f - bs.width * 0.6f, cellSize.height * 0.5f - bs.height * 0.9f);
    fruitNode->addChild(owned);
    engine::Sprite* ownedIcon = engine::Sprite::create("rjdz_shenshuguoshiicon.png");
    ownedIcon->setPosition(bs.width * 0.2f, bs.height * 0.5f + 3);
    owned->addChild(ownedIcon);
    engine::LabelTTF* count = engine::LabelTTF::create(std::to_string(reader()->getItemCount(kFruitItem)), kFont, 12);
    count->setAnchorPoint(engine::Vec2(0, 0.5f));
    count->setPosition(ownedIcon->getPositionX() + ownedIcon->getContentSize().width * 0.5f, bs.height * 0.5f);
    count->setName("ownedFruit");
    owned->addChild(count);

    const engine::Vec2 holder = placeIn(this, btn_holder.get());
    const float holderH = btn_holder ? btn_holder->getContentSize().height : 0;
    engine::Sprite* price = engine::Sprite::create("guoshibeijing.png");
    price->setPosition(holder.x + 4, holder.y - holderH * 0.6f);
    price->setScale(0.7f);
    fruitNode->addChild(price);
    engine::Sprite* priceIcon = engine::Sprite::create("rjdz_shenshuguoshiicon.png");
    priceIcon->setPosition(bs.width * 0.2f, bs.height * 0.5f + 3);
    price->addChild(priceIcon);
    engine::LabelTTF* cost = engine::LabelTTF::create(std::to_string(fruitCost(true)), kFont, 14);
    cost->setAnchorPoint(engine::Vec2(0, 0.5f));
    cost->setPosition(priceIcon->getPositionX() + priceIcon->getContentSize().width * 0.5f, bs.height * 0.5f);
    cost->setName("fruitCost");
    price->addChild(cost);
}

void CombineCell::reset() {
    mainCardId = 0;
    materialIds.fill(0);
    slotTag = 0;
    resultShown = false;
    if (!built_) return;
    hintLabel->setVisible(true);
    clearCardNode();
    setTouchEnabled(true);
    itemUpdate();
}

void CombineCell::combineSuccess(engine::Object*) {
    if (!active_ || !built_) return;
    const int id = mainCardId;
    reset();
    setTouchEnabled(false);
    const Json::Value& record = cardOf(id);
    PageOfCard* face =
        record.isObject() ? PageOfCard::create(2, 0, record, true, -1, false, 0, -2, true, false, -1, 0) : nullptr;
    if (!face) {
        // Nothing to turn over: the page is ready for the next choice.
        setTouchEnabled(true);
        return;
    }
    face->setName("result");
    face->setScale(1.5f);
    cardNode->addChild(face);
    face->runAction(UIFactory::makeBigCardAnimation(this, engine::selector(&CombineCell::animationEnded)));
    TMSound::shared()->playEffect("sound/otherSound/os_15.mp3");
}

void CombineCell::animationEnded() {
    resultShown = true;
    setTouchEnabled(true);
}

std::string CombineCell::getKeltoName() const {
    return mainCardId == 0 ? std::string() : kt::json::stringAt(heroOf(mainCardId), "name");
}

std::string CombineCell::getDesc() const {
    const Json::Value& effect = statics()->getConfigJson("styleEffect");
    auto real = [&effect](const char* key) { return kt::json::toDouble(member(effect, key)); };
    std::vector<std::string> args;
    switch (recipeType) {
    case kThreeToOne: args = {pct(real("middleplus") - 1), pct(1 - real("middleminus"))}; break;
    case kTwoToOne:
    case kFiveToOne: args = {pct(real("maxplus") - 1)}; break;
    default: args = {pct(real("godplus") - 1)}; break;
    }
    return TMStringFromFormat(statics()->getTipByID(kPages[recipeType].descTip), args);
}
