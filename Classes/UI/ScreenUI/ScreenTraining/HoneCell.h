// One group of the strengthen screen's grid: the paged card cell with a choice mark on
// each face and a choose-all item on its header. The cell reads the selection through the
// open ScreenHone. A page turn drops the whole group from the selection; choose-all takes
// the current page's things one by one until the predicted level reaches the maximum.
#pragma once

#include <cstdint>
#include <vector>

#include "Classes/UI/ScreenUI/Squads/PagedCardGrid.h"

class HoneCell : public PagedCardCell {
public:
    static constexpr int kFirstTutorialTag = 100023;

    static PagedCardStyle styleFor(int kind);
    ~HoneCell() override;
    // Builds the cell of group `group` of the open screen, below the cells built before.
    virtual bool initHoneCell(int group, int kind);
    void allChoiceDown(engine::Object* sender = nullptr) override;
    void closeCurrPageMark() override;
    // The choice mark of face frame k of the page.
    engine::Sprite* tickOf(int k) const;

    const char* typeName() const override { return "HoneCell"; }

    int kind = 0;
    const char* idKey = "props_id";

private:
    // The id and static index of each of the group's things, read once while the list they
    // come from stays unwritten: choose-all reads a page of them at every tap.
    struct Keys {
        int id = 0;
        int index = 0;
        bool read = false;
    };
    void followList();
    const Keys& keysAt(int i);
    std::vector<Keys> keys_;
    uint64_t keysStamp_ = 0;
};
