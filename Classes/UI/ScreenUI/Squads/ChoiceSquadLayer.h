// Another player's squad, read-only, as a popup on the hub's popup stack: a strip of the
// members' faces, a pager of their large pictures, and for the chosen member its name,
// level, two skills, bonds, equipment and values. Built from the viewed-squad model; a
// new reply replaces an open view.
#pragma once

#include <json/json.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Squads/ChoiceSquadCells.h"
#include "Classes/UI/ScreenUI/Squads/PagedCardGrid.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "framework/KTShared.h"

class MyScrollView;
class ReturnChoiceSquadData;
namespace engine {
class LabelTTF;
}

class ChoiceSquadLayer : public engine::Layer, public KTSharedScreen<ChoiceSquadLayer> {
public:
    static ChoiceSquadLayer* instance() { return shared(); }
    // Closes the open view (by the popup stack) and pushes a fresh one built from `model`.
    static void openOn(ReturnChoiceSquadData* model);
    // Sends "ct" for the player; the reply opens the view.
    static void sendCommand(int userId);

    bool init() override;
    // Shows member i: its page, its face marked in the strip, and the strip moved by whole
    // faces when the mark lies past either end mark.
    void updateCardLayer(int member);
    void setJiBanPos(int bonds);
    void checkCollideByTouch(const engine::Vec2& point);
    void backButtDown(engine::Object* sender = nullptr);

    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    int memberCount() const { return static_cast<int>(stripCells.size()); }
    int shownMember = -1;
    std::vector<engine::RefPtr<ChoiceSquadCell>> stripCells;
    engine::Layer* cardLayer = nullptr;
    engine::Sprite* panel = nullptr;
    engine::Sprite* headBg = nullptr;
    engine::Sprite* leftMark = nullptr;
    engine::Sprite* rightMark = nullptr;
    MyScrollView* strip = nullptr;
    ChoiceSquadBigLayer* bigLayer = nullptr;  // the pager of large pictures, a child
    engine::MenuItem* backItem = nullptr;
    engine::Sprite* bondBars[5] = {};
    engine::Sprite* weaponSlot = nullptr;
    engine::Sprite* armourSlot = nullptr;
    engine::Sprite* accessorySlot = nullptr;
    engine::Sprite* skillBg[2] = {};
    engine::Sprite* levelIcon = nullptr;
    engine::Sprite* statBars[2] = {};
    engine::Sprite* attackIcon = nullptr;
    engine::Sprite* defenceIcon = nullptr;
    engine::Sprite* bodyArtIcon = nullptr;
    engine::LabelTTF* attackLabel = nullptr;
    engine::LabelTTF* defenceLabel = nullptr;
    engine::LabelTTF* bodyArtLabel = nullptr;
    engine::LabelTTF* reductionLabel = nullptr;
    // What the card page drew last, for tests and the walk: the name, the bond lines, the
    // equipment names by slot (weapon, armour, accessory).
    std::string shownName;
    std::vector<std::string> bondLines;
    std::string equipNames[3];

    const char* typeName() const override { return "ChoiceSquadLayer"; }

private:
    friend class KTShared<ChoiceSquadLayer, KTSharedKind::Screen>;
    ChoiceSquadLayer() = default;
    ~ChoiceSquadLayer() override = default;

    // Moves the strip by whole faces so the chosen face's mark lies between the end marks.
    void keepChosenFaceInView(int member);

    kt::grid::TapTracker tap_;
    float equipScale = 0.8f;
    engine::Vec2 bondHome[5];
};
