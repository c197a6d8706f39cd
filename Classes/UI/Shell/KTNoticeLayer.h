// The notice board: the server's announcements in a list, each a title that unfolds its
// text and up to two link buttons. A link opens a web page (type 0, http and https only)
// or, with any other type, its address is a keyword the board's router turns into a
// screen or a request after level and event checks of its own.
#pragma once

#include <json/json.h>

#include <vector>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyScrollView.h"

class KTNoticeLayer : public KTLayer {
public:
    static constexpr float kViewWidth = 227;
    static constexpr float kViewHeight = 195;

    static KTNoticeLayer* create();
    ~KTNoticeLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onClose() override;

    void refresh();
    void titleBtnDown(engine::Object* node);
    engine::Node* _makeNoticalCell(const Json::Value& notice, int index);
    // The router: the link named by the sender's tag (notice index x 100 + link index).
    void _onNoticeBtnClick(engine::Object* sender);

    engine::Sprite* getPanel() const { return panel_; }
    MyScrollView* getList() const { return list_; }
    const std::vector<bool>& getUnfolded() const { return unfolded_; }

    const char* typeName() const override { return "KTNoticeLayer"; }

private:
    void fillList();
    // The action of a game keyword; false when the board stays open.
    bool route(const std::string& keyword);

    engine::Sprite* panel_ = nullptr;
    MyScrollView* list_ = nullptr;
    std::vector<bool> unfolded_;
};
