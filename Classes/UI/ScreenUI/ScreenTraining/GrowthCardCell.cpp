/*
 * Fills in the style values of the two lists, and hands two of the cell's events, a page change
 * and a choose-all press, to the owner's hooks; an unset hook is skipped.
 */
#include "Classes/UI/ScreenUI/ScreenTraining/GrowthCardCell.h"

PagedCardStyle GrowthCardCell::decompositionStyle() {
    PagedCardStyle s;
    s.facesPerPage = 12;
    s.starBoxRight = true;
    s.firstBarDrop = 15;
    s.bottomMargin = 10;
    s.extentExtra = 20;
    s.everyCellSetsExtent = true;
    s.choiceMarks = true;
    s.chooseAll = true;
    s.tutorialRule = PagedCardStyle::TutorialRule::FirstThreeOfOneStar;
    s.tutorialTag = kOneStarTutorialTag;
    return s;
}

PagedCardStyle GrowthCardCell::evolutionStyle() {
    PagedCardStyle s;
    s.facesPerPage = 8;
    s.tutorialRule = PagedCardStyle::TutorialRule::FirstCellOnly;
    s.tutorialTag = kFirstCellTutorialTag;
    s.controlsInsideView = true;
    return s;
}

void GrowthCardCell::closeCurrPageMark() {
    // Called while the old page's marks still stand; after the base call the owner would find them
    // hidden.
    if (beforePageChange) beforePageChange(this);
    PagedCardCell::closeCurrPageMark();
}

void GrowthCardCell::allChoiceDown(engine::Object*) {
    if (onChooseAll) onChooseAll(this);
}
