// A bitmap-font number that counts from a start to an end number over a time.
#pragma once

#include <string>

#include "engine/LabelBMFont.h"
#include "engine/Node.h"

class TMCountUpLabel : public engine::Node {
public:
    // Shows the start number at once and counts while the node is in the scene.
    static TMCountUpLabel* labelWithNumberAndFont(unsigned int start, unsigned int end, const char* fntFile,
                                                  float duration);
    bool initWithNumberAndFont(unsigned int start, unsigned int end, const char* fntFile, float duration);

    void update(float dt) override;

    engine::LabelBMFont* getLabel() const { return label_; }
    const std::string& getString() const;

    const char* typeName() const override { return "TMCountUpLabel"; }

private:
    void show(unsigned int value);

    engine::LabelBMFont* label_ = nullptr;
    unsigned int start_ = 0;
    unsigned int end_ = 0;
    std::string font_;
    float duration_ = 0.f;
    float elapsed_ = 0.f;
};
