// The gem displays of the composite screen: attribute badges, the gems in the slots, the
// split slot and the preview of what the operation makes.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenGem/KTGemCompositeView.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemModel.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemSlotView.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFont.h"
#include "engine/Action.h"
#include "engine/Actions.h"
#include "engine/Log.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
// The record kind that KTStatic expects for gems. The composite actions of the tabs pass the same
// 9 as a literal.
constexpr int kGemKind = 9;

// The raw attribute values of one gem. Zero means that the gem lacks the attribute, and shown()
// drops it.
struct Values {
    int atk = 0;
    int def = 0;
    int bodySkill = 0;
    float y = 0;
};

// Takes a static index, not a gem id, so callers convert with staticIndexOf first. The values are
// filled by position and must keep the order of the struct.
Values valuesOf(int gemIndex) {
    KTStatic* s = KTStatic::shared();
    return {s->getCardJsonByInt(kGemKind, gemIndex, "atk"), s->getCardJsonByInt(kGemKind, gemIndex, "def"),
            s->getCardJsonByInt(kGemKind, gemIndex, "bodyskill"), s->getCardJsonByFloat(kGemKind, gemIndex, "y")};
}

// The shown attributes in table order: (kind, value).
std::vector<std::pair<int, float>> shown(const Values& v) {
    // The kinds 0 to 3 are the keys iconOf switches on, so both have to change together. Values of
    // 12, 0, 5 and 0 give (0, 12) and (2, 5), in that order, and at most four pairs come out.
    std::vector<std::pair<int, float>> out;
    if (v.atk > 0) out.emplace_back(0, static_cast<float>(v.atk));
    if (v.def > 0) out.emplace_back(1, static_cast<float>(v.def));
    if (v.bodySkill > 0) out.emplace_back(2, static_cast<float>(v.bodySkill));
    if (v.y > 0) out.emplace_back(3, v.y);
    return out;
}

// Kind 0 and any unknown kind share the default icon. Kind 2 is a sprite frame and needs its sheet
// loaded, while the others are picture files.
engine::Sprite* iconOf(int kind) {
    switch (kind) {
    case 1: return engine::Sprite::create("fangyuIcon.png");
    case 2: return engine::Sprite::createWithSpriteFrameName("common_bodyArt.png");
    case 3: return engine::Sprite::create("renshuIcon.png");
    default: return engine::Sprite::create("gongjiIcon.png");
    }
}

// The result is a sprite frame name, not a file: callers pass it to createWithSpriteFrameName.
std::string pictureOf(int gemIndex) {
    return KTStatic::shared()->getCardJsonByString(kGemKind, gemIndex, "imgpath") + "_small.png";
}

engine::LabelTTF* levelText(int gemIndex) {
    const int level = KTStatic::shared()->getCardJsonByInt(kGemKind, gemIndex, "level");
    return BoFont::createStroke(std::to_string(level).c_str(), kFont, 10, engine::Color3B(157, 250, 0), 1,
                                engine::Color3B(0, 0, 0));
}

// Two half turns of 2 seconds make a full turn in 4, repeated for as long as the sprite runs.
engine::Sprite* ring() {
    engine::Sprite* r = engine::Sprite::createWithSpriteFrameName("bshc_zhuan.png");
    r->setName("ring");
    r->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::RotateTo::create(2, 180), engine::RotateTo::create(2, 360)})));
    return r;
}

// Logged when a gem turns out to have no attribute to show, which points to wrong data in the gem
// table.
constexpr const char* kCountLog = "计算有几种数据出错了！";

}  // namespace

// Builds one badge with the icon at the left edge and the value beside it. It is returned without
// a parent, and the caller places and adds it.
engine::Sprite* KTGemCompositeView::getValueSprite(int kind, float value) {
    engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("bshc_di.png");
    bg->setName("valueBadge");
    engine::Sprite* icon = iconOf(kind);
    icon->setPosition(icon->getContentSize().width / 2, bg->getContentSize().height / 2);
    icon->setScale(0.8f);
    bg->addChild(icon);
    char text[32];
    // %g drops trailing zeros, so 12 prints as "12" and 2.5 as "2.5". From a million on it changes
    // to exponent form, and the buffer has room for that too.
    std::snprintf(text, sizeof text, "%g", value);
    engine::LabelTTF* label = engine::LabelTTF::create(text, kFont, 10);
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    // The offset uses the icon's unscaled width, which leaves a small gap: a 20 wide icon is drawn
    // up to x 18 at scale 0.8, and the text starts at 20.
    label->setPosition(icon->getPositionX() + icon->getContentSize().width / 2, icon->getPositionY());
    label->setName("value");
    bg->addChild(label);
    return bg;
}

// Counts by the same > 0 tests that shown() uses, each comparison adding 0 or 1, so 12, 0, 5 and 0
// give 2.
int KTGemCompositeView::getValueNum(int atk, int def, int bodySkill, float y) {
    return (atk > 0) + (def > 0) + (bodySkill > 0) + (y > 0);
}

// Resets the slot, then shows the gem and its attribute badges. An id of 0 stops right after the
// reset, so initSlot(2) alone sets the look of an empty slot.
void KTGemCompositeView::fillGemSlot(KTGemSlotView* slot, int gemId) {
    if (!slot) return;
    slot->initSlot(2);
    if (gemId == 0) return;
    const int s = KTGemModel::staticIndexOf(gemId);
    slot->setImage(s);
    const auto badges = shown(valuesOf(s));
    const int n = static_cast<int>(badges.size());
    // The picture is already set at this point, so a gem without attributes still appears, just
    // without badges.
    if (n == 0) {
        engine::log("%s", kCountLog);
        return;
    }
    const float h = slot->getContentSize().height;
    // Four badges start one step of 14 higher, so three and four end at the same place. For a slot
    // 80 high, four stand at -33, -47, -61 and -75, and three at -47, -61 and -75.
    float y = n == 4 ? -h / 2 + 7 : -h / 2 + 7 - 14;
    for (const auto& [kind, value] : badges) {
        engine::Sprite* badge = getValueSprite(kind, value);
        badge->setPosition(0, y);
        slot->addChild(badge, 10);
        y -= 14;
    }
}

void KTGemCompositeView::updateSlot() {
    fillGemSlot(slotViews[0], model->compositeGems[0]);
    fillGemSlot(slotViews[1], model->compositeGems[1]);
}

void KTGemCompositeView::updateFuseTwoSlot() {
    fillGemSlot(slotViews[0], model->fuseTwoGems[0]);
    fillGemSlot(slotViews[1], model->fuseTwoGems[1]);
}

// Index 2 is the middle slot, in the model's gems as in slotViews.
void KTGemCompositeView::updateFuseThreeSlot() {
    for (int i = 0; i < 3; ++i) fillGemSlot(slotViews[i], model->fuseThreeGems[i]);
}

// An attribute row: icon, gap 3, the whole value, gap 3; the x after the last.
void KTGemCompositeView::addGemRow(engine::Node* parent, int gemIndex, float startX, float y) {
    engine::Node* row = engine::Node::create();
    row->setName("values");
    float x = startX;
    for (const auto& [kind, value] : shown(valuesOf(gemIndex))) {
        engine::Sprite* icon = iconOf(kind);
        const float iw = icon->getContentSize().width;
        icon->setPosition(x + iw / 2, y);
        row->addChild(icon);
        engine::LabelTTF* label =
            engine::LabelTTF::create(std::to_string(static_cast<int>(std::trunc(value))), kFont, 10);
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        label->setPosition(x + iw + 3, y);
        label->setName("value");
        row->addChild(label);
        // An icon 20 wide with a value 14 wide moves x by 20 + 3 + 14 + 3 = 40.
        x += iw + 3 + label->getContentSize().width + 3;
    }
    // The row is a bare node whose size does not follow its children, so the width is set by hand.
    // updateSplitSlot needs it to centre the row. It includes the last gap, and is 0 for a gem
    // without attributes.
    row->setContentSize(engine::Size(x - startX, 0));
    parent->addChild(row, 4);
}

// Rebuilds the slot from nothing on every call, so it can be called at any time after the tab is
// built. Without a chosen gem just the turning ring remains.
void KTGemCompositeView::updateSplitSlot() {
    if (!splitSlotNode) return;
    splitSlotNode->removeAllChildrenWithCleanup(true);
    const engine::Size ns = splitSlotNode->getContentSize();
    engine::Sprite* r = ring();
    r->setPosition(ns.width / 2, ns.height / 2);
    splitSlotNode->addChild(r, 2);
    if (model->splitGemId < 1) return;
    const int s = KTGemModel::staticIndexOf(model->splitGemId);
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(pictureOf(s));
    picture->setPosition(ns.width / 2, ns.height / 2);
    picture->setName("gem");
    splitSlotNode->addChild(picture);
    engine::Sprite* lv = engine::Sprite::createWithSpriteFrameName("common_icon_lv.png");
    lv->setPosition(5, 60);
    lv->setScale(1.1f);
    splitSlotNode->addChild(lv, 4);
    engine::LabelTTF* level = levelText(s);
    level->setAnchorPoint(engine::Vec2(0, 0.5f));
    level->setPosition(lv->getPositionX() + 0.6f * lv->getContentSize().width, lv->getPositionY());
    level->setScale(1.1f);
    level->setName("level");
    splitSlotNode->addChild(level, 4);
    engine::Sprite* base = engine::Sprite::createWithSpriteFrameName("fenjiediwen.png");
    base->setPosition(ns.width / 2, 0.2f * base->getContentSize().height);
    base->setScale(1.1f);
    splitSlotNode->addChild(base, 3);
    addGemRow(base, s, 0, base->getContentSize().height / 2);
    // The row's width is known only once its labels exist, so it is built from x 0 and then moved:
    // a row of 80 on a base of 120 goes to x 20.
    engine::Node* row = base->getChildByName("values");
    if (row) row->setPosition((base->getContentSize().width - row->getContentSize().width) / 2, 0);
}

// Draws what the operation would make. updateButtonState passes clear while the operation is not
// ready, and the tab builders pass it once for the empty look. Old content is removed before
// anything is added, so repeated calls do not pile up sprites.
void KTGemCompositeView::showCompleteGem(bool clear) {
    const KTGemModel& m = *model;
    if (m.mode == 3) {
        for (engine::Node* frame : splitResultFrames) frame->removeAllChildrenWithCleanup(true);
        if (clear || m.splitGemId <= 0) return;
        const std::vector<int> pieces =
            KTStatic::shared()->getGemSplitItemsByIndex(KTGemModel::staticIndexOf(m.splitGemId));
        // Both bounds matter: with fewer pieces than frames the last frames stay empty, and pieces
        // beyond the frames are not drawn.
        for (size_t j = 0; j < splitResultFrames.size() && j < pieces.size(); ++j) {
            engine::Node* frame = splitResultFrames[j];
            const engine::Size fs = frame->getContentSize();
            engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(pictureOf(pieces[j]));
            picture->setPosition(fs.width / 2, fs.height / 2);
            picture->setScale(0.7f);
            picture->setName("gem");
            // A negative z puts the picture behind its parent, so the frame's border stays visible
            // over the gem.
            frame->addChild(picture, -1);
            engine::Sprite* lv = engine::Sprite::createWithSpriteFrameName("common_icon_lv.png");
            lv->setAnchorPoint(engine::Vec2(0, 0.5f));
            lv->setPosition(2, 0.93f * fs.height);
            frame->addChild(lv);
            engine::LabelTTF* level = levelText(pieces[j]);
            level->setAnchorPoint(engine::Vec2(0, 0.5f));
            level->setPosition(lv->getPositionX() + lv->getContentSize().width, lv->getPositionY());
            level->setName("level");
            frame->addChild(level, 1);
            engine::Sprite* plate = engine::Sprite::create("squadCellBg03.png");
            plate->setPosition(fs.width / 2, -0.25f * plate->getContentSize().height);
            plate->setScale(0.7f);
            frame->addChild(plate);
            addGemRow(frame, pieces[j], 0, plate->getPositionY());
        }
        return;
    }
    if (clear) {
        if (!resultNode) return;
        resultNode->removeAllChildrenWithCleanup(true);
        const engine::Size rs = resultNode->getContentSize();
        engine::Sprite* r = ring();
        r->setPosition(rs.width / 2, rs.height / 2);
        resultNode->addChild(r);
        return;
    }
    if (!resultNode) return;
    KTStatic* statics = KTStatic::shared();
    // 0 stands for no result. The mode branches below empty the node before they can return, so an
    // incomplete set of slots leaves no old gem behind.
    int result = 0;
    if (m.mode == 0) {
        resultNode->removeAllChildrenWithCleanup(true);
        if (m.compositeGems[0] == 0 || m.compositeGems[1] == 0) return;
        const int s = KTGemModel::staticIndexOf(m.compositeGems[1]);
        // A gem at the top level has no next one, so nothing is previewed.
        if (statics->getCardJsonByInt(kGemKind, s, "level") >= m.gemLevelMax) return;
        // The next level is taken to be the next static index, so 41 becomes 42. The gem table
        // must therefore keep the levels of one gem on consecutive indices.
        result = s + 1;
    } else if (m.mode == 1) {
        resultNode->removeAllChildrenWithCleanup(true);
        if (m.fuseTwoGems[0] == 0 || m.fuseTwoGems[1] == 0) return;
        result = statics->getGemFuseTwo(KTGemModel::staticIndexOf(m.fuseTwoGems[0]),
                                        KTGemModel::staticIndexOf(m.fuseTwoGems[1]));
    } else if (m.mode == 2) {
        resultNode->removeAllChildrenWithCleanup(true);
        if (m.fuseThreeGems[0] == 0 || m.fuseThreeGems[1] == 0 || m.fuseThreeGems[2] == 0) return;
        result = statics->getGemFuseThree(KTGemModel::staticIndexOf(m.fuseThreeGems[0]),
                                          KTGemModel::staticIndexOf(m.fuseThreeGems[1]),
                                          KTGemModel::staticIndexOf(m.fuseThreeGems[2]));
    } else {
        return;
    }
    if (result == 0) return;
    // onFuseTwoBtnDown sends this index as the gem to make, so the preview must have been drawn
    // before a fuse can go out.
    resultGemIndex = result;
    const engine::Size rs = resultNode->getContentSize();
    engine::Sprite* r = ring();
    r->setPosition(rs.width / 2, rs.height / 2);
    resultNode->addChild(r);
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(pictureOf(result));
    picture->setPosition(rs.width / 2, rs.height / 2);
    picture->setName("gem");
    resultNode->addChild(picture);
    engine::Sprite* lv = engine::Sprite::createWithSpriteFrameName("common_icon_lv.png");
    lv->setPosition(5, 60);
    resultNode->addChild(lv, 4);
    engine::LabelTTF* level = levelText(result);
    level->setAnchorPoint(engine::Vec2(0, 0.5f));
    level->setPosition(lv->getPositionX() + 0.5f * lv->getContentSize().width, lv->getPositionY());
    level->setName("level");
    resultNode->addChild(level, 4);

    const auto badges = shown(valuesOf(result));
    const int n = static_cast<int>(badges.size());
    if (m.mode == 0) {
        if (n < 1 || n > 4) engine::log("%s", kCountLog);
        // Badges go down in steps of 12.8, and a fourth one is fitted in at the top: four stand at
        // 10, -2.8, -15.6 and -28.4, three at the last three of these.
        float y = n >= 1 && n <= 3 ? -2.8f : 10.f;
        for (const auto& [kind, value] : badges) {
            engine::Sprite* badge = getValueSprite(kind, value);
            badge->setPosition(rs.width / 2 + 3, y);
            resultNode->addChild(badge, 10);
            y -= 12.8f;
        }
    } else {
        // The sprite is created just to measure a badge and is never added to a parent.
        const float E = engine::Sprite::createWithSpriteFrameName("bshc_di.png")->getContentSize().width;
        // Puts the row's middle 3 to the right of the node's centre. With a node 100 wide, badges
        // 40 wide and three of them, the first stands at 53 - 40 = 13, the others at 53 and 93.
        float x = rs.width / 2 + 3 - (n - 1) * E / 2;
        const float y = m.mode == 1 ? -22.f : -30.f;
        for (const auto& [kind, value] : badges) {
            engine::Sprite* badge = getValueSprite(kind, value);
            badge->setPosition(x, y);
            resultNode->addChild(badge, 10);
            x += E;
        }
    }
}
