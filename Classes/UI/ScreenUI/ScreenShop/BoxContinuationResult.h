// The result popup of an open-ten: the drawn rewards in rows of five, each with its
// count when above one, and a close button.
#pragma once

#include <json/json.h>

#include <string>

#include "Classes/widgets/KTPopup.h"

class BoxContinuationResult : public KTPopup {
public:
    static constexpr int kPerRow = 5;

    static BoxContinuationResult* create();
    bool init() override;
    // Fills the popup from the drops; called once it is on the popup stack.
    void initWithJson(const Json::Value& drops);
    void closeView(engine::Object* sender = nullptr);

    // The picture standing for a drawn reward.
    static std::string iconFrameOf(int reward);
    // "x12" up to 9999, "x12k" from 10000 on.
    static std::string countText(int count);

    const char* typeName() const override { return "BoxContinuationResult"; }

    TMButton* closeButton = nullptr;
};
