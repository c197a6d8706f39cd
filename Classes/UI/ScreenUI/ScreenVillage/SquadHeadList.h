// The squad head strip: a horizontal, scrollable row of small hero heads, one cell per
// hero slot of the current squad, plus one locked cell showing the level that unlocks the
// next slot. Style 0 lies under the home screen's top bar (a tap opens the squad tab on
// that slot); style 1 tops the squad screen (a tap turns its page; a formation button).
#pragma once

#include <json/json.h>

#include "Classes/widgets/MyScrollView.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

class BoFlash;

class SquadHeadCell : public engine::Layer {
public:
    static constexpr int kMaxCells = 17;

    // The gold glow ("flash") over the head of a marked hero (the hero table's "mark" above
    // 1), added to the parent at z-order 10 and playing; null for no hero or an unmarked one.
    // Every squad strip draws it so.
    static BoFlash* addMarkGlow(engine::Node* parent, int heroIndex, const engine::Vec2& at, float scale);

    static constexpr int kUnknownLevel = -2;
    // `unlockLevel`: the level that opens the slot, when the strip has found it already.
    void initSquadHeadCell(int style, int slot, int unlockLevel = kUnknownLevel);
    // Redraws the cell from the squad table.
    void updateSquadHeadCell(int style, int slot);
    // Redraws the cell only when its card, the open slot count or the squad differ from
    // what it shows.
    void refreshSquadHeadCell(int style, int slot);

    engine::Sprite* getBackground() const { return background_; }
    engine::Sprite* getFrame() const { return frame_; }
    engine::Layer* getContent() const { return content_; }
    int getSlot() const { return slot_; }
    bool isLocked() const { return locked_; }

    const char* typeName() const override { return "SquadHeadCell"; }

private:
    // A hero sits on this slot: its head, frame, glow and (style 1) level and stars.
    void drawHero(int style, const Json::Value& card, engine::Node* empty, engine::Node* unlockRect);

    engine::Layer* content_ = nullptr;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* frame_ = nullptr;
    int slot_ = 0;
    bool locked_ = false;
    // The level that opens unlockSlot_, found once.
    int unlockSlot_ = -1;
    int unlockLevel_ = kUnknownLevel;
    // What the cell was drawn from.
    Json::Value shownCard_;
    int shownSlots_ = -1;
    int shownSquad_ = -1;
};

class SquadHeadList : public engine::Layer {
public:
    ~SquadHeadList() override;
    void initSquadHeadList(int style, const engine::Vec2& position);

    // A tap at a world position (the touch ended without a drag); true when it selected a
    // head (in style 0 the squad tab has then replaced the home screen).
    bool checkTouchSquadHead(const engine::Vec2& world);
    // The press highlight: released 0 shows the frame of the unlocked cell under the point,
    // otherwise every frame is hidden.
    void checkTouchCollideRect(const engine::Vec2& world, int released);
    // Shows one cell's selection frame (-1: none) and scrolls it into view.
    void getCurrHeadRectEffect(int slot);
    void refreshCurrentSelectedCell(engine::Object* sender = nullptr);
    void setFormationButtDown(engine::Object* sender = nullptr);
    // After a squad write: redraws in place the cells whose card changed; false (nothing
    // done) when the open slot count changed and the strip must be built again.
    bool refreshCells();

    void onEnter() override;
    void onExit() override;

    int getStyle() const { return style_; }
    int getHeroSlotCount() const { return heroSlots_; }
    int getLastScrollShift() const { return lastShift_; }
    float getCellWidth() const { return cellWidth_; }
    MyScrollView* getScrollView() const { return scroll_; }
    const std::vector<engine::RefPtr<SquadHeadCell>>& getCells() const { return cells_; }

    const char* typeName() const override { return "SquadHeadList"; }

private:
    SquadHeadCell* cellAt(const engine::Vec2& world) const;

    int style_ = 0;
    int heroSlots_ = 0;
    int lastShift_ = 0;
    float cellWidth_ = 0;
    engine::Sprite* background_ = nullptr;
    MyScrollView* scroll_ = nullptr;
    std::vector<engine::RefPtr<SquadHeadCell>> cells_;
};
