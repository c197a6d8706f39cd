/*
 * Tracks unanswered requests by key and keeps the current overlay in gOverlay. The key that makes
 * the list one long builds the view, puts it on the root and starts the tick; later keys only join
 * the list. Closing the last key, closing all or reaching the last tick leads to hide, which takes
 * the overlay down and gives the bottom menu its touch back. Removal clears gOverlay, so the next
 * wait starts with a new overlay and a tick count of zero.
 */
#include "Classes/widgets/WaitForNetwork.h"

#include "Classes/data/KTStatic.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/KTKitShell.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "engine/TouchDispatcher.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";

// Holds no reference: both removal and the destructor clear it, so it does not outlive the
// overlay.
WaitForNetwork* gOverlay = nullptr;
std::function<void()>& droppedHook() {
    // Built on first use, so the hook can be set before an overlay exists, and it carries over
    // from one overlay to the next.
    static std::function<void()> hook;
    return hook;
}

void setBarMenuTouch(bool on) {
    if (engine::Menu* menu = KTKitShell::current()->barMenu()) menu->setTouchEnabled(on);
}

}  // namespace

WaitForNetwork::WaitForNetwork() = default;

WaitForNetwork::~WaitForNetwork() {
    // A removed overlay may be destroyed after a newer one has taken its place, so only its own
    // entry is cleared.
    if (gOverlay == this) gOverlay = nullptr;
}

WaitForNetwork* WaitForNetwork::instance() {
    if (!gOverlay) {
        auto* overlay = new WaitForNetwork();
        overlay->engine::Layer::init();
        overlay->ticks_ = 0;
        overlay->pending_ = engine::Array::create();
        // From here the autorelease pool owns the overlay: unless something such as a parent
        // retains it, the pool's next drain destroys it.
        overlay->autorelease();
        gOverlay = overlay;
    }
    return gOverlay;
}

WaitForNetwork* WaitForNetwork::existing() { return gOverlay; }

void WaitForNetwork::setWaitsDroppedHook(std::function<void()> hook) { droppedHook() = std::move(hook); }

void WaitForNetwork::addWaitForNetWork(float delay, std::string key) { instance()->initWaitForNetwork(delay, key); }

size_t WaitForNetwork::pendingCount() const { return pending_ ? pending_->count() : 0; }

bool WaitForNetwork::isPending(const std::string& key) const {
    if (!pending_) return false;
    for (engine::Object* o : *pending_) {
        if (auto* s = dynamic_cast<engine::String*>(o); s && s->str() == key) return true;
    }
    return false;
}

void WaitForNetwork::initWaitForNetwork(float, const std::string& key) {
    currentKey_ = key;
    duplicate_ = false;
    // Checked before the key is filed, or each key would find itself. currentKey_ has changed by
    // now even for a duplicate.
    if (isPending(key)) {
        duplicate_ = true;
        return;
    }
    pending_->addObject(engine::String::create(key));
    if (pending_->count() != 1) return;
    build();
    // The parent check keeps the overlay from being added, and its tick scheduled, twice.
    if (!duplicate_ && !getParent()) {
        KTKitShell::current()->addToRoot(this, kZOrder);
        schedule(engine::selector(&WaitForNetwork::timeAdd), 1.0f);
    }
}

void WaitForNetwork::build() {
    if (cover_) cover_->removeFromParentAndCleanup(true);
    const engine::Size win = KTKitShell::current()->winSize();
    cover_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), win.width, win.height);
    // Overrides the alpha of 255 above: the cover draws no black and serves as the parent of the
    // pieces.
    cover_->setOpacity(0);
    addChild(cover_);

    background_ = engine::Sprite::createWithSpriteFrameName("waitBg.png");
    background_->setPosition(win.width / 2, win.height / 2);
    background_->setScaleX(2.0f);
    background_->setScaleY(2.5f);
    cover_->addChild(background_);
    const engine::Size bg = background_->getContentSize();
    const engine::Vec2 at = background_->getPosition();

    leftLine_ = engine::Sprite::createWithSpriteFrameName("waitLine.png");
    const float lineW = leftLine_->getContentSize().width;
    // At scale 0.7 half a line is 0.35 of its full width, so the two lines meet at the centre: a
    // width of 100 is drawn 70 wide, centred 35 to each side.
    leftLine_->setPosition(at.x - lineW * 0.35f, at.y - bg.height * 0.25f);
    leftLine_->setScale(0.7f);
    cover_->addChild(leftLine_);
    rightLine_ = engine::Sprite::createWithSpriteFrameName("waitLine.png");
    rightLine_->setFlipX(true);
    rightLine_->setPosition(at.x + lineW * 0.35f, at.y - bg.height * 0.25f);
    rightLine_->setScale(0.7f);
    cover_->addChild(rightLine_);

    figure_ = BoFlash::create("loading_01");
    if (figure_) {
        figure_->setPosition(at.x, at.y + bg.height * 0.15f);
        figure_->playTo("play");
        cover_->addChild(figure_);
    }

    loadingLabel_ =
        BoFont::createStroke("loading...", kFont, 12, engine::Color3B::white(), 1.0f, engine::Color3B::black());
    loadingLabel_->setPosition(at.x, at.y - bg.height * 0.5f);
    cover_->addChild(loadingLabel_);

    cover_->setVisible(false);
    // Needs the background, figure and cover set above, since the hint is placed by them.
    randomStr();
    delayTimeOut();
}

void WaitForNetwork::randomStr() {
    if (hint_) hint_->removeFromParentAndCleanup(true);
    const uint32_t r = engine::Random::next32() % static_cast<uint32_t>(kHintCount);
    // The remainder is 0 to 10, giving tips 50227 to 50237.
    hintTip_ = kFirstHintTip + static_cast<int>(r);
    const std::string text = KTStatic::shared()->getTipByID(hintTip_);
    const engine::Size bg = background_->getContentSize();
    hint_ = BoFont::createStrokeAndShadow(text.c_str(), engine::Size(bg.width * 1.8f, 0),
                                          engine::TextHAlignment::Center, engine::TextVAlignment::Top, kFont, 12,
                                          engine::Color3B::white(), 1.0f, engine::Color3B::black(), 0, 0);
    // Without a figure the height it would have had is used, so the hint stays put. For a
    // background 100 high the hint lands 85 below its centre, under the loading label at 50.
    const float figureY = figure_ ? figure_->getPositionY() : background_->getPositionY() + bg.height * 0.15f;
    hint_->setPosition(background_->getPositionX(), figureY - bg.height);
    cover_->addChild(hint_);
}

void WaitForNetwork::delayTimeOut() {
    cover_->setVisible(true);
    setTouchEnabled(true);
    setBarMenuTouch(false);
}

void WaitForNetwork::registerWithTouchDispatcher() {
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool WaitForNetwork::ccTouchBegan(engine::Touch*, engine::TouchEvent*) { return true; }

void WaitForNetwork::removeFromParentAndCleanup(bool cleanup) {
    // An overlay that has left the root layer is done: the next wait makes a new one.
    if (gOverlay == this) gOverlay = nullptr;
    // May drop the last reference to this overlay, so gOverlay is cleared first and no member is
    // used afterwards.
    engine::Layer::removeFromParentAndCleanup(cleanup);
}

void WaitForNetwork::hide() {
    if (WaitForNetwork* overlay = gOverlay; overlay && overlay->getParent()) {
        overlay->removeFromParentAndCleanup(true);
    }
    // Runs even when there was no overlay to remove, so closing always turns the menu's touch on.
    setBarMenuTouch(true);
}

void WaitForNetwork::closeWaitForNetwork(std::string key) {
    WaitForNetwork* overlay = gOverlay;
    if (overlay && overlay->pending_) {
        engine::Array* list = overlay->pending_;
        for (size_t i = 0; i < list->count(); ++i) {
            auto* s = dynamic_cast<engine::String*>(list->objectAtIndex(i));
            if (s && s->str() == key) {
                list->removeObjectAtIndex(i);
                break;
            }
        }
        // With keys A and B pending, closing A stops here and closing B goes on to hide. An
        // unknown key changes nothing while others wait.
        if (list->count() > 0) return;
    }
    hide();
}

void WaitForNetwork::closeAllNetwork() {
    WaitForNetwork* overlay = gOverlay;
    // Read before the list is cleared, so the hook is called only if a wait was really dropped.
    const bool dropped = overlay && overlay->pending_ && overlay->pending_->count() > 0;
    if (overlay && overlay->pending_) overlay->pending_->removeAllObjects();
    hide();
    // Comes last, when a shown overlay is already gone, so a wait added by the hook gets a new
    // one.
    if (dropped && droppedHook()) droppedHook()();
}

void WaitForNetwork::timeAdd(float) {
    ++ticks_;
    // Ticks 1 to 14 return here. Later keys do not restart the count: one added after tick 10 has
    // only five ticks left.
    if (ticks_ < kTimeOutTicks) return;
    // The scheduler holds this overlay while its tick runs, so it outlives its removal.
    closeAllNetwork();
    KTKitShell* shell = KTKitShell::current();
    if (shell->tutorialShown()) {
        shell->endTutorial();
        shell->returnToLogin();
        return;
    }
    const std::string text = KTStatic::shared()->getTipByID(kTimeOutTip);
    MyAlertView::openMyAlertView("title", text.c_str(), nullptr, "sure", nullptr);
}
