// Screens the squad screens open whose own content comes with their features (potential
// training, body art, the skill screen, recruiting): an empty full-screen layer under the
// feature's class name that remembers each time one is shown, so the roads that open them
// can be followed and tested before the screens are built.
#pragma once

#include <json/json.h>

#include <string>
#include <vector>

#include "Classes/widgets/KTLayer.h"

class SquadStandIn : public KTLayer {
public:
    static SquadStandIn* create(const char* name);
    void onEnter() override;
    // Every stand-in shown in this run, oldest first.
    static std::vector<std::string>& shown();
    const char* typeName() const override { return name_; }
    // The card it was opened for, when any.
    Json::Value thing;

private:
    explicit SquadStandIn(const char* name) : name_(name) {}
    const char* name_;
};
