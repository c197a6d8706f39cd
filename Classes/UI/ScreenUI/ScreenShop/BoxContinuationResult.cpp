/*
 * Lays the drops out on the popup's panel. initWithJson walks the array once, takes each picture
 * from iconFrameOf and each count text from countText, and carries a running x and y from one
 * frame to the next. The button it makes last calls closeView, which ends the popup.
 */
#include "Classes/UI/ScreenUI/ScreenShop/BoxContinuationResult.h"

#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "engine/LabelBMFont.h"
#include "framework/TMUtils.h"

namespace {

using kt::json::element;
using kt::json::intAt;

// Both values are tested before getCardType is asked, in iconFrameOf and again in initWithJson, so
// neither is looked up as a card.
constexpr int kItemsGrouped = 49111;
constexpr int kNoCardDrop = 49112;

// The picture id of a record: its "pid" when set, else the id itself.
int pictureOf(const Json::Value& staticRecord, int id) {
    const int pid = kt::json::textToInt(kt::json::member(staticRecord, "pid"));
    return pid != 0 ? pid : id;
}

}  // namespace

BoxContinuationResult* BoxContinuationResult::create() { return engine::createAutoreleased<BoxContinuationResult>(); }

bool BoxContinuationResult::init() { return KTPopup::init(0); }

std::string BoxContinuationResult::iconFrameOf(int v) {
    if (v == kItemsGrouped || v == kNoCardDrop) return TMFormat("%d_other.png", v);
    KTStatic* data = KTStatic::shared();
    switch (KTStatic::getCardType(v)) {
    // Type 2 reads the hero record and the types listed below the item record, because either may
    // name another picture through its pid. The remaining types use the id directly, with no
    // lookup.
    case 2: return TMFormat("%d_small.png", pictureOf(data->getHeroJson(v), v));
    case 0:
    case 1:
    case 4:
    case 33:
    case 100: return TMFormat("%d_small.png", pictureOf(data->getItemJson(v), v));
    default: return TMFormat("%d_small.png", v);
    }
}

std::string BoxContinuationResult::countText(int count) {
    // The division drops the remainder: 12999 gives "x12k", not "x13k".
    return count < 10000 ? TMFormat("x%i", count) : TMFormat("x%ik", count / 1000);
}

void BoxContinuationResult::initWithJson(const Json::Value& drops) {
    // Without a panel nothing is built and closeButton stays null.
    if (!panel) return;
    const engine::Size p = panel->getContentSize();
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("common_lbl_yunqizhenhao.png");
    title->setPosition(0.5f * p.width, 0.95f * p.height);
    panel->addChild(title);
    float x = 0.15f * p.width, y = 0.7f * p.height;
    for (int i = 0; i < kt::json::size(drops); ++i) {
        const Json::Value& drop = element(drops, i);
        engine::Sprite* frame = engine::Sprite::create("squadRectNormal_0.png");
        const engine::Size f = frame->getContentSize();
        // Index 5 opens the second row at the starting x; index 0 keeps the position set before
        // the loop.
        if (i == kPerRow) {
            x = 0.15f * p.width;
            y -= f.height + 20;
        } else if (i > 0) {
            // The step uses the same 0.9 as the frame's scale, so neighbouring frames touch
            // without overlapping.
            x += 0.9f * f.width;
        }
        frame->setPosition(x, y);
        frame->setScale(0.9f);
        panel->addChild(frame);
        engine::Sprite* back = engine::Sprite::create("cardBgSmall.png");
        back->setPosition(f.width / 2, f.height / 2);
        frame->addChild(back);
        const int v = intAt(drop, "box_reward");
        engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(iconFrameOf(v));
        const bool hero = v != kItemsGrouped && v != kNoCardDrop && KTStatic::getCardType(v) == 2;
        icon->setScale(hero ? 0.7f : 0.9f);
        icon->setPosition(f.width / 2, f.height / 2);
        frame->addChild(icon);
        const int count = intAt(drop, "box_reward_cnt");
        if (count > 1) {
            engine::LabelBMFont* label = engine::LabelBMFont::create(countText(count), "buld_huangsezi.fnt");
            // The label hangs on the panel, not on the frame, so it takes panel coordinates and
            // escapes the frame's 0.9 scale.
            label->setPosition(x, y - 30);
            panel->addChild(label, 1);
        }
    }
    closeButton = TMButton::buttonWithSpriteFrameName("common_btn_shouqianniu.png", getTouchPriority() - 1, this,
                                                      engine::selector(&BoxContinuationResult::closeView), 0.9f);
    closeButton->setPosition(0.5f * p.width, 0.2f * p.height);
    panel->addChild(closeButton);
}

void BoxContinuationResult::closeView(engine::Object*) {
    // Holds a reference until the method returns, so the popup outlives onClose even if that call
    // drops the last other one.
    const engine::RefPtr<BoxContinuationResult> self(this);
    onClose();
}
