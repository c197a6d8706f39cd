#include "framework/TMLayer.h"

#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "framework/TMUtils.h"
#include "framework/platform/TMResource.h"

namespace {
engine::TouchDispatcher* dispatcher() { return engine::Director::shared()->getTouchDispatcher(); }
}  // namespace

TMLayer::TMLayer() {
    touchPriority_ = 0;
    swallowsTouches_ = false;
}

TMLayer::~TMLayer() {
    if (!usedSheets_.empty()) {
        for (const std::string& sheet : usedSheets_) TMResource::shared()->unuseResource(sheet);
        usedSheets_.clear();
    }
    for (const std::string& name : cachedAnimations_) engine::AnimationCache::shared()->removeAnimationByName(name);
    cachedAnimations_.clear();
    engine::TextureCache::shared()->removeUnusedTexturesNextFrame();
}

TMLayer* TMLayer::create() { return engine::createAutoreleased<TMLayer>(); }

bool TMLayer::init() { return engine::Layer::init(); }

bool TMLayer::ccTouchBegan(engine::Touch*, engine::TouchEvent*) { return false; }
void TMLayer::ccTouchMoved(engine::Touch*, engine::TouchEvent*) {}
void TMLayer::ccTouchEnded(engine::Touch*, engine::TouchEvent*) {}
void TMLayer::ccTouchCancelled(engine::Touch*, engine::TouchEvent*) {}

void TMLayer::registerWithTouchDispatcher() {
    dispatcher()->addTargetedDelegate(this, touchPriority_, swallowsTouches_);
}

void TMLayer::setTouchPriority(int priority) { touchPriority_ = priority; }
int TMLayer::getTouchPriority() const { return touchPriority_; }
bool TMLayer::getIsSwallowTouch() const { return swallowsTouches_; }
void TMLayer::setIsSwallowTouch(bool swallow) { swallowsTouches_ = swallow; }
engine::Rect TMLayer::getConditionalTouchRect() const { return conditionalTouchRect_; }
void TMLayer::setConditionalTouchRect(const engine::Rect& rect) { conditionalTouchRect_ = rect; }
void TMLayer::doNothing(engine::Object*) {}

bool TMLayer::onAssignCCBMemberVariable(engine::Object*, const char*, engine::Node*) { return true; }
engine::SelMenuHandler TMLayer::resolveMenuItemSelector(engine::Object*, const char*) { return nullptr; }
engine::SelCallFuncN TMLayer::resolveCallFuncSelector(engine::Object*, const char*) { return nullptr; }
engine::SelControlHandler TMLayer::resolveControlSelector(engine::Object*, const char*) { return nullptr; }
void TMLayer::onNodeLoaded(engine::Node*, engine::SceneFileReader*) {}

engine::Node* TMLayer::ccbReadNode(const char* path) {
    if (!path) return nullptr;
    engine::SceneFileReader* reader = engine::SceneFileReader::create(this, this, this);
    const engine::Size design = engine::Director::shared()->getOpenGLView()->getDesignResolutionSize();
    return reader->readNodeGraphFromFile(path, this, design);
}

engine::Layer* TMLayer::ccbReadLayer(const char* path) { return dynamic_cast<engine::Layer*>(ccbReadNode(path)); }

void TMLayer::use(const std::string& plist) {
    usedSheets_.push_back(plist);
    TMResource::shared()->useResource(plist);
}

void TMLayer::useForever(const std::string& plist) { TMResource::shared()->useResource(plist); }

void TMLayer::useAnimation(const char* frameNameFormat, int first, int last, float delay, const char* name,
                           bool pingPong, bool fromFrameCache) {
    if (!name) return;
    TMMakeCachedAnimation(frameNameFormat, first, last, delay, name, pingPong, fromFrameCache);
    cachedAnimations_.push_back(name);
}

bool TMLayer::isTouchInside(engine::Touch* touch) {
    if (!touch) return false;
    engine::Vec2 world = engine::Director::shared()->convertToGL(touch->getLocationInView());
    if (!(conditionalTouchRect_ == engine::Rect()) && !conditionalTouchRect_.containsPoint(world)) return false;
    engine::Vec2 local = convertToNodeSpace(world);
    engine::Rect area(0, 0, contentSize_.width * scaleX_, contentSize_.height * scaleY_);
    return area.containsPoint(local);
}

void TMLayer::claimTouch(engine::Touch* touch) {
    if (!touch) return;
    auto* self = static_cast<engine::TargetedTouchDelegate*>(this);
    // A snapshot: cancelling a holder may add or remove handlers.
    for (auto& handler : dispatcher()->targetedHandlers()) {
        engine::TouchSet& claimed = handler->claimedTouches();
        if (handler->getDelegate() == self) {
            if (!claimed.contains(touch)) claimed.add(touch);
        } else if (claimed.contains(touch)) {
            if (!handler->isRemoved()) handler->getDelegate()->ccTouchCancelled(touch, nullptr);
            claimed.remove(touch);
        }
    }
}

void TMLayer::unclaimTouch(engine::Touch* touch) {
    if (!touch) return;
    if (auto* handler = dispatcher()->findTargetedHandler(this)) handler->claimedTouches().remove(touch);
}

void TMLayer::setDebugDraw() {
    auto* outline = engine::DrawNode::create();
    const float w = contentSize_.width, h = contentSize_.height;
    outline->drawPolygon({{0, 0}, {w, 0}, {w, h}, {0, h}}, engine::Color4F(0, 0, 1, 0.5f), 1.f,
                         engine::Color4F(1, 0, 1, 1));
    addChild(outline, 10);
}
