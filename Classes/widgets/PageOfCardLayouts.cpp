// The head and small-card layouts of the card face, and the empty slot face.
#include <algorithm>

#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/PageOfCardParts.h"
#include "engine/TextureCache.h"
#include "framework/TMUtils.h"

using namespace kt::card;

namespace {

const engine::Color3B kLevelGreen(157, 250, 0);

// Kinds 2 and 3 have marks of their own; any other kind falls through to the equipped mark.
const char* inUseMarkOf(int kind) {
    if (kind == 2) return "publicSquaded.png";
    if (kind == 3) return "publicCalled.png";
    return "publicEquiped.png";
}

// Stars in a row centred on the frame, at `rise` above the frame's centre plus a star's
// height.
void placeStars(engine::Layer* layer, int n, engine::Vec2 f, float rise, engine::Vec2* last = nullptr) {
    static const std::string kStar = "squadHeadStar.png";
    for (int i = 0; i < n; ++i) {
        engine::Sprite* star = fromFile(kStar);
        const engine::Size s = star->getContentSize();
        // Stars step by 0.7 of their width, so neighbours overlap, and the row stays centred for
        // any count. With three stars 20 wide the centres fall at f.x - 14, f.x and f.x + 14.
        const engine::Vec2 at(f.x - 0.35f * n * s.width + 0.7f * i * s.width + 0.35f * s.width, f.y + rise + s.height);
        star->setPosition(at);
        layer->addChild(star);
        // Overwritten on each pass, so after the loop it holds the place of the final star.
        if (last) *last = at;
    }
    // With no stars, the place of a lone star, by its size read without making one.
    if (last && n <= 0) *last = engine::Vec2(f.x, f.y + rise + engine::Sprite::sizeOfImage(kStar).height);
}

}  // namespace

// Dresses a face whose picture and frame already exist, since both are rescaled before anything is
// added. All places are measured from framePos() and frameSize(), so the parts follow the frame.
// Each flag can hide its part, but a part also needs data: a level of 0 shows no label even with
// showLevel set.
void PageOfCard::layoutHead(bool showStars, bool showCount, bool showLevel) {
    const engine::Vec2 f = framePos();
    const engine::Size fs = frameSize();
    picture->setScale(1.f);
    frame->setScale(0.8f);

    selectionFrame = fromFile("squadRectNormal.png");
    selectionFrame->setPosition(f);
    // Same scale as the frame, so the selection rim lines up with it once made visible.
    selectionFrame->setScale(0.8f);
    selectionFrame->setVisible(false);
    addChild(selectionFrame);

    if (showStars) {
        // The star-step badge goes by the last star's place, the only reader of it.
        const bool stepShown = starStep > 0 && showsStarStep(kind);
        engine::Vec2 last;
        // The null pointer spares placeStars the image size lookup when no badge will use the
        // result.
        placeStars(starLayer, starCount, f, -0.4f * fs.height, stepShown ? &last : nullptr);
        if (stepShown) {
            engine::Sprite* step = fromFile(TMFormat("kp_%i.png", starStep));
            step->setPosition(last.x - 5, last.y + 20);
            starLayer->addChild(step);
        }
    }
    if (shownLevel != 0 && showLevel) {
        levelLabel = stroke(std::to_string(shownLevel), 12, engine::Color3B::white());
        levelLabel->setPosition(f.x + 0.31f * fs.width, f.y + 0.32f * fs.height);
        addChild(levelLabel);
    }
    if (kind == 4 && showCount) addCountBadge(0.4f, 0, ReturnBaseData::instance()->getItemCount(shownTypeId));
}

// Stacks one icon per renewal down the frame's right edge and keeps each in renewalIcons. Nothing
// is added without a record or a shown id.
void PageOfCard::addSmallRenewalIcons(const Json::Value& record) {
    // The record's "card_id" is the id the face shows.
    if (record.isNull() || shownUniqueId == 0) return;
    // Caps the column at kMostIcons; a count of zero or less adds nothing.
    const int n = std::min(shownRenewals, static_cast<int>(kMostIcons));
    const engine::Vec2 f = framePos();
    const engine::Size fs = frameSize();
    for (int i = 0; i < n; ++i) {
        engine::Sprite* icon = fromFrame("renewalIcon.png");
        const engine::Size s = icon->getContentSize();
        icon->setScale(0.8f);
        // The size was read before scaling, so the offsets use the full height. An icon 20 high is
        // drawn 16 high and the next one sits 12.8 lower, which makes the column overlap slightly.
        icon->setPosition(f.x + 0.5f * fs.width - 0.5f * s.width, f.y + 0.5f * fs.height - 5 - 0.64f * i * s.height);
        addChild(icon, 120);
        renewalIcons.push_back(icon);
    }
}

// Needs background as well as picture, because the in-use mark and the level are placed against
// the background while the stars and group badge follow the frame. A face made by
// initEmptyPageOfCard has a null background and can't take this layout.
void PageOfCard::layoutSmall(bool showStars, bool showCount, bool showLevel) {
    const engine::Vec2 f = framePos();
    const engine::Size fs = frameSize();
    const engine::Vec2 b = background->getPosition();
    const engine::Size bs = background->getContentSize();
    picture->setScale(0.7f);

    static const std::string choice = "squadRectChoice_0.png";
    selectionFrame = fromFile(choice);
    selectionFrame->setPosition(f);
    selectionFrame->setVisible(false);
    addChild(selectionFrame);

    if (showStars) {
        placeStars(starLayer, starCount, f, -0.5f * fs.height);
        if (starStep != 0 && showsStarStep(kind)) {
            engine::Sprite* step = fromFile(TMFormat("kp_%i.png", starStep));
            // Anchored at its right edge, so a wider step picture grows leftwards and its right
            // side stays put at 0.45 of the selection frame's width from the centre.
            step->setAnchorPoint(engine::Vec2(1, 0.5f));
            const engine::Vec2 s = selectionFrame->getPosition();
            step->setPosition(s.x + 0.45f * selectionFrame->getContentSize().width, s.y - 5);
            starLayer->addChild(step);
        }
    }
    if (inUse) {
        inUseMark = fromFile(inUseMarkOf(kind));
        inUseMark->setPosition(b.x, b.y - 0.5f * bs.height + 0.65f * inUseMark->getContentSize().height);
        addChild(inUseMark);
    }
    if (shownLevel != 0 && showLevel) {
        static const std::string levelPicture = "common_icon_lv.png";
        levelIcon = fromFrame(levelPicture);
        // Icon and label are both anchored at the left middle, so the label can start exactly
        // where the icon's width ends, whatever the number of digits.
        levelIcon->setAnchorPoint(engine::Vec2(0, 0.5f));
        levelIcon->setPosition(b.x - 0.5f * bs.width, b.y + 0.45f * bs.height);
        addChild(levelIcon, 1);
        levelLabel = stroke(std::to_string(shownLevel), 10, kLevelGreen);
        levelLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
        levelLabel->setPosition(levelIcon->getPositionX() + levelIcon->getContentSize().width,
                                levelIcon->getPositionY());
        addChild(levelLabel, 1);
    }
    if (kind == 4 && showCount) addCountBadge(0.5f, 0, ReturnBaseData::instance()->getItemCount(shownTypeId));
    // Everything below concerns the group badge, which only kind 2 with a known group carries.
    if (kind != 2 || shownGroup == kNoGroup) return;

    // A style without an element word shows "??" rather than a picture of no name.
    const std::string word = KTStatic::getKeltoGroupName(shownGroup);
    engine::Node* badge = nullptr;
    if (word.empty()) {
        badge = BoFont::create("??", kFont, 12, engine::Color3B::white());
    } else {
        groupBadge = fromFile("kt_" + word + ".png");
        badge = groupBadge;
    }
    const engine::Size s = badge->getContentSize();
    // Tucks the badge inside the frame's lower right corner: with a frame 80 wide and a badge 20
    // wide, its centre is at f.x + 30 and its right edge meets the frame's at f.x + 40.
    engine::Vec2 at(f.x + 0.5f * fs.width - 0.5f * s.width, f.y - 0.5f * fs.height + 0.5f * s.height);
    // These two groups are pushed outwards and down, partly past the corner.
    if (shownGroup == -3 || shownGroup == -1) at = at + engine::Vec2(0.3f * s.width, -0.2f * s.height);
    badge->setPosition(at);
    // Added before the badge so that it is drawn beneath it.
    if (KTStatic::getStyleType(shownGroup) == 1) {
        groupBackdrop = fromFile("kt_bg.png");
        groupBackdrop->setPosition(at);
        addChild(groupBackdrop);
    }
    addChild(badge);
}

// Makes the sprite itself the slot's background and clears the card state that a filled face would
// use. The children are placed from the sprite's lower left corner, not from framePos().
bool PageOfCard::initEmptyPageOfCard(int kind_) {
    kind = kind_;
    inUse = false;
    inUseMark = nullptr;
    background = nullptr;
    sheetName.clear();
    engine::Texture2D* texture = engine::TextureCache::shared()->addImage("squadHeadBg_1.png");
    const engine::Size size = texture->getContentSize();
    // Leaves before any child is added, so a failed init has no half-built face.
    if (!initWithTexture(texture, engine::Rect(0, 0, size.width, size.height), false)) return false;
    pictureName_ = "squadHeadBg_1.png";
    setCascadeColorEnabled(true);
    const engine::Vec2 centre(size.width / 2, size.height / 2);

    engine::Sprite* unlock = fromFile("squadUnlockRect.png");
    unlock->setPosition(unlock->getContentSize().width / 2, unlock->getContentSize().height / 2);

    // Kinds without a case get no placeholder and leave picture as it was; they show just the
    // question mark and the unlock picture.
    const char* placeholder = nullptr;
    switch (kind) {
    case 0: placeholder = "emptyWeapon.png"; break;
    case 1: placeholder = "emptyArmor.png"; break;
    case 2: placeholder = "emptyHead.png"; break;
    case 33: placeholder = "emptyCowry.png"; break;
    default: break;
    }
    if (placeholder) {
        picture = fromFile(placeholder);
        if (kind == 2) picture->setScale(0.8205128f);
        picture->setPosition(centre);
        addChild(picture);
    }
    engine::Sprite* question = fromFile("squadQueMark.png");
    question->setPosition(centre);
    addChild(question);
    // Created first but added last, so it is drawn over the placeholder and the question mark.
    addChild(unlock);
    return true;
}
