// The rows of the quick grab's contrast panel: one per place in the line-up of the last
// quick-grab record, the attacker's thing on the left, the defender's mirrored on the
// right. Heroes read the replay copy, pets and buildings the reply's document (both hold
// the same record after a reply). A row is built with its index; its base init failing
// draws nothing.
#pragma once

#include "Classes/widgets/KTLayer.h"
#include "engine/Layer.h"

class QuickGrabByHero : public engine::Layer {
public:
    static QuickGrabByHero* createRow(int row);
    bool initKTContrastByHero(int row);
    const char* typeName() const override { return "QuickGrabByHero"; }
};

class QuickGrabByPets : public engine::Layer {
public:
    static QuickGrabByPets* createRow(int row);
    bool initKTContrastByPets(int row);
    const char* typeName() const override { return "QuickGrabByPets"; }
};

class QuickGrabByBuild : public KTLayer {
public:
    static QuickGrabByBuild* createRow(int row);
    bool initKTContrastByBuild(int row);
    const char* typeName() const override { return "QuickGrabByBuild"; }
};
