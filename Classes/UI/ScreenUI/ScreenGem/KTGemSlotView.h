// One coloured gem slot of an equipment piece: open and waiting for a gem, holding a gem
// (its picture and level), covered by a lock, or the grey place of a slot the piece does
// not have. It knows nothing of the player record: its user gives it the slot colour and,
// when a gem is set, the gem's static id, and draws it again after a change.
//
// Colour (GEM_SLOT_COLOR): -1 no slot, 0 red, 1 blue, 2 yellow. A slot of colour -1
// ignores taps, setImage, lock, unlock and emptyForThing.
#pragma once

#include "engine/Node.h"
#include "engine/Object.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine
class TMTouchableSpriteSimple;

class KTGemSlotView : public engine::Node {
public:
    static constexpr const char* kSheet = "TP/GEM.plist";
    static constexpr int kBaseTutorialTag = 100070;

    static KTGemSlotView* create();
    KTGemSlotView();
    ~KTGemSlotView() override;

    void initSlot(int color);
    void setImage(int gemIndex);
    void lock();
    void unlock();
    void emptyForThing();
    bool isSet() const { return gem_ != nullptr; }
    bool isLock() const { return mask_ != nullptr; }
    // The selector gets the slot view.
    void setCallback(engine::Object* target, engine::SelCallFuncO selector) {
        target_ = target;
        selector_ = selector;
    }
    void onClick(engine::Object* sender);

    int getColor() const { return color_; }
    engine::Sprite* getMarker() const { return marker_; }
    engine::Sprite* getFrame() const { return frame_; }
    engine::Sprite* getGemPicture() const { return gem_; }
    engine::LabelTTF* getLevelLabel() const { return levelLabel_; }

private:
    void dropCover();

    int color_ = -1;
    // Children of this node, kept by it; cleared whenever they are taken off.
    engine::Sprite* marker_ = nullptr;
    engine::Sprite* frame_ = nullptr;
    engine::Sprite* gem_ = nullptr;
    engine::Sprite* badge_ = nullptr;
    engine::LabelTTF* levelLabel_ = nullptr;
    engine::Sprite* mask_ = nullptr;
    engine::Sprite* chain_ = nullptr;
    engine::Sprite* icon_ = nullptr;
    TMTouchableSpriteSimple* area_ = nullptr;
    engine::Object* target_ = nullptr;  // borrowed: the screen that owns this slot
    engine::SelCallFuncO selector_ = nullptr;
};
