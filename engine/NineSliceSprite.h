// A picture stretched to any size by its nine parts: corners keep their size, edges
// stretch along one axis, the centre along both. Headless it keeps the picture, the cap
// insets and the preferred size, which is its content size.
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/SpriteFrame.h"

namespace engine {

class NineSliceSprite : public Node {
public:
    NineSliceSprite();

    static NineSliceSprite* create();
    static NineSliceSprite* create(const std::string& imageFile);
    static NineSliceSprite* create(const std::string& imageFile, const Rect& rect, const Rect& capInsets);
    static NineSliceSprite* createWithSpriteFrameName(const std::string& frameName);
    static NineSliceSprite* createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets);
    static NineSliceSprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    virtual bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    // The preferred size is the content size; setting either sets both.
    void setPreferredSize(const Size& s);
    const Size& getPreferredSize() const { return contentSize_; }
    void setContentSize(const Size& s) override;
    // The picture's own size.
    const Size& getOriginalSize() const { return originalSize_; }

    // A zero rectangle means the centre third of the picture.
    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    const Rect& getCapInsets() const { return capInsets_; }
    // The insets actually used (the default applied).
    Rect effectiveCapInsets() const;
    void setInsetLeft(float v);
    void setInsetTop(float v);
    void setInsetRight(float v);
    void setInsetBottom(float v);

    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame_; }
    const std::string& getPictureName() const { return pictureName_; }
    bool isMissing() const { return frame_ && frame_->isMissing(); }

    const char* typeName() const override { return "NineSliceSprite"; }
    std::string describe() const override;

private:
    RefPtr<SpriteFrame> frame_;
    Size originalSize_;
    Rect capInsets_;
    std::string pictureName_;
    bool fromFrame_ = false;
};

}  // namespace engine
