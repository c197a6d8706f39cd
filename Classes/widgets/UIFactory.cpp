/*
 * Builds small display nodes from pictures, fonts and static game data. The value and number
 * builders return the label itself and hang the picture on it at z -1, so moving the label moves
 * both and the text stays in front. createCard does the most: it chooses a card face or a skill
 * picture by type, looks up the name, and wraps the icon in a container with a plate from
 * createFlagName. The two page buttons share makePageButton and differ only in rotation and
 * caption.
 */
#include "Classes/widgets/UIFactory.h"

#include <json/json.h>

#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/PageOfCard.h"
#include "framework/TMButton.h"
#include "framework/TMUtils.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kDarkBrown(47, 17, 3);
const engine::Color3B kYellow(255, 255, 0);

engine::LabelTTF* valueLabel(int value) {
    return BoFont::createStroke(TMStringFromInteger(value), kFont, 12, engine::Color3B::white(), 1.f, kDarkBrown);
}

// A thing's face as the icon builder shows it: a head without a record, with its stars.
PageOfCard* headFace(int kind, int id, int extra, bool showLevel) {
    return PageOfCard::create(kind, PageOfCard::kHead, Json::Value(), true, id, false, extra, PageOfCard::kNoGroup,
                              showLevel, false, -1, 0);
}

// An id outside these three yields the word "null", the same text createCard uses for an empty
// name.
std::string currencyName(int id) {
    switch (id) {
    case 11000: return KTStatic::shared()->getTipByID(51316);
    case 11001: return KTStatic::shared()->getTipByID(51314);
    case 11002: return KTStatic::shared()->getTipByID(51315);
    default: return "null";
    }
}

}  // namespace

// ---- DotNumber ----------------------------------------------------------------------------

DotNumber::~DotNumber() = default;

// A failed init deletes the object and returns null. On success the node is autoreleased, so a
// caller that wants to keep it must add or retain it.
DotNumber* DotNumber::create(int number) {
    auto* dot = new DotNumber();
    if (!dot->init(number)) {
        delete dot;
        return nullptr;
    }
    dot->autorelease();
    return dot;
}

// Creates label_, which setString and setLabelColor use without a check, so they need a successful
// init first. Dot and label both sit at the origin, so the node's position is the centre of the
// dot.
bool DotNumber::init(int number) {
    if (!engine::Node::init()) return false;
    engine::Sprite* dot = engine::Sprite::createWithSpriteFrameName("common_bg_dot.png");
    dot->setPosition(0, 0);
    addChild(dot);
    label_ = engine::LabelTTF::create(TMStringFromInteger(number), kFont, 8);
    label_->setColor(kDarkBrown);
    label_->setPosition(0, 0);
    addChild(label_);
    return true;
}

void DotNumber::setString(const std::string& text) { label_->setString(text); }

void DotNumber::setLabelColor(const engine::Color3B& colour) { label_->setColor(colour); }

// ---- widgets --------------------------------------------------------------------------------

engine::LabelTTF* UIFactory::createAtkAndDefWithValue(int type, int value) {
    engine::LabelTTF* label = valueLabel(value);
    engine::Sprite* icon =
        engine::Sprite::createWithSpriteFrameName(type == 1 ? "common_gongjiIcon.png" : "common_fangyuIcon.png");
    const engine::Size s = icon->getContentSize();
    // Child places count from the label's lower left corner, so a negative x lies left of the
    // text. An icon 20 wide is centred at -15, leaving a gap of 5.
    icon->setPosition(-0.5f * s.width - 5, 0.5f * s.height);
    label->addChild(icon, -1);
    return label;
}

engine::LabelTTF* UIFactory::createIconWithValue(const char* frameName, int value) {
    engine::LabelTTF* label = valueLabel(value);
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(frameName ? frameName : "");
    // Centred on the text's height here, where createAtkAndDefWithValue rests the icon on the
    // label's bottom edge.
    icon->setPosition(-0.5f * icon->getContentSize().width - 2, 0.5f * label->getContentSize().height);
    label->addChild(icon, -1);
    return label;
}

engine::Sprite* UIFactory::createHeadSmall(int heroId, int) {
    int number = heroId;
    // A non-zero "pid" replaces the hero's own id in the picture name, so heroes with the same pid
    // share one head: hero 120 with pid 12 loads "12_small.png".
    const int pid = kt::json::textToInt(kt::json::member(KTStatic::shared()->getHeroJson(heroId), "pid"));
    if (pid != 0) number = pid;
    engine::Sprite* rim = engine::Sprite::create("squadRectNormal_0.png");
    engine::Sprite* head = engine::Sprite::createWithSpriteFrameName(TMFormat("%i_small.png", number));
    head->setScale(0.7f);
    head->setPosition(rim->getContentSize().width / 2, rim->getContentSize().height / 2);
    // Behind the rim, so the rim's border covers the edges of the head.
    rim->addChild(head, -1);
    return rim;
}

DotNumber* UIFactory::createDotNumber(int number) { return DotNumber::create(number); }

engine::LabelTTF* UIFactory::createFlagNumber(int number) {
    engine::LabelTTF* label = engine::LabelTTF::create(TMStringFromInteger(number), kFont, 10);
    label->setColor(kYellow);
    engine::Sprite* badge = engine::Sprite::create("common_jiaobiao.png");
    badge->setPosition(label->getContentSize().width / 2, label->getContentSize().height / 2);
    label->addChild(badge, -1);
    return label;
}

engine::Sprite* UIFactory::createFlagName(const char* name) {
    engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("setSquadNameBg.png");
    // Only a default place; createCard moves the plate after making it.
    plate->setPosition(120, 60);
    engine::LabelTTF* label =
        BoFont::createStroke(name ? name : "", kFont, 10, engine::Color3B::white(), 1.f, engine::Color3B::black());
    label->setColor(engine::Color3B::white());
    const engine::Size p = plate->getContentSize();
    label->setPosition(p.width / 2, p.height / 2);
    const float w = label->getContentSize().width;
    // Squeezes the width alone and keeps the height: a name 125 wide on a plate 100 wide is scaled
    // to 0.8. Shorter names are not stretched.
    if (w > p.width) label->setScaleX(p.width / w);
    plate->addChild(label);
    return plate;
}

// The switch sets exactly one of face and skill, and the code after it relies on that: a new case
// must do the same. The container takes the icon's size, so callers can lay it out like a plain
// picture and reach the icon by kCardIconTag.
engine::Sprite* UIFactory::createCard(int type, int id, int, int extra, bool showName, bool plateByPicture) {
    KTStatic* data = KTStatic::shared();
    engine::Sprite* container = engine::Sprite::create();
    PageOfCard* face = nullptr;
    engine::Sprite* skill = nullptr;
    std::string name;
    switch (type) {
    case 0:
    case 1:
    case 2:
    case 4:
    case 9:
    case 33:
        face = headFace(type, id, 0, false);
        name = data->getCardJsonByString(type, id, "name");
        break;
    case 3: {
        face = headFace(8, id, extra, true);
        // extra counts pieces from zero, so 4 is shown as piece 5. Widening before the addition
        // keeps the largest int from overflowing.
        const std::string piece = std::to_string(static_cast<long long>(extra) + 1);
        name = TMStringFromFormat(data->getTipByID(51232), {data->getCardJsonByString(3, id, "name"), piece});
        break;
    }
    case 5:
        face = headFace(1000, id, 0, true);
        name = currencyName(id);
        break;
    // The one type drawn without a PageOfCard: the skill's picture with its level mark as a child.
    case 7: {
        skill = engine::Sprite::create(TMFormat("buff_%i.png", data->getCardJsonByInt(7, id, "type")));
        engine::Sprite* mark =
            engine::Sprite::create(TMFormat("skillMark_%i.png", kt::json::intAt(data->getSkillMeta(id), "level")));
        mark->setPosition(36, 8);
        skill->addChild(mark);
        name = data->getCardJsonByString(7, id, "name");
        break;
    }
    default:
        // Callers pass only the types above; anything else is drawn as another thing.
        face = headFace(1000, id, extra, true);
        name = data->getTipByID(id == 1 ? 51312 : 51313);
        break;
    }
    if (name.empty()) name = "null";

    engine::Node* icon = face ? static_cast<engine::Node*>(face) : skill;
    // A face is measured by its frame, since the picture inside may differ in size.
    const engine::Size size = face ? face->frame->getContentSize() : skill->getContentSize();
    if (showName) {
        engine::Sprite* plate = createFlagName(name.c_str());
        const float pictureHeight = face ? face->picture->getContentSize().height : skill->getContentSize().height;
        float y = 0;
        if (plateByPicture) {
            // Lowers the plate by the picture's height: for a picture 90 high, y is -50, or -65
            // for types 7 and 3.
            y = (type == 7 || type == 3 ? 25 : 40) - pictureHeight;
        } else {
            // Puts the plate's top edge on the container's bottom edge: a plate 30 high is centred
            // at -15, and at -25 for type 3.
            y = -0.5f * plate->getContentSize().height - (type == 3 ? 10 : 0);
        }
        plate->setPosition(0.5f * size.width, y);
        container->addChild(plate);
    }
    container->setContentSize(size);
    icon->setTag(kCardIconTag);
    icon->setPosition(0.5f * size.width, 0.5f * size.height);
    // Added after the plate, so the icon is drawn on top where the two overlap.
    container->addChild(icon);
    return container;
}

// One arrow picture serves both directions through rotation. Arrow and caption share the button's
// centre, and the caption's higher z keeps it readable over the arrow.
TMButton* UIFactory::makePageButton(engine::Object* target, engine::SelCallFuncO selector, float rotation,
                                    const char* caption) {
    TMButton* button = TMButton::buttonWithSpriteName("squadCellBg02.png", 0, target, selector, 0.9f);
    const engine::Size s = button->getContentSize();
    engine::Sprite* arrow = engine::Sprite::create("publicArrowIcon.png");
    arrow->setScale(0.5f);
    arrow->setRotation(rotation);
    arrow->setPosition(s.width / 2, s.height / 2);
    button->addChild(arrow);
    engine::LabelTTF* label = engine::LabelTTF::create(caption, kFont, 18);
    label->setPosition(s.width / 2, s.height / 2);
    button->addChild(label, 2);
    return button;
}

TMButton* UIFactory::makeLastPage(engine::Object* target, engine::SelCallFuncO selector) {
    return makePageButton(target, selector, -90, "Prev");
}

TMButton* UIFactory::makeNextPage(engine::Object* target, engine::SelCallFuncO selector) {
    return makePageButton(target, selector, 90, "Next");
}

engine::Vec2 UIFactory::getConvertToWorldSpace(engine::Node* node) {
    if (!node) return engine::Vec2(0, 0);
    // A node's position is in its parent's space, so the parent does the conversion; without a
    // parent the position is returned as it is.
    if (!node->getParent()) return node->getPosition();
    return node->getParent()->convertToWorldSpace(node->getPosition());
}
