/*
 * Each row is a fresh layer that hands itself, the shared quick-grab data, the popup's current
 * contrast scroll and its index to a kt::contrast draw function. The scroll is looked up at draw
 * time, so the popup has to store contrastScroll before it creates rows, as chooseContrastTab
 * does.
 */
#include "Classes/UI/ScreenUI/Raids/QuickGrabContrastRows.h"

#include "Classes/UI/ScreenUI/Battle/KTContrastRows.h"
#include "Classes/UI/ScreenUI/Raids/QuickGrabResultLayer.h"
#include "Classes/UI/ScreenUI/Raids/ReturnQuickGrabData.h"

namespace {

MyScrollView* contrastView() {
    QuickGrabResultLayer* popup = QuickGrabResultLayer::existing();
    return popup ? popup->contrastScroll : nullptr;
}

ReturnQuickGrabData* quick() { return ReturnQuickGrabData::shared(); }

template <class T, class Init>
T* make(int row, Init init) {
    // The row is not yet autoreleased when its init fails, so a plain delete frees it. A
    // successful row goes back autoreleased, and the caller must add it to a parent to keep it.
    auto* r = new T();
    if (!(r->*init)(row)) {
        delete r;
        return nullptr;
    }
    r->autorelease();
    return r;
}

}  // namespace

QuickGrabByHero* QuickGrabByHero::createRow(int row) {
    return make<QuickGrabByHero>(row, &QuickGrabByHero::initKTContrastByHero);
}
QuickGrabByPets* QuickGrabByPets::createRow(int row) {
    return make<QuickGrabByPets>(row, &QuickGrabByPets::initKTContrastByPets);
}
QuickGrabByBuild* QuickGrabByBuild::createRow(int row) {
    return make<QuickGrabByBuild>(row, &QuickGrabByBuild::initKTContrastByBuild);
}

bool QuickGrabByHero::initKTContrastByHero(int row) {
    if (!engine::Layer::init()) return false;
    kt::contrast::drawHeroRow(this, quick()->get_warsReplayMeta(), contrastView(), row);
    return true;
}

bool QuickGrabByPets::initKTContrastByPets(int row) {
    if (!engine::Layer::init()) return false;
    kt::contrast::drawPetRow(this, quick()->quickGrabJson, contrastView(), row);
    return true;
}

bool QuickGrabByBuild::initKTContrastByBuild(int row) {
    if (!KTLayer::init()) return false;
    kt::contrast::drawBuildingRow(this, quick()->quickGrabJson, contrastView(), row);
    return true;
}
