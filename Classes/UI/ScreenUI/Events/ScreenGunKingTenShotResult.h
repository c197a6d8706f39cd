// The result of ten lucky-wheel shots: a grid of the rewards (five to a row), each icon with
// its count and stars, and a close button. Filled once; it changes nothing.
#pragma once

#include <json/json.h>

#include "Classes/widgets/KTPopup.h"

class ScreenGunKingTenShotResult : public KTPopup {
public:
    static constexpr int kPerRow = 5;

    static ScreenGunKingTenShotResult* create();
    bool init() override;
    // Entries [thing id, count] or [thing id, count, stars].
    void initWithJson(Json::Value& rewards);
    void closeView(engine::Object* sender = nullptr);
    // The picture number of a thing's small icon ("%d_small.png").
    static int pictureOf(int thingId);

    const char* typeName() const override { return "ScreenGunKingTenShotResult"; }
};
