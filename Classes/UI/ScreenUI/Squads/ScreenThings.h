// The detail screen of one thing (hero card, equipment, gem, item), opened by its callers
// with a caller type (0 static view, 1 bag, 2 squad slot, 3 picker, 4-6 rewards), the
// thing kind and the record. This build keeps what it was opened with and closes with its
// back button; its sections and actions come with the card views.
#pragma once

#include <json/json.h>

#include "Classes/widgets/KTLayer.h"

class ScreenThings : public KTLayer {
public:
    ScreenThings() = default;
    static ScreenThings* create();
    bool init() override;
    void initScreenThings(int callerType, int thingKind, const Json::Value& thing, bool fromTeam, int teamIndex,
                          bool fromWorldWar, int extra);
    void backDown(engine::Object* sender = nullptr);
    void onExit() override;
    const char* typeName() const override { return "ScreenThings"; }

    int caller = 0;
    int kind = 0;
    Json::Value thing;
    TMButton* backButton = nullptr;
};
