/*
 * Forwards platform input to the engine: touches and keys go to dispatchers looked up through the
 * shared Director, text to the shared IMEDispatcher. Touch positions pass through the view's
 * frameToView before they are dispatched. The touch and key entries first run installEngineInput,
 * so whichever arrives first also registers the back key handler and the texture reload hook.
 */
#include "host/TouchEntry.h"

#include "engine/Director.h"
#include "engine/IMEDispatcher.h"
#include "engine/KeypadDispatcher.h"
#include "engine/TextureCache.h"
#include "engine/TouchDispatcher.h"
#include "host/NativeEntry.h"

namespace host {

namespace {

// Set once and never cleared, so the reload hook is added a single time however many events
// arrive.
bool gInstalled = false;

engine::TouchDispatcher* touches() { return engine::Director::shared()->getTouchDispatcher(); }

engine::Vec2 toView(float x, float y) {
    return engine::Director::shared()->getOpenGLView()->frameToView(engine::Vec2(x, y));
}

std::vector<engine::TouchPoint> toPoints(const std::vector<PixelTouch>& in) {
    std::vector<engine::TouchPoint> out;
    out.reserve(in.size());
    // Order and ids are kept; an empty list stays empty.
    for (const auto& t : in) out.push_back({t.id, toView(t.x, t.y)});
    return out;
}

}  // namespace

void installEngineInput() {
    if (gInstalled) return;
    gInstalled = true;
    setBackKeyHandler([] { engine::Director::shared()->getKeypadDispatcher()->dispatchBackKey(); });
    addContextReloadHook([] { engine::TextureCache::shared()->reloadAllTextures(); });
}

void nativeTouchesBegin(int id, float x, float y) {
    installEngineInput();
    touches()->handleTouchesBegin({{id, toView(x, y)}});
}

void nativeTouchesEnd(int id, float x, float y) {
    installEngineInput();
    touches()->handleTouchesEnd({{id, toView(x, y)}});
}

void nativeTouchesMove(const std::vector<PixelTouch>& t) {
    installEngineInput();
    touches()->handleTouchesMove(toPoints(t));
}

void nativeTouchesCancel(const std::vector<PixelTouch>& t) {
    installEngineInput();
    touches()->handleTouchesCancel(toPoints(t));
}

bool nativeKeyDown(int keyCode) {
    installEngineInput();
    auto* keypad = engine::Director::shared()->getKeypadDispatcher();
    // Other codes reach no dispatcher: 24, for instance, falls through to false.
    if (keyCode == kKeyCodeBack) return keypad->dispatchBackKey();
    if (keyCode == kKeyCodeMenu) return keypad->dispatchMenuKey();
    return false;
}

void nativeInsertText(const std::string& text) {
    // The length counts bytes, not characters: a two-byte UTF-8 letter passes 2.
    engine::IMEDispatcher::shared()->dispatchInsertText(text.data(), static_cast<int>(text.size()));
}

void nativeDeleteBackward() { engine::IMEDispatcher::shared()->dispatchDeleteBackward(); }

std::string nativeGetContentText() { return engine::IMEDispatcher::shared()->getContentText(); }

}  // namespace host
