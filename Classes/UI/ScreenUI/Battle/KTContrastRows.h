// The rows of the result screen's comparison view: one object per place in the line-up,
// the attacker's entry on the left half and the defender's on the right. Each reads the
// current record and draws itself in the list's coordinates.
#pragma once

#include "Classes/widgets/KTLayer.h"
#include "engine/Layer.h"

class KTContrastByHero : public engine::Layer {
public:
    // The row of the given index, or null.
    static KTContrastByHero* createRow(int row);
    bool initKTContrastByHero(int row);
    const char* typeName() const override { return "KTContrastByHero"; }
};

class KTContrastByPets : public engine::Layer {
public:
    static KTContrastByPets* createRow(int row);
    bool initKTContrastByPets(int row);
    const char* typeName() const override { return "KTContrastByPets"; }
};

class KTContrastByBuild : public KTLayer {
public:
    static KTContrastByBuild* createRow(int row);
    bool initKTContrastByBuild(int row);
    const char* typeName() const override { return "KTContrastByBuild"; }
};
