// The pet screen's three popups on the hub's popup stack: the level table of a pet (one
// line per level with its effect text, the current level highlighted), a pet's
// introduction (its card and description), and the level-up result of a collected mix.
// Each is one instance at a time, built anew on every opening.
#pragma once

#include <json/json.h>

#include <vector>

#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/PetInstance.h"
#include "Classes/widgets/KTLayer.h"
#include "engine/Layer.h"

class MyScrollView;
class PageOfCard;
namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class MonsterDetail : public engine::Layer, public MyScrollViewDelegate, public PetInstance<MonsterDetail> {
public:
    static MonsterDetail* create(int monsterIndex, int level, bool skin) { return make(monsterIndex, level, skin); }
    virtual bool init(int monsterIndex, int level, bool skin);
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void scrollViewDidScroll(MyScrollView* view) override;
    // Line r: "Lv<r+1>: " and the row's effect text.
    engine::Node* detailCell(int row);
    void closeShowBg(engine::Object* = nullptr);

    engine::LabelTTF* getTitle() const { return title_; }
    const std::vector<engine::Node*>& getLines() const { return lines_; }
    const char* typeName() const override { return "MonsterDetail"; }

private:
    int monsterIndex_ = 0;
    int level_ = 0;
    bool skin_ = false;
    engine::Sprite* panel_ = nullptr;
    engine::LabelTTF* title_ = nullptr;
    MyScrollView* view_ = nullptr;
    std::vector<engine::Node*> lines_;
};

class MonsterByIntroduce : public KTLayer, public PetInstance<MonsterByIntroduce> {
public:
    static MonsterByIntroduce* create(int position, bool skin) { return make(position, skin); }
    virtual bool init(int position, bool skin);
    void initMonsterIntroduce(int position, bool skin);
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onClose() override;
    PageOfCard* getCard() const { return card_; }
    const char* typeName() const override { return "MonsterByIntroduce"; }

private:
    using KTLayer::init;
    engine::Sprite* panel_ = nullptr;
    PageOfCard* card_ = nullptr;
};

class MonsterUpLevelLayer : public KTLayer, public PetInstance<MonsterUpLevelLayer> {
public:
    // Null when the position holds no pet.
    static MonsterUpLevelLayer* create(int position) { return make(position); }
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onClose() override;
    virtual bool init(int position);
    void cardUpLevelEffect(float dt = 0);
    engine::LabelTTF* getEffectLabel() const { return effectLabel_; }
    bool playedShowAnimation() const { return animated_; }
    const char* typeName() const override { return "MonsterUpLevelLayer"; }

private:
    using KTLayer::init;
    engine::Sprite* panel_ = nullptr;
    PageOfCard* card_ = nullptr;
    engine::LabelTTF* effectLabel_ = nullptr;
    bool animated_ = false;
};
