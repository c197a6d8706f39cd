// A feature screen or popup whose own content comes with its feature: an empty
// full-screen layer under the feature's class name with the back button of every screen,
// that notes each time it is shown ("[SCREEN] <name>" in the log and in shownScreens()),
// so the roads that open it can be followed and tested before the screen is built.
#pragma once

#include <string>
#include <vector>

#include "Classes/widgets/KTLayer.h"

class KTStandInScreen : public KTLayer {
public:
    explicit KTStandInScreen(const char* name) : name_(name) {}
    bool init() override;
    void onEnter() override;

    // Every stand-in shown in this run, oldest first.
    static std::vector<std::string>& shownScreens();

    const char* typeName() const override { return name_; }

private:
    const char* name_;
};

// A stand-in class: create() makes, initialises and autoreleases one.
#define KT_STAND_IN_SCREEN(Name)           \
    class Name : public KTStandInScreen {  \
    public:                                \
        Name() : KTStandInScreen(#Name) {} \
        static Name* create() {            \
            auto* s = new Name();          \
            s->init();                     \
            s->autorelease();              \
            return s;                      \
        }                                  \
    }
