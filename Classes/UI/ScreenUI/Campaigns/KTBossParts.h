// The pieces the boss screens draw alike: a titled countdown, the boss with its kind
// badge and name plate, the two inspire buttons with their prices, the pulse of the attack
// and revive buttons, and the shake of a hit.
#pragma once

#include <string>

#include "engine/Action.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "framework/TMLayer.h"

class KTBossParts {
public:
    KTBossParts() = delete;

    static constexpr const char* kFont = "FZYHJW.ttf";
    static constexpr const char* kValueFont = "buld_daojufangjuwuqi.fnt";

    // A label of the game's font with a black outline.
    static engine::LabelTTF* stroke(const std::string& text, float size, const engine::Color3B& fill);

    // The orange title of the tip, right-aligned at x, its height plus `gap` under the top
    // edge, and the clock label ("00:00") continuing it; the clock label is returned.
    static engine::LabelBMFont* countdown(engine::Node* layer, int tip, float x, float top, float gap);

    struct Portrait {
        engine::Sprite* boss = nullptr;
        engine::Sprite* plate = nullptr;
        engine::LabelTTF* name = nullptr;
        engine::Vec2 rest;
    };
    // The boss picture (its sheet taken by the layer) at scale 1.4, resting at (half its
    // scaled width, restY); its kind badge ("zd_fang.png" for kind 1, else "zd_gong.png")
    // at the left edge and its name plate both `drop` below its centre; on the plate the
    // hero's name (anchored as asked, 50 right of the plate's left edge) and its style marks.
    static Portrait portrait(TMLayer* layer, int picture, int heroId, int kind, float restY, float drop,
                             engine::Vec2 nameAnchor);

    // The silver and gold inspire buttons 100 left and right of the attack point and 60
    // below it, each with its price (coin and figure) centred under it.
    static void inspireButtons(engine::Node* layer, engine::Vec2 attack, engine::Object* target,
                               engine::SelCallFuncO silver, int silverPrice, engine::SelCallFuncO gold, int goldPrice);

    // Scale to 1.1 and back twice, then a second's rest, for ever.
    static engine::Action* buttonPulse();
    // Five 0.1 s moves of up to 8 points around the rest point, red on the odd ones, then
    // back to it untinted.
    static void shake(engine::Sprite* boss, engine::Vec2 rest);
};
