// One step of the tutorial table ("static/tut.json", element i is step i).
#pragma once

#include <json/json.h>

#include <vector>

#include "engine/Types.h"

struct TutorialItem {
    enum Type {
        kText = 1,        // a dialog of every text
        kTapControl = 2,  // only taps on the control reach the game
        kTapAnywhere = 3  // a tap anywhere completes the step
    };

    int type = 0;
    // Tip ids: every text of a dialog, the hint (first id) of the other types.
    std::vector<int> textId;
    int controllerId = 0;
    // False on the last step of a phase.
    bool isContinue = true;
    // The control's box in window coordinates, worked out when the step is shown.
    engine::Rect rect;

    // A step from its table element; wrong types read as 0, an empty list or true.
    static TutorialItem fromJson(const Json::Value& step);
};
