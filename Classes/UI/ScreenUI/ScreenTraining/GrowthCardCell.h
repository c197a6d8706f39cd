// One star group of the growth screens' card lists: the group's cards as pages of faces
// in rows of four (eight or twelve to a page) under a star header, with Prev and Next
// when the group has more than one page. The face of record i has tag 1000 + i; the
// owner hit-tests `frames` (the faces of the page shown) itself. With choice marks (the
// decomposition list) every face of the page has a mark, and the header a choose-all
// button with its own mark.
#pragma once

#include <json/json.h>

#include <functional>
#include <vector>

#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

class PageOfCard;

class GrowthCardCell : public engine::Layer {
public:
    static constexpr int kPerRow = 4;
    static constexpr int kFaceTagBase = 1000;

    bool initGrowthCardCell(int group, const Json::Value& records, int perPage, bool withMarks);
    // Shows a page (clamped to 1..pageCount): new faces, every mark hidden.
    void showPage(int page);
    void prevPage(engine::Object* sender = nullptr);
    void nextPage(engine::Object* sender = nullptr);
    void chooseAllDown(engine::Object* sender = nullptr);
    float cellHeight() const;
    // Records of the page shown: [first, end).
    int firstOnPage() const { return (currentPage - 1) * perPage; }
    int endOfPage() const;
    int size() const { return static_cast<int>(records.size()); }

    const char* typeName() const override { return "GrowthCardCell"; }

    int group = 0;
    int perPage = 12;
    int currentPage = 1;
    int pageCount = 1;
    bool withMarks = false;
    Json::Value records;
    engine::Layer* pageLayer = nullptr;
    std::vector<PageOfCard*> frames;
    std::vector<engine::Sprite*> marks;
    engine::Sprite* allMark = nullptr;
    engine::Menu* pageMenu = nullptr;
    // Called before a page change redraws the faces, and by the choose-all button.
    std::function<void(GrowthCardCell*)> beforePageChange;
    std::function<void(GrowthCardCell*)> onChooseAll;
};
