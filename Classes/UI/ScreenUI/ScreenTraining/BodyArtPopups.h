// The body-art screen's popups: the help (three tips, stacked from the top) and the
// level-up display of a training that raised a card's body-art level (the new level, the
// card's big picture and the body value of that level). Both are built in code and close
// as popups do: the help by a tap outside its panel or its close button, the level-up
// display by any tap.
#pragma once

#include <json/json.h>

#include <string>

#include "Classes/widgets/KTPopup.h"

class BodyArtThing : public KTPopup {
public:
    using KTPopup::init;
    ~BodyArtThing() override = default;
    bool init() override;
    const char* typeName() const override { return "BodyArtThing"; }

    Json::Value texts{Json::arrayValue};
};

class BodyLevelUp : public KTPopup {
public:
    using KTPopup::init;
    ~BodyLevelUp() override;
    // `cardId` is passed on but not needed; `cardIndex` names the picture.
    virtual bool init(int level, int cardId, int cardIndex);
    const char* typeName() const override { return "BodyLevelUp"; }

    int shownLevel = 0;

private:
    std::string sheet_;
};
