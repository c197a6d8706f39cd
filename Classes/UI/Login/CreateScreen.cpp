/*
 * Shows the screen on which a new player picks one of the roles and a name, then sends both to the
 * server. A role is an index shared by the heads, the pager's pages, the picture names and the
 * init configuration. Taps on a head and turns of the pager both end in _selectAvatar, which keeps
 * the two in step. A name is either drawn at random or typed, and is checked in full when the
 * start button is pressed.
 */
#include "Classes/UI/Login/CreateScreen.h"

#include "Classes/UI/Login/MergeSeverResetNameLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/Actions.h"
#include "engine/NineSliceSprite.h"
#include "framework/TMNameGenerator.h"

namespace {
// Tag of the first head in the scene file; the others follow in role order, so role 2 is looked up
// under 102.
constexpr int kHeadTag = 100;
constexpr int kIntroTag = 201;
constexpr int kNameFrameTag = 300;
constexpr int kTipStartsWithMDigit = 51260;
constexpr int kTipTooLong = 51261;
constexpr int kTipTooShort = 51262;
constexpr int kMergeRenameNeeded = 2;

// Gives null for a null parent, a missing tag and a node that is not a sprite alike, so callers
// need one test before they use a substitute.
engine::Sprite* spriteByTag(engine::Node* parent, int tag) {
    return parent ? dynamic_cast<engine::Sprite*>(parent->getChildByTag(tag)) : nullptr;
}
}  // namespace

// The order is the role index. Changing it would pair the heads and pages with other pictures,
// while the configuration entry sent for each index stayed the same.
const std::array<const char*, CreateScreen::kRoles> CreateScreen::kRoleWords = {"feng", "lin", "hua", "shan"};

// Role 0 gives "dl_feng.png". The index is not checked here, nor in the two functions below, so it
// must lie in 0 to kRoles - 1.
std::string CreateScreen::bigAvatar(int role) { return std::string("dl_") + kRoleWords[role] + ".png"; }

std::string CreateScreen::smallAvatar(int role, bool selected) {
    return std::string("dl_") + kRoleWords[role] + (selected ? "touxiang2.png" : "touxiang.png");
}

std::string CreateScreen::intro(int role) { return std::string("dl_") + kRoleWords[role] + "jieshao.png"; }

CreateScreen* CreateScreen::create() { return engine::createAutoreleased<CreateScreen>(); }

bool CreateScreen::init() {
    if (!TMLayer::init()) return false;
    const engine::Size win = GameLayer::instance()->winSize;
    setContentSize(win);
    setTouchEnabled(true);
    use("TP/DL.plist");
    // No role yet: with 0 here, the _selectAvatar(0) at the end of init would count as a repeat
    // and return without showing anything.
    selected_ = -1;
    limits_ = kt::names::configuredLimits();
    TMNameGenerator::shared()->loadNameFile("keltoNames.json");

    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), win.width, win.height));
    // Starts without pages; the loop below pushes one per role, in role order, so a page number
    // can be used as a role.
    pager_ = TMPagingLayer::pagingLayerWithSize(engine::Size(win.width, 330), 0, nullptr, nullptr, 0, 0);
    pager_->setPosition(win.width * 0.5f, win.height * 0.68f);
    pager_->setCallback(this, static_cast<TMPagingLayer::SelPage>(&CreateScreen::onMoveToPage));
    addChild(pager_);

    engine::Layer* scene = ccbReadLayer("ccb/zc.ccbi");
    if (!scene) scene = engine::Layer::create();
    addChild(scene);

    for (int i = 0; i < kRoles; ++i) {
        engine::Sprite* head = spriteByTag(scene, kHeadTag + i);
        if (!head) {
            // A scene file without the head still gives a head to select.
            head = engine::Sprite::createWithSpriteFrameName(smallAvatar(i, false));
            scene->addChild(head);
        }
        heads_[static_cast<size_t>(i)] = head;
        // The head is a plain sprite, so a touch area of the same size is laid over it. Its tag
        // carries the role, which onSelectAvatar reads back.
        TMTouchableSpriteSimple* area = TMTouchableSpriteSimple::touchableLayerWithSize(
            head->getContentSize(), 0, this, engine::selector(&CreateScreen::onSelectAvatar));
        area->setIsSwallowTouch(true);
        area->setTag(i);
        area->setPosition(head->getPosition());
        scene->addChild(area);
        engine::Node* page = engine::Node::create();
        engine::Sprite* figure = engine::Sprite::createWithSpriteFrameName(bigAvatar(i));
        figure->setPosition(win.width * 0.5f, 165);
        page->addChild(figure);
        pager_->pushPage(page);
    }

    intro_ = spriteByTag(scene, kIntroTag);
    if (!intro_) {
        intro_ = engine::Sprite::create();
        scene->addChild(intro_);
    }
    // Anchored at its left edge, so introductions of different widths all start at x = 5.
    intro_->setAnchorPoint(engine::Vec2(0, 0.5f));
    intro_->setPosition(5, intro_->getPositionY() + 90);

    engine::Sprite* frame = spriteByTag(scene, kNameFrameTag);
    const engine::Size boxSize = frame ? frame->getContentSize() : engine::Size(160, 30);
    const engine::Vec2 framePos = frame ? frame->getPosition() : engine::Vec2(win.width * 0.5f, win.height * 0.25f);
    // The scene's frame serves only to give the size and place of the edit box, which draws its
    // own background; without a frame the fixed size and position above apply.
    if (frame) frame->setVisible(false);
    nameBox_ = engine::EditBox::create(boxSize, engine::NineSliceSprite::createWithSpriteFrameName("dl_mingzidi.png"));
    nameBox_->setFont("FZYHJW.ttf", 16);
    nameBox_->setInputMode(engine::EditBoxInputMode::EmailAddress);
    nameBox_->setDelegate(this);
    nameBox_->setPosition(framePos.x, framePos.y + 5);
    scene->addChild(nameBox_);

    random_ = TMButton::buttonWithSpriteFrameName("dl_suijimingzi.png", 0, this,
                                                  engine::selector(&CreateScreen::onGenerateName), 0.9f);
    random_->setPosition(framePos.x + boxSize.width * 0.5f + 15, nameBox_->getPositionY());
    scene->addChild(random_);

    start_ = TMButton::buttonWithSpriteFrameName("dl_kaishianniu.png", 0, this,
                                                 engine::selector(&CreateScreen::onStartGame), 0.9f);
    start_->setPosition(win.width * 0.5f, win.height * 0.1f);
    // Disabled until there is a name; onGenerateName enables it before init ends.
    start_->setTouchEnabled(false);
    start_->setGrayScale(true, true);
    scene->addChild(start_);

    // The role comes first, because the name drawn next depends on it.
    _selectAvatar(0);
    onGenerateName();

    // The rename layer is added at order 1, above this screen's other children, which are added
    // without an order.
    if (kt::json::intAt(ReturnBaseData::instance()->baseDataJson, "isNew") == kMergeRenameNeeded) {
        if (MergeSeverResetNameLayer* rename = MergeSeverResetNameLayer::create()) addChild(rename, 1);
    }
    return true;
}

// ---- roles ---------------------------------------------------------------------------------

void CreateScreen::onSelectAvatar(engine::Object* sender) {
    if (auto* area = dynamic_cast<engine::Node*>(sender)) _selectAvatar(area->getTag());
}

void CreateScreen::onMoveToPage(int page) { _selectAvatar(page); }

void CreateScreen::_selectAvatar(int role) {
    // A repeat or an index out of range changes nothing. This also keeps selected_ usable as an
    // index once the first role is chosen.
    if (role == selected_ || role < 0 || role >= kRoles) return;
    // The old head is put back before selected_ changes, as its index is needed for that; the very
    // first call has no old head.
    if (selected_ >= 0) heads_[static_cast<size_t>(selected_)]->setDisplayFrameWithName(smallAvatar(selected_, false));
    // Must be set before the pager is moved below, or the pager's callback would not be recognised
    // as a repeat.
    selected_ = role;
    heads_[static_cast<size_t>(role)]->setDisplayFrameWithName(smallAvatar(role, true));
    // The pager's callback comes back here and stops at the first step.
    if (pager_->getCurrentPage() != role) pager_->moveToPage(role);
    intro_->setDisplayFrameWithName(intro(role));
    intro_->setOpacity(0);
    intro_->runAction(engine::FadeIn::create(0.3f));
}

// ---- the name ------------------------------------------------------------------------------

void CreateScreen::onGenerateName(engine::Object*) {
    // A drawn name is not checked against the rules.
    nameBox_->setText(TMNameGenerator::shared()->generateName(selected_ == kFemaleRole ? 1 : 0));
    start_->setGrayScale(false, true);
    start_->setTouchEnabled(true);
}

// Gives the tip for the first rule broken, or 0 for a legal name. A name that begins with M and a
// digit and is also too long therefore gets the M tip.
int CreateScreen::refusalOf(const std::string& name) const {
    if (kt::names::beginsWithMAndDigit(name)) return kTipStartsWithMDigit;
    if (kt::names::tooLong(name, limits_)) return kTipTooLong;
    if (kt::names::tooShort(name, limits_)) return kTipTooShort;
    return 0;
}

bool CreateScreen::_isNameLegal(const std::string& name) const { return refusalOf(name) == 0; }

void CreateScreen::onStartGame(engine::Object*) {
    const std::string name = nameBox_->getText();
    // The full check is needed here because editBoxReturn looks at length alone and a drawn name
    // is not checked at all.
    if (const int tip = refusalOf(name)) {
        // No button: it closes itself.
        MyAlertView::openMyAlertView("alert", KTStatic::shared()->getTipByID(tip).c_str(), nullptr, "", "");
        return;
    }
    const Json::Value& init = KTStatic::shared()->getConfigJson("init");
    // What is sent is the init configuration's entry for the role, as a number, and not the role
    // index itself.
    KTServerProtocol::sendProtocol_createRole(name.c_str(), kt::json::toInt(kt::json::element(init, selected_)));
}

// Moves by an offset and not to a fixed place, so each lift needs its matching drop; an unmatched
// one would leave the screen shifted. The callback comes last in the sequence, after the move has
// ended.
void CreateScreen::moveScreen(float dy) {
    runAction(
        engine::Sequence::create({engine::MoveBy::create(0.2f, engine::Vec2(0, dy)),
                                  engine::CallFunc::create(this, engine::selector(&CreateScreen::setEditBoxPos))}));
}

// The value written is the one just read: the screen moved, not the box within it. The point is to
// run the box's setPosition again once the screen has come to rest.
void CreateScreen::setEditBoxPos() { nameBox_->setPosition(nameBox_->getPosition()); }

void CreateScreen::editBoxEditingDidBegin(engine::EditBox*) { moveScreen(kKeyboardLift); }

void CreateScreen::editBoxReturn(engine::EditBox*) {
    // Greys the button by length only, after typing ends; the M-and-digit rule shows up when start
    // is pressed.
    start_->setGrayScale(
        kt::names::tooLong(nameBox_->getText(), limits_) || kt::names::tooShort(nameBox_->getText(), limits_), true);
    moveScreen(-kKeyboardLift);
}
