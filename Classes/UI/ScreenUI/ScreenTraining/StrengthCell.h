// One group of the cell-strengthening materials (hero cards, equipment or gems of one star
// group): twelve face frames, each with a choice mark, under a star header with a
// select-all control. This build shows the group's first twelve (its first page); the
// frames past the group's size are left out of faceFrames, while faceMarks keeps all
// twelve. The screen hit-tests faceFrames itself.
#pragma once

#include <json/json.h>

#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

class CellStrengthLayer;

class StrengthCell : public engine::Layer {
public:
    static constexpr int kFaces = 12;
    static constexpr int kPerRow = 4;

    static StrengthCell* create();
    virtual bool initStrengthCell(int group, int kind, CellStrengthLayer* owner);
    // The page's faces and names, drawn again.
    void updateCell();
    // From the header down to under the last row the group fills, plus 20.
    float getAllPageHigh(int group) const;
    // Select-all: on, it takes the page's materials one by one until the cell's top level
    // is reached; off, it drops them all.
    void allChoiceDown(engine::Object* sender = nullptr);

    const Json::Value& records() const;
    int size() const;

    const char* typeName() const override { return "StrengthCell"; }

    CellStrengthLayer* owner = nullptr;  // not retained: the screen holds the cell
    int groupIndex = 0;
    int cardKind = 2;
    std::string idKey = "card_id";
    std::string indexKey = "card_index";
    std::vector<engine::Sprite*> faceFrames;
    std::vector<engine::Sprite*> faceMarks;
    engine::MenuItem* selectAllItem = nullptr;
    engine::Sprite* selectAllMark = nullptr;
    engine::Layer* pageLayer = nullptr;
    int currentPage = 1;
    int pageCount = 1;
};
