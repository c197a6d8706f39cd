/*
 * Derives the scale and the centred viewport from frame size, design size and policy, and records
 * scissor changes as GL calls. Both size setters end in updateScale, on which the coordinate
 * methods rely.
 */
#include "engine/GLView.h"

#include <algorithm>

#include "engine/CallRecord.h"

namespace engine {

void GLView::setFrameSize(float w, float h) {
    frameSize_ = Size(w, h);
    updateScale();
}

void GLView::setDesignResolutionSize(float w, float h, ResolutionPolicy policy) {
    // Ignored entirely, keeping the former size and policy; updateScale divides by these values.
    if (w <= 0 || h <= 0) return;
    designSize_ = Size(w, h);
    policy_ = policy;
    updateScale();
}

void GLView::updateScale() {
    if (designSize_.width <= 0 || designSize_.height <= 0) return;
    scaleX_ = frameSize_.width / designSize_.width;
    scaleY_ = frameSize_.height / designSize_.height;
    switch (policy_) {
    case ResolutionPolicy::ExactFit: break;
    case ResolutionPolicy::NoBorder: scaleX_ = scaleY_ = std::max(scaleX_, scaleY_); break;
    case ResolutionPolicy::ShowAll: scaleX_ = scaleY_ = std::min(scaleX_, scaleY_); break;
    case ResolutionPolicy::FixedHeight:
        scaleX_ = scaleY_;
        // The design width follows the frame: 800x960 with a design height of 480 gives scale 2
        // and width 400, filling the frame.
        designSize_.width = frameSize_.width / scaleX_;
        break;
    case ResolutionPolicy::FixedWidth:
        scaleY_ = scaleX_;
        designSize_.height = frameSize_.height / scaleY_;
        break;
    }
    float vw = designSize_.width * scaleX_, vh = designSize_.height * scaleY_;
    // For an 800x960 frame and a 320x480 design, ShowAll (scale 2) leaves 80 pixels free at each
    // side; NoBorder (scale 2.5) starts at y -120, beyond the frame.
    viewport_ = Rect((frameSize_.width - vw) / 2, (frameSize_.height - vh) / 2, vw, vh);
}

Size GLView::getVisibleSize() const {
    if (policy_ == ResolutionPolicy::NoBorder) return {frameSize_.width / scaleX_, frameSize_.height / scaleY_};
    return designSize_;
}

Vec2 GLView::getVisibleOrigin() const {
    if (policy_ == ResolutionPolicy::NoBorder) {
        Size v = getVisibleSize();
        // In that NoBorder case 384 of 480 points are visible in height, so the origin's y is 48.
        return {(designSize_.width - v.width) / 2, (designSize_.height - v.height) / 2};
    }
    return {};
}

Vec2 GLView::frameToView(Vec2 pixel) const {
    if (scaleX_ == 0 || scaleY_ == 0) return pixel;
    return {(pixel.x - viewport_.origin.x) / scaleX_, (pixel.y - viewport_.origin.y) / scaleY_};
}

void GLView::setScissorInPoints(float x, float y, float w, float h) {
    scissor_ = Rect(x, y, w, h);
    recordGLCall("scissor", scissor_);
}

void GLView::setScissorEnabled(bool on) {
    scissorOn_ = on;
    recordGLCall(on ? "scissor on" : "scissor off");
}

void GLView::recordGLCall(const std::string& what, Rect r) { appendBoundedReserved(calls_, GLCall{what, r}); }

}  // namespace engine
