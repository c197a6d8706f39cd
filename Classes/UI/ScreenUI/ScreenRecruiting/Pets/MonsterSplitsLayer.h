// The pieces pages of the pet screen: one page per pet, swiped sideways, with the pet's
// big picture in a ring of its piece cards, its name, and while a skin is active the
// skin's time left. A tap on the picture opens the pet's introduction; a tap on a piece
// starts the fight for it (the PvP hub's pet-piece list, "cl"), except for the two pets
// whose pieces come from elsewhere. Rebuilt whole whenever the pet screen asks.
#pragma once

#include <json/json.h>

#include <vector>

#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/PetInstance.h"
#include "Classes/widgets/MyScrollViewDelegate.h"
#include "engine/Layer.h"
#include "framework/TMLayer.h"

class BoFlash;
class MyScrollView;
class PageOfCard;
namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class MonsterSplitsCell : public TMLayer {
public:
    static constexpr int kMostPieces = 6;
    enum Spot { kTop, kUpperRight, kLowerRight, kBottom, kLowerLeft, kUpperLeft };
    // The ring spots of pieces 0.. for a pet of n pieces; none outside 1-6.
    static std::vector<Spot> spotsFor(int n);

    static MonsterSplitsCell* create(int position, float pageWidth, float viewHeight);
    virtual bool initSplitsCell(int position);
    void getCurrPetSplitsButtPos();
    void drawPetSplitsButt();
    void setPetImg();
    void updateTiem();
    void scheduleTime(float dt = 0);
    void showBianshenAnima();
    void bianshenAnimaCallBack();
    void Particles();

    int getListPosition() const { return position_; }
    int getMonsterIndex() const { return monsterIndex_; }
    // The ring spot of each piece, in the page.
    const std::vector<engine::Vec2>& getPiecePositions() const { return piecePositions_; }
    const std::vector<engine::RefPtr<PageOfCard>>& getPieces() const { return pieces_; }
    engine::Sprite* getBackground() const { return background_; }
    engine::Sprite* getPicture() const { return picture_; }
    engine::Sprite* getTimerBox() const { return timerBox_; }
    engine::LabelTTF* getTimerLabel() const { return timerLabel_; }
    BoFlash* getGlow() const { return glow_; }
    BoFlash* getTransformEffect() const { return transform_; }
    bool hasSkin() const { return skin_; }
    int getTransformPlays() const { return transformPlays_; }
    const char* typeName() const override { return "MonsterSplitsCell"; }

private:
    float pageWidth_ = 0;
    float viewHeight_ = 0;
    int position_ = 0;
    int monsterIndex_ = 0;
    int pieceCount_ = 0;
    std::vector<engine::Vec2> piecePositions_;
    std::vector<engine::RefPtr<PageOfCard>> pieces_;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* picture_ = nullptr;
    engine::Node* namePlate_ = nullptr;
    bool skin_ = false;
    BoFlash* transform_ = nullptr;
    BoFlash* glow_ = nullptr;
    engine::Sprite* timerBox_ = nullptr;
    engine::LabelTTF* timerLabel_ = nullptr;
    int transformPlays_ = 0;
};

class MonsterSplitsLayer : public engine::Layer, public MyScrollViewDelegate, public PetInstance<MonsterSplitsLayer> {
public:
    static MonsterSplitsLayer* create() { return make(); }
    bool init() override;

    void initMonsterSplitsLayer();
    void scrollViewDidScroll(MyScrollView* view) override;
    // The picture test and the piece test; true on a hit.
    bool checkCollideByPet(const engine::Vec2& point);
    bool checkClollideByPetSplits(const engine::Vec2& point);
    // Moves the pages to that pet's page.
    void showPage(int position);

    MyScrollView* getView() const { return view_; }
    const std::vector<engine::RefPtr<MonsterSplitsCell>>& getPages() const { return pages_; }
    MonsterSplitsCell* pageAt(int position) const;
    const char* typeName() const override { return "MonsterSplitsLayer"; }

private:
    MyScrollView* view_ = nullptr;
    std::vector<engine::RefPtr<MonsterSplitsCell>> pages_;
};
