// One group of the cell-strengthening materials (hero cards, equipment or gems of one star
// group): a member of the paged card grids with twelve faces a page, each face with a
// choice mark of the cell's own, under a star header with a select-all control. The
// choices live in the screen's lists, and all of them lie on the page shown: turning the
// page takes the page left's materials out. The screen hit-tests faceFrames itself;
// faceMarks keeps all twelve marks, mark k on face frame k.
#pragma once

#include <json/json.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Squads/PagedCardGrid.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

class CellStrengthLayer;

class StrengthCell : public PagedCardCell {
public:
    static constexpr int kFaces = 12;
    static constexpr int kTutorialTag = 100023;  // and the next two

    static StrengthCell* create();
    // The family's values for materials of `kind` (2 hero cards, 9 gems, else equipment).
    static PagedCardStyle styleFor(int kind);
    virtual bool initStrengthCell(int group, int kind, CellStrengthLayer* owner);
    using PagedCardCell::getAllPageHigh;
    float getAllPageHigh(int) const { return getAllPageHigh(); }
    // Takes the current page's materials out of the screen's choice and hides the page.
    void closeCurrPageMark() override;
    void upButtDown(engine::Object* sender = nullptr) override;
    void nextButtDown(engine::Object* sender = nullptr) override;
    // Select-all: on, it takes the page's materials one by one until the cell's top level
    // is reached; off, it drops them all.
    void allChoiceDown(engine::Object* sender = nullptr) override;

    const char* typeName() const override { return "StrengthCell"; }

    CellStrengthLayer* owner = nullptr;  // not retained: the screen holds the cell
    int cardKind = 2;
    std::string idKey = "card_id";
    std::string indexKey = "card_index";
    // The family's marks (mark k on face frame k, all twelve) and choose-all item.
    std::vector<engine::Sprite*> faceMarks;
    engine::MenuItem* selectAllItem = nullptr;
    engine::Sprite* selectAllMark = nullptr;

private:
    // The ids and indexes of the page shown, read once a page: select-all goes over them
    // again on every press.
    struct Keys {
        int id = 0;
        int index = 0;
    };
    const std::vector<Keys>& pageKeys();
    std::vector<Keys> pageKeys_;
    int pageKeysFirst_ = -1;
    int pageKeysEnd_ = -1;
};
