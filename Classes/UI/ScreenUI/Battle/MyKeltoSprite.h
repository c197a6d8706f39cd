// A hero's big picture in the battle: the frame "<picture>_big.png" of the hero table's
// "pid" (or the index itself), standing on its feet, scaled 1.4. It takes the picture's
// own sheet ("TP/<frame>.plist") while it lives and gives it back when it goes.
#pragma once

#include <string>

#include "engine/Sprite.h"

class MyKeltoSprite : public engine::Sprite {
public:
    // Null when the sprite cannot be made.
    static MyKeltoSprite* createKeltoSprite(int cardIndex);
    ~MyKeltoSprite() override;

    virtual bool initKeltoSprite(const char* frameName);
    void setOpacity(uint8_t opacity) override;
    void setColor(const engine::Color3B& color) override;

    const std::string& getSheetName() const { return sheetName_; }
    const std::string& getFrameName() const { return frameName_; }

    const char* typeName() const override { return "MyKeltoSprite"; }

private:
    std::string sheetName_;
    std::string frameName_;
};
