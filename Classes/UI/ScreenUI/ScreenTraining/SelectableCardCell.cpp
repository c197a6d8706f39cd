#include "Classes/UI/ScreenUI/ScreenTraining/SelectableCardCell.h"

#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"

bool SelectableCardCell::initSelectableCardCell(int groupIndex, const Json::Value& list) {
    return initGrowthCardCell(groupIndex, list, kPerPage, false);
}

void SelectableCardCell::showSelection(int index) {
    for (PageOfCard* face : frames) {
        const bool picked = face->getTag() == kFaceTagBase + index;
        engine::Node* frame = face->getChildByName("selection");
        if (!frame && picked) {
            frame = engine::Sprite::create("squadRectSelect.png");
            frame->setName("selection");
            frame->setPosition(face->getContentSize().width * 0.5f, face->getContentSize().height * 0.5f);
            face->addChild(frame, 3);
        }
        if (frame) frame->setVisible(picked);
    }
}

int SelectableCardCell::recordAt(const engine::Vec2& world) const {
    for (size_t j = 0; j < frames.size(); ++j) {
        PageOfCard* face = frames[j];
        const engine::Vec2 at = UIFactory::getConvertToWorldSpace(face);
        const engine::Size s = face->getContentSize();
        if (!engine::Rect(at.x - s.width / 2, at.y - s.height / 2, s.width, s.height).containsPoint(world)) continue;
        const int index = (currentPage - 1) * perPage + static_cast<int>(j);
        return index < size() ? index : size();
    }
    return -1;
}
