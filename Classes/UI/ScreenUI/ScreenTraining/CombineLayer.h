// The synthesis screen: one recipe a page of a horizontal pager (three-to-one,
// two-to-one, five-to-one and, unless the online key "chengshen" is "off", become god),
// the main card's name and the recipe's description over them, page marks, and buttons to
// the element change screen and (with "chengshen" "on") the list of heroes that can
// become gods. A new screen per opening.
#pragma once

#include <cstdint>
#include <vector>

#include "Classes/widgets/KTLayer.h"
#include "engine/LabelTTF.h"
#include "engine/Object.h"
#include "engine/Sprite.h"

class CombineCell;
class MyScrollView;

class CombineLayer : public KTLayer {
public:
    static constexpr int kPageMarkTagBase = 1000;
    static constexpr int kChangeAttTutorialTag = 200006;

    static CombineLayer* create();
    ~CombineLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;

    // Shows the page without scrolling animation; a page the screen does not have (the
    // bag asks for the become-god page also when it is switched off) changes nothing.
    void setPage(int page);
    void refreshUI(int page);
    void refresh();
    void updateHero(engine::Object* sender = nullptr);
    void changeGodBtnDown(engine::Object* sender = nullptr);
    void changeAttButtDown(engine::Object* sender = nullptr);
    void scrollViewDidScroll(MyScrollView* view) override;

    int getPageCount() const { return pageCount_; }
    const char* typeName() const override { return "CombineLayer"; }

    engine::Node* overlayNode = nullptr;
    engine::RefPtr<engine::LabelTTF> name_label;
    engine::RefPtr<engine::LabelTTF> desc;
    engine::RefPtr<engine::Sprite> bar;
    MyScrollView* scrollView = nullptr;
    std::vector<engine::RefPtr<CombineCell>> cells;
    int currentPage = -1;
    engine::Sprite* pageMark = nullptr;
    TMButton* changeAttButton = nullptr;
    TMButton* changeGodButton = nullptr;

private:
    static constexpr int kBuildPagesAction = 0x636f6d62;
    void placePageMark(int page);
    void buildLater();
    void buildNextPage();
    int pageCount_ = 0;
    uint64_t builtFrame_ = 0;
};
