/*
 * Fills a popup with one cell per reward, each built from an entry of id, count and an optional
 * number of stars. create makes the empty popup; initWithJson must follow once, as it adds the
 * cells and the close button to the panel.
 */
#include "Classes/UI/ScreenUI/Events/ScreenGunKingTenShotResult.h"

#include <algorithm>
#include <string>

#include "Classes/UI/ScreenUI/Events/ScreenBigWheel.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "engine/LabelBMFont.h"
#include "framework/TMButton.h"
#include "framework/TMUtils.h"

using kt::json::element;
using kt::json::toInt;

namespace {
// Stars are pictures drawn from a number in the data: a bounded row.
constexpr int kMostStars = 10;
}  // namespace

ScreenGunKingTenShotResult* ScreenGunKingTenShotResult::create() {
    auto* p = new ScreenGunKingTenShotResult();
    // init can fail before anything else owns the object, so it is deleted here and the caller
    // gets nullptr.
    if (!p->init()) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

bool ScreenGunKingTenShotResult::init() { return KTPopup::init(0); }

// Looks up a "pid" in the item or hero data, depending on the card type. Other types, and a pid of
// 0, fall back to the id itself.
int ScreenGunKingTenShotResult::pictureOf(int id) {
    KTStatic* statics = KTStatic::shared();
    int pid = 0;
    switch (KTStatic::getCardType(id)) {
    case 0:
    case 1:
    case 4:
    case 33: pid = kt::json::textToInt(kt::json::member(statics->getItemJson(id), "pid")); break;
    case 2: pid = kt::json::textToInt(kt::json::member(statics->getHeroJson(id), "pid")); break;
    default: break;
    }
    return pid != 0 ? pid : id;
}

void ScreenGunKingTenShotResult::initWithJson(Json::Value& rewards) {
    const engine::Size p = panel->getContentSize();
    auto* title = engine::Sprite::createWithSpriteFrameName("common_lbl_yunqizhenhao.png");
    title->setPosition(p.width / 2, 0.95f * p.height);
    panel->addChild(title, 1);
    const int n = kt::json::size(rewards);
    for (int i = 0; i < n; ++i) {
        const Json::Value& entry = element(rewards, i);
        const int id = toInt(element(entry, 0));
        const int count = toInt(element(entry, 1));
        auto* frame = engine::Sprite::create("squadRectNormal_0.png");
        frame->setName("reward" + std::to_string(i));
        const engine::Size fs = frame->getContentSize();
        // The first five entries fill row 0, the rest row 1: entry 7 lands in column 2 of row 1.
        // There is no third row, so an eleventh entry would extend the second.
        const int column = i < kPerRow ? i : i - kPerRow;
        const int row = i < kPerRow ? 0 : 1;
        frame->setPosition(0.15f * p.width + static_cast<float>(column) * 0.9f * fs.width,
                           0.65f * p.height - static_cast<float>(row) * fs.height);
        frame->setScale(0.9f);
        panel->addChild(frame, 1);
        auto* background = engine::Sprite::createWithSpriteFrameName("cardBgSmall.png");
        background->setPosition(fs.width / 2, fs.height / 2);
        frame->addChild(background);
        auto* icon = engine::Sprite::createWithSpriteFrameName(TMFormat("%d_small.png", pictureOf(id)));
        icon->setName("icon");
        icon->setPosition(fs.width / 2, fs.height / 2);
        icon->setScale(KTStatic::getCardType(id) == 2 ? 0.7f : 0.9f);
        frame->addChild(icon, 1);
        const engine::Size is = icon->getContentSize();
        const std::string text = ScreenBigWheel::countText(count);
        // countText decides when a count is worth showing; an empty text adds no label.
        if (!text.empty()) {
            auto* label = engine::LabelBMFont::create(text, "buld_huangsezi.fnt");
            label->setName("count");
            label->setPosition(is.width / 2, 0.3f * is.height);
            icon->addChild(label);
        }
        // The cap limits how many sprites bad data can create; a negative number gives none.
        const int stars = std::min(toInt(element(entry, 2)), kMostStars);
        for (int s = 0; s < stars; ++s) {
            auto* star = engine::Sprite::create("squadHeadStar.png");
            star->setScale(1.5f);
            const float w = 1.5f * star->getContentSize().width;
            // Centres the row on the icon. With 3 stars, w = 20 and an icon 80 wide, the stars sit
            // at 20, 40 and 60.
            star->setPosition(is.width / 2 - stars * w / 2 + w / 2 + static_cast<float>(s) * w, 0);
            icon->addChild(star, 1);
        }
    }
    TMButton* close =
        TMButton::buttonWithSpriteFrameName("common_btn_shouqianniu.png", getTouchPriority(), this,
                                            engine::selector(&ScreenGunKingTenShotResult::closeView), 0.9f);
    close->setName("close");
    close->setPosition(0.5f * p.width, 0.2f * p.height);
    panel->addChild(close, 2);
}

void ScreenGunKingTenShotResult::closeView(engine::Object*) {
    // Keeps the popup alive until the handler returns, whatever onClose releases.
    const engine::RefPtr<ScreenGunKingTenShotResult> self(this);
    onClose();
}
