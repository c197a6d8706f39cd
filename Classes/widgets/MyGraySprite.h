// A sprite drawn in shades of grey by a shader of its own (the picture loses its
// transparency: the grey output is opaque).
#pragma once

#include <string>

#include "engine/ShaderProgram.h"
#include "engine/Sprite.h"

class MyGraySprite : public engine::Sprite {
public:
    static const char* const kFragmentSource;

    ~MyGraySprite() override;
    static MyGraySprite* create(const char* imageFile);
    bool initWithTexture(engine::Texture2D* texture, const engine::Rect& rect, bool rotated) override;
    void draw() override;

    engine::ShaderProgram* getGreyProgram() const { return program_; }

    const char* typeName() const override { return "MyGraySprite"; }

private:
    engine::RefPtr<engine::ShaderProgram> program_;
};
