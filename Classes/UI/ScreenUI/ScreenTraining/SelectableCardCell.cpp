/*
 * Supplies the two list styles, draws the selection frame and turns a touched point into a record
 * index. The cell doesn't remember which record is picked: the caller passes an index to
 * showSelection, which compares it with the tags of the faces. recordAt goes the other way, from a
 * world point to an index, and works only on the frames of the page shown.
 */
#include "Classes/UI/ScreenUI/ScreenTraining/SelectableCardCell.h"

#include "Classes/widgets/PageOfCard.h"

PagedCardStyle SelectableCardCell::bodyArtStyle() {
    PagedCardStyle s;
    s.facesPerPage = kPerPage;
    s.everyCellSetsExtent = true;
    s.extentSteps = 7;
    s.tutorialRule = PagedCardStyle::TutorialRule::FirstCellOnly;
    s.tutorialTag = kFirstCellTutorialTag;
    s.namelessEndsPage = true;
    return s;
}

PagedCardStyle SelectableCardCell::rebirthStyle() {
    PagedCardStyle s;
    s.facesPerPage = kPerPage;
    s.everyCellSetsExtent = true;
    s.header = PagedCardStyle::Header::Rebirths;
    s.plateOffset = engine::Vec2(4, -2);
    s.tutorialRule = PagedCardStyle::TutorialRule::FirstCellOnly;
    s.tutorialTag = kFirstCellTutorialTag;
    s.controlsInsideView = true;
    return s;
}

void SelectableCardCell::showSelection(int index) {
    for (PageOfCard* face : faces) {
        const bool picked = face->getTag() == kFaceTagBase + index;
        // The frame is made the first time a face is picked and afterwards only shown or hidden,
        // so repeated picks add no further sprites.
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
    for (size_t j = 0; j < faceFrames.size(); ++j) {
        engine::Sprite* frame = faceFrames[j];
        const engine::Vec2 at = convertToWorldSpace(frame->getPosition());
        const engine::Size s = frame->getContentSize();
        // The box is built around the frame's centre: a 40 by 60 frame centred at (100, 50) covers
        // 80 to 120 across and 20 to 80 up. The first frame hit decides.
        if (!engine::Rect(at.x - s.width / 2, at.y - s.height / 2, s.width, s.height).containsPoint(world)) continue;
        const int index = indexOfFrame(static_cast<int>(j));
        // A record the page did not draw (after a nameless one) is an empty place too.
        return index < size() && faceOf(index) ? index : size();
    }
    return -1;
}
