// The seat screen's two popups on the hub's popup stack: the pet chooser for the seat the
// seat screen has chosen (every pet in a grid of three columns, born ones with their own
// card, the tapped pet's effect text, and the call or change button that sends "pp"), and
// what each level of the pet building gives. One instance each, built on opening.
#pragma once

#include <vector>

#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/PetInstance.h"
#include "Classes/UI/ScreenUI/Squads/PagedCardGrid.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/Layer.h"

class MyScrollView;
class PageOfCard;
class TMButton;
namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class PsychicsChoicePetCell : public engine::Layer {
public:
    static PsychicsChoicePetCell* create(int position, float viewWidth, float viewHeight, int squad);
    virtual bool initChoicePetCell(int position);
    // The height the cards of `count` cells span (their rows and plates).
    static float getAllPageHigh(int count, float cardHeight, float plateHeight);

    int getMonsterIndex() const { return monsterIndex_; }
    int getMonsterLevel() const { return monsterLevel_; }
    int getColumn() const { return column_; }
    int getRow() const { return row_; }
    PageOfCard* getCard() const { return card_; }
    const char* typeName() const override { return "PsychicsChoicePetCell"; }

private:
    float viewWidth_ = 0;
    float viewHeight_ = 0;
    int squad_ = 0;
    int monsterIndex_ = 0;
    int monsterLevel_ = 0;
    int column_ = 0;
    int row_ = 0;
    PageOfCard* card_ = nullptr;
    engine::Sprite* namePlate_ = nullptr;
};

class PsychicsChoicePet : public engine::Layer, public MyAlertViewDelegate, public PetInstance<PsychicsChoicePet> {
public:
    static constexpr int kColumns = 3;
    // The pets offered: every record, less the last when the online switch "0wei" is "off".
    static int offeredCount();
    // Grid rows for n pets: n / 3 rounded up.
    static int rowsFor(int n) { return n > 0 ? (n + kColumns - 1) / kColumns : 0; }

    static PsychicsChoicePet* create();
    bool init() override;
    void initPsychicsChoicePet();
    bool isBuilt() const { return built_; }
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void AlertViewButtDown(MyAlertView* alert) override;

    bool checkCollideByPet(const engine::Vec2& point);
    void showPetIntroduce(int monsterIndex, int level);
    void callButtDown(engine::Object* = nullptr);
    static bool isHadMonsterBorn();
    // After "pp" placed the pet: the seat screen is built again and the chooser closes.
    void returnPetOnSquadSuccess();
    void closePsychicsChoicePet(engine::Object* = nullptr);

    const std::vector<engine::RefPtr<PsychicsChoicePetCell>>& getCells() const { return cells_; }
    MyScrollView* getView() const { return view_; }
    TMButton* getActionButton() const { return action_; }
    engine::LabelTTF* getDescription() const { return description_; }
    int getChosenId() const { return chosenId_; }
    const char* typeName() const override { return "PsychicsChoicePet"; }

private:
    bool built_ = false;
    engine::Sprite* panel_ = nullptr;
    engine::Sprite* divider_ = nullptr;
    MyScrollView* view_ = nullptr;
    std::vector<engine::RefPtr<PsychicsChoicePetCell>> cells_;
    engine::LabelTTF* heading_ = nullptr;
    engine::LabelTTF* description_ = nullptr;
    TMButton* action_ = nullptr;
    int chosenId_ = 0;
    kt::grid::TapTracker tap_;
    MyAlertView* lastAlert_ = nullptr;
};

class PsychicsIntroduce : public engine::Layer, public PetInstance<PsychicsIntroduce> {
public:
    static PsychicsIntroduce* create(int buildingLevel) { return make(buildingLevel); }
    virtual bool init(int buildingLevel);
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void closeShowBg(engine::Object* = nullptr);
    // Header and text of each level, in order.
    const std::vector<engine::LabelTTF*>& getHeaders() const { return headers_; }
    const std::vector<engine::LabelTTF*>& getTexts() const { return texts_; }
    const char* typeName() const override { return "PsychicsIntroduce"; }

private:
    using engine::Layer::init;
    engine::Sprite* panel_ = nullptr;
    std::vector<engine::LabelTTF*> headers_;
    std::vector<engine::LabelTTF*> texts_;
};
