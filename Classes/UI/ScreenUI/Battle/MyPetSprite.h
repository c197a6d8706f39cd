// A pet in a side's pet row: the picture "<pet>_fight.png" standing on its feet, with a
// hidden fog and a turning light for the pet steps ("0_fight.png", an empty seat, has
// neither). Colour and opacity pass down to the pictures.
#pragma once

#include "engine/Sprite.h"

class MyPetSprite : public engine::Sprite {
public:
    // Null when the sprite cannot be made.
    static MyPetSprite* createMyPetSprite(int petIndex);
    ~MyPetSprite() override = default;

    // Used or sealed: a shake, then greyed.
    void setPetShowBack();
    // Back again: a shake, then white.
    void showRevive();
    void setPetLightPlay(bool on);
    // The light goes out and the fog comes and fades, then the pet greys.
    void setPetInFog();

    engine::Sprite* getPicture() const { return picture_; }
    engine::Sprite* getFog() const { return fog_; }
    engine::Sprite* getLight() const { return light_; }

    const char* typeName() const override { return "MyPetSprite"; }

private:
    bool initPet(int petIndex);
    void shakeThenTint(int amplitude, float tintSeconds, uint8_t shade);

    engine::Sprite* picture_ = nullptr;
    engine::Sprite* fog_ = nullptr;
    engine::Sprite* light_ = nullptr;
};
