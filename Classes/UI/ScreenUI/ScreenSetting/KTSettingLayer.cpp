/*
 * Builds the settings page from a scene file and then replaces some of its sprites with working
 * controls. Loading the scene fills a name-to-sprite map, and init looks sprites up there to place
 * the code field, the redeem button, the switches, the language list and the guide's touch area.
 * The controls call back into the handlers below, which save settings, send the code, change the
 * language or open the guide. Sprites may be missing from the scene, so the controls made from
 * them can be null and the handlers test for that.
 */
#include "Classes/UI/ScreenUI/ScreenSetting/KTSettingLayer.h"

#include <cstdlib>

#include "Classes/UI/ScreenUI/ScreenSetting/StrategyLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTStatic.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
// Shown when the entered code is not exactly kCodeLength long.
constexpr int kShortCodeTip = 50266;

// A setting that was never saved reads as true, so the switches start on.
bool stored(const char* key) { return engine::UserDefault::shared()->getBoolForKey(key, true); }

// Flushed at once, so the choice does not wait for some later save.
void store(const char* key, bool value) {
    engine::UserDefault::shared()->setBoolForKey(key, value);
    engine::UserDefault::shared()->flush();
}

}  // namespace

KTSettingLayer* KTSettingLayer::create() { return engine::createAutoreleased<KTSettingLayer>(); }

KTSettingLayer::~KTSettingLayer() {
    if (codeField_) {
        codeField_->editing = false;
        // Unhooked first: the detach asks the delegate, and this page is already dying.
        codeField_->setDelegate(nullptr);
        codeField_->detachWithIME();
    }
}

// Fills the map that init works from. A node that is no sprite is logged and left out, so member()
// answers null for it; a name seen twice keeps the later sprite.
bool KTSettingLayer::onAssignCCBMemberVariable(engine::Object*, const char* memberName, engine::Node* node) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    if (!sprite) {
        engine::log("assertion: member %s is not a sprite (%s:%d)", memberName, __FILE__, __LINE__);
        return false;
    }
    members_[memberName] = sprite;
    return true;
}

void KTSettingLayer::onNodeLoaded(engine::Node*, engine::SceneFileReader*) {}

engine::Sprite* KTSettingLayer::member(const std::string& name) const {
    auto it = members_.find(name);
    return it == members_.end() ? nullptr : it->second;
}

// The map holds plain pointers, so the entry goes together with the sprite. Left in place, it
// would let member() return a sprite that may be gone. An unknown name does nothing.
void KTSettingLayer::removeMember(const char* name) {
    if (engine::Sprite* s = member(name)) s->removeFromParentAndCleanup(true);
    members_.erase(name);
}

// The scene must be loaded before the first member() call, because loading is what fills the map.
// The blocks below skip their control when its sprite is absent.
bool KTSettingLayer::init() {
    if (!KTLayer::init()) return false;
    _drawBg(BG_STYLE_3);
    _drawCurtain(false);
    use("TP/SZ.plist");
    const engine::Size win = GameLayer::instance()->winSize;

    page_ = MyScrollView::create(engine::Size(win.width, 0.8f * win.height), nullptr);
    page_->setContentOffset({0, 0}, false);
    page_->setPosition(0, 40);
    page_->scrollAxis = MyScrollView::kAxisVertical;
    page_->layoutSign = 1;
    page_->noSnap = true;
    page_->dragOutside = true;
    page_->setIsSwallowTouch(false);
    page_->setTouchPriority(0);
    addChild(page_);
    if (engine::Node* sheet = ccbReadNode("ccb/sz.ccbi")) {
        // Lines the sheet up with the top of the page. With a window 960 high the page is 768, so
        // a sheet of 900 gets y = -132 and its surplus hangs below the view, to be scrolled to.
        sheet->setPosition(0, 0.8f * win.height - sheet->getContentSize().height);
        page_->addChild(sheet);
    }

    engine::Sprite* title = engine::Sprite::createWithName("sz_shezhi.png");
    const engine::Size ts = title->getContentSize();
    title->setPosition(ts.width / 2 + 5, win.height - 10 - ts.height);
    addChild(title, 3);

    if (engine::Sprite* input = member("duihuanInput")) {
        const engine::Size is = input->getContentSize();
        codeField_ = MyTextFieldTTF::textFieldWithPlaceHolder("", engine::Size(0.8f * is.width, is.height),
                                                              engine::TextHAlignment::Left, kFont, 25);
        codeField_->setType(1);
        codeField_->setColor(engine::Color3B(47, 17, 3));
        // Typed text now passes through onTextFieldInsertText; the destructor has to undo this
        // link.
        codeField_->setDelegate(this);
        codeField_->setPosition(input->getPositionX(), input->getPositionY() - 5);
        input->getParent()->addChild(codeField_, 1);
        // Touches are caught over the whole input picture, while the text field itself takes 80%
        // of its width.
        TMTouchableSpriteSimple* area = TMTouchableSpriteSimple::touchableLayerWithSize(
            is, getTouchPriority(), this, engine::selector(&KTSettingLayer::_onDuihuanTouch));
        area->setPosition(input->getPosition());
        area->setAnchorPoint(input->getAnchorPoint());
        input->getParent()->addChild(area, 1);
    }
    if (engine::Sprite* picture = member("duihuanBtn")) {
        engine::Node* parent = picture->getParent();
        // Read before the picture moves to the button's origin below; the button takes over this
        // place.
        const engine::Vec2 at = picture->getPosition();
        // Keeps the picture alive between leaving its old parent and joining the button. Without
        // this reference the removal could release the last one and free it.
        const engine::RefPtr<engine::Sprite> hold(picture);
        picture->removeFromParentAndCleanup(false);
        redeemBtn_ = TMButton::buttonWithSize(picture->getContentSize(), getTouchPriority(), this,
                                              engine::selector(&KTSettingLayer::_onDuihuanBtnClick), 0.9f);
        picture->setPosition(0, 0);
        picture->setAnchorPoint(engine::Vec2(0, 0));
        redeemBtn_->addChild(picture);
        redeemBtn_->setIsSwallowTouch(true);
        redeemBtn_->setPosition(at);
        parent->addChild(redeemBtn_, 1);
    }
    musicSwitch_ = replaceWithSwitch("yinyueBtn", "sz_kaiqiyinyue.png", "sz_guanbiyinyue.png",
                                     engine::selector(&KTSettingLayer::_onYinYueBtnClick), stored("is_music_on"));
    effectSwitch_ = replaceWithSwitch("yinxiaoBtn", "sz_kaiqiyinxiao.png", "sz_guanbiyinxiao.png",
                                      engine::selector(&KTSettingLayer::_onYinXiaoBtnClick), stored("is_effect_on"));
    notificationSwitch_ =
        replaceWithSwitch("tuisongBtn", "sz_kaiqituisong.png", "sz_guanbituisong.png",
                          engine::selector(&KTSettingLayer::_onTuiSongBtnClick), stored("is_notification_on"));

    removeMember("guanliBtn");
    // The title of the removed button is reused as the heading of the language list.
    if (engine::Sprite* t = member("guanliTitle")) {
        t->setDisplayFrameWithName("sz_languageSwitch.png");
        t->setPositionX(t->getPositionX() + 30);
    }
    if (engine::Sprite* input = member("duihuanInput"); input && member("manageLayer")) {
        const engine::Size is = input->getContentSize();
        languages_ = MyScrollView::create(engine::Size(225, 100), nullptr);
        languages_->setContentOffset({0, 0}, false);
        languages_->setPosition(input->getPositionX() - is.width / 2 - 10, input->getPositionY() - is.height + 10);
        languages_->scrollAxis = MyScrollView::kAxisHorizontal;
        languages_->noSnap = true;
        languages_->dragOutside = false;
        languages_->setIsSwallowTouch(true);
        // The list is one step below this layer's priority number and its buttons two. The buttons
        // do not swallow touches, so a drag that starts on one can still scroll the list.
        languages_->setTouchPriority(getTouchPriority() - 1);
        member("manageLayer")->addChild(languages_, 1);
        const Json::Value& cfg = GameLayer::instance()->onlineConfig;
        // Looking up a name is valid on an object or null only, hence the test. A configuration
        // without languages gives null and an empty list.
        const Json::Value& list = cfg.isObject() ? cfg["languages"] : Json::Value::null;
        float x = 5;
        int count = 0;
        if (list.isObject()) {
            for (const std::string& name : list.getMemberNames()) {
                // The member name is the language number: "3" becomes tag 3, which languageBtnDown
                // reads back. A name that does not start with a number gives 0.
                const int number = std::atoi(name.c_str());
                TMButton* b =
                    TMButton::buttonWithSpriteFrameName("sz_languageBtn.png", getTouchPriority() - 2, this,
                                                        engine::selector(&KTSettingLayer::languageBtnDown), 0.9f);
                b->setIsSwallowTouch(false);
                b->setTag(number);
                const engine::Size bs = b->getContentSize();
                b->setAnchorPoint(engine::Vec2(0, 0));
                b->setPosition(x, 10);
                const Json::Value& label = list[name]["label"];
                engine::LabelTTF* caption =
                    BoFont::createStroke(label.isString() ? label.asCString() : "", kFont, 12,
                                         engine::Color3B(255, 255, 255), 1, engine::Color3B(0, 0, 0));
                caption->setPosition(bs.width / 2, bs.height / 2 + 8);
                b->addChild(caption);
                if (number == GameLayer::instance()->getCurLocalization()) {
                    engine::Sprite* mark = engine::Sprite::createWithName("publicMark.png");
                    mark->setPosition(bs.width / 2, 15);
                    b->addChild(mark);
                }
                languages_->addChild(b);
                x += bs.width + 20;
                ++count;
            }
        }
        languages_->itemTotal = count;
        // Spreads the row's full length, left margin included, over the buttons. Three buttons 60
        // wide end at x = 5 + 3 * 80 = 245, so the extent is about 81.7 and three of them make up
        // 245 again. Zero buttons must not reach the division.
        languages_->itemExtent = count > 0 ? x / static_cast<float>(count) : 0;
        languages_->layoutSign = count < 4 ? 1 : -1;
    }
    removeMember("fankuiBtn");
    if (engine::Sprite* guide = member("gonglueLayer")) {
        // The picture takes no touches itself, so an area of the same size, anchor and position is
        // laid over it.
        TMTouchableSpriteSimple* area = TMTouchableSpriteSimple::touchableLayerWithSize(
            guide->getContentSize(), 0, this, engine::selector(&KTSettingLayer::_onGongLueBtnClick));
        area->setAnchorPoint(guide->getAnchorPoint());
        area->setPosition(guide->getPosition());
        guide->getParent()->addChild(area, 1);
    }
    page_->itemTotal = 4;
    const engine::Sprite* code = member("duihuanLayer");
    // Four items of 1.375 code panels make the page 5.5 panels long: a panel 160 high gives 220 an
    // item and 880 in all. Without the panel the extent is 0.
    page_->itemExtent = 1.375f * (code ? code->getContentSize().height : 0);
    return true;
}

// Puts a switch where a placeholder sprite stands and returns it, or null when the scene has no
// such sprite. `value` sets the first picture shown.
TMTouchableSpriteWithSwitch* KTSettingLayer::replaceWithSwitch(const char* holder, const char* on, const char* off,
                                                               engine::SelCallFuncO selector, bool value) {
    engine::Sprite* place = member(holder);
    if (!place) return nullptr;
    TMTouchableSpriteWithSwitch* s =
        TMTouchableSpriteWithSwitch::switchSpriteWithFrameName(place->getContentSize(), 0, on, off, this, selector);
    s->setAnchorPoint(place->getAnchorPoint());
    s->setPosition(place->getPosition());
    place->getParent()->addChild(s, 1);
    // Comes after size, anchor, position and parent have been copied, since the placeholder may be
    // destroyed here.
    removeMember(holder);
    s->switchTo(value);
    return s;
}

void KTSettingLayer::onClose() {
    // Removal may release the last reference to this page, so no member may be touched after it.
    if (getParent()) removeFromParentAndCleanup(true);
}

void KTSettingLayer::_onDuihuanTouch(engine::Object*) {
    if (!codeField_) return;
    codeField_->editing = true;
    codeField_->attachWithIME();
}

// True refuses the text, false lets the field insert it. A piece is taken whole or refused whole:
// with 5 characters present, 3 more make 8 and go in, while 4 more make 9 and are refused.
bool KTSettingLayer::onTextFieldInsertText(engine::TextFieldTTF* sender, const char* text, int len) {
    if (!text || len <= 0) return true;
    // A first byte above 128 begins a multi-byte character, which a code does not take. Later
    // bytes of the piece are not looked at.
    if (static_cast<unsigned char>(text[0]) > 128) return true;
    // The length is given separately, so the copy supplies the terminator that the counting
    // function needs.
    const std::string typed(text, static_cast<size_t>(len));
    return TMCalcStringLength(sender->getString().c_str()) + TMCalcStringLength(typed.c_str()) > kCodeLength;
}

void KTSettingLayer::_onDuihuanBtnClick(engine::Object*) {
    // Without a field the code is empty, which leads to the tip instead of a request.
    const std::string code = codeField_ ? codeField_->getString() : std::string();
    if (TMCalcStringLength(code.c_str()) == kCodeLength) {
        KTServerProtocol::sendProtocol_useCdkey(code.c_str());
    } else {
        MyMessageNotice::openMessageNotice(KTStatic::shared()->getTipByID(kShortCodeTip).c_str(), 0);
    }
}

// The sound object's mute flag is what gets flipped; the saved setting is its opposite. Going from
// audible to muted stores false, and the switch is then drawn from the stored value.
void KTSettingLayer::_onYinYueBtnClick(engine::Object*) {
    TMSound* sound = TMSound::shared();
    sound->setIsMusicMute(!sound->getIsMusicMute());
    store("is_music_on", !sound->getIsMusicMute());
    if (musicSwitch_) musicSwitch_->switchTo(stored("is_music_on"));
}

void KTSettingLayer::_onYinXiaoBtnClick(engine::Object*) {
    TMSound* sound = TMSound::shared();
    sound->setIsEffectMute(!sound->getIsEffectMute());
    store("is_effect_on", !sound->getIsEffectMute());
    if (effectSwitch_) effectSwitch_->switchTo(stored("is_effect_on"));
}

// No sound object is involved here: the stored value is itself the state that flips.
void KTSettingLayer::_onTuiSongBtnClick(engine::Object*) {
    store("is_notification_on", !stored("is_notification_on"));
    if (notificationSwitch_) notificationSwitch_->switchTo(stored("is_notification_on"));
}

void KTSettingLayer::languageBtnDown(engine::Object* sender) {
    if (auto* n = dynamic_cast<engine::Node*>(sender)) GameLayer::instance()->setCurLocalization(n->getTag());
}

void KTSettingLayer::_onGongLueBtnClick(engine::Object*) {
    // The guide is added to the hub, not to this page; without a hub nothing opens.
    if (ScreenUI* hub = ScreenUI::existing()) {
        if (StrategyLayer* guide = StrategyLayer::create()) hub->addScreenUiChild(guide);
    }
}
