// The help panels of the gem screens (composite, fusion, inlay, slot recast): a dimmed
// screen, a dark and a yellow panel that pop in, a title picture and the rules as tip
// texts. Opened on the popup stack by the controller; a tap anywhere closes the panel and
// nothing below it reacts meanwhile.
#pragma once

#include <vector>

#include "engine/Sprite.h"
#include "framework/TMLayer.h"

class KTGemReadmeView : public TMLayer {
public:
    bool init() override;
    void onEnter() override;
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return true; }
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    const char* typeName() const override { return "KTGemReadmeView"; }

    engine::Sprite* yellowPanel = nullptr;
    // The tip texts in their order, top to bottom.
    std::vector<engine::Node*> texts;
    engine::Sprite* title = nullptr;

protected:
    // Rich texts wrapped at 0.7 of the yellow panel, the title on the panel's top edge.
    void addRichTexts(const char* titlePicture, const std::vector<int>& tips);
    // Plain texts in a 250 wide box, the title 170 above the panel's middle.
    void addPlainTexts(const char* titlePicture, const std::vector<int>& tips);
};

class KTGemCompositeReadmeView : public KTGemReadmeView {
public:
    bool init() override;
    const char* typeName() const override { return "KTGemCompositeReadmeView"; }
};

class KTGemFuseReadmeView : public KTGemReadmeView {
public:
    bool init() override;
    const char* typeName() const override { return "KTGemFuseReadmeView"; }
};

class KTGemInlayReadmeView : public KTGemReadmeView {
public:
    bool init() override;
    const char* typeName() const override { return "KTGemInlayReadmeView"; }
};

class KTGemRecastReadmeView : public KTGemReadmeView {
public:
    bool init() override;
    const char* typeName() const override { return "KTGemRecastReadmeView"; }
};
