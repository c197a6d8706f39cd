/*
 * Keeps the tutorial's step number and moves it on as screens report finished steps. The server's
 * progress number picks the resume step, start(int) sets the running flag, and reports count only
 * while that flag is set.
 */
#include "Classes/UI/Login/TutorialManager.h"

#include "Classes/data/ReturnBaseData.h"
#include "engine/Log.h"

TutorialManager::~TutorialManager() = default;

bool TutorialManager::init() {
    step_ = 0;
    running_ = false;
    skip_ = false;
    return true;
}

// The level needed by step: none up to 41, 4 for 42 to 52, 7 for 53 to 71, 10 for 72 to 94, 15 for
// 95 to 108. From 109 on the gate is shut at any level.
bool TutorialManager::levelGateOpen(int step, int level) {
    if (step <= 41) return true;
    if (step <= 52) return level > 3;
    if (step <= 71) return level > 6;
    if (step <= 94) return level > 9;
    if (step <= 108) return level > 14;
    return false;
}

void TutorialManager::start() {
    engine::log("[TUT] start");
    if (!levelGateOpen(step_, ReturnBaseData::instance()->getLevel())) return;
    // The steps themselves are shown by the tutorial layer, which this build has not got.
}

void TutorialManager::start(int step) {
    step_ = step;
    running_ = true;
    // As for start(): the intro and the step are shown by the tutorial layer.
}

void TutorialManager::currentStateDone() {
    if (!running_) return;
    // After progress 21 to 25 the tutorial resumes at 15 and goes 16, 17, 18, then straight to 24.
    if (skip_ && step_ == 18) {
        engine::log("[TUT] jump from %d to %d", step_, 24);
        step_ = 24;
    } else {
        engine::log("[TUT] next step be %d", step_ + 1);
        ++step_;
    }
}

void TutorialManager::setStateDone(int step) {
    if (!running_) return;
    step_ = step;
    currentStateDone();
}

void TutorialManager::setTutEnd() { running_ = false; }

// Maps progress to a resume point, which may lie before or after it: 14 gives 9, 70 gives 75. The
// running flag is left alone.
void TutorialManager::setProgressFromServer(int p) {
    skip_ = false;
    if (p <= 4) step_ = 0;
    else if (p <= 7) step_ = p;
    else if (p <= 14) step_ = 9;
    else if (p <= 20) step_ = 15;
    else if (p <= 25) {
        step_ = 15;
        skip_ = true;
    } else if (p <= 35) step_ = 27;
    else if (p <= 45) step_ = 42;
    else if (p <= 51) step_ = 48;
    else if (p <= 53) step_ = 53;
    else if (p <= 62) step_ = 60;
    else if (p <= 64) step_ = 64;
    else if (p <= 67) step_ = 66;
    else if (p <= 72) step_ = 75;
    else if (p <= 95) step_ = 95;
    else if (p <= 104) step_ = 104;
    else step_ = 109;
}

// Looks at step and level, not at the running flag. The bands differ from levelGateOpen: step 43
// at level 1 counts as in the tutorial though its gate is shut.
bool TutorialManager::inTut() const {
    const int level = ReturnBaseData::instance()->getLevel();
    if (step_ <= 44) return true;
    if (level > 3 && step_ <= 52) return true;
    if (level > 6 && step_ <= 71) return true;
    if (level > 9 && step_ <= 108) return true;
    return false;
}

bool TutorialManager::tutLayerIsShown() const { return layer_ && layer_->getParent(); }

void TutorialManager::setTutLayer(engine::Node* layer) { layer_ = layer; }

void TutorialManager::clearMask() {}
void TutorialManager::enableTouch() {}
void TutorialManager::disableTouch() {}
