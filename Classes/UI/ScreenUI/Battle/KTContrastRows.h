// The rows of the result screen's comparison view: one object per place in the line-up,
// the attacker's entry on the left half and the defender's on the right. Each reads the
// current record and draws itself in the list's coordinates.
//
// The drawing is shared with the quick grab's contrast (its own record and list): row i of
// a record's heroes, pets or buildings into a node, in the coordinates of the list (whose
// item size row 0 sets). A side whose list is shorter than the row leaves its half empty.
#pragma once

#include <json/json.h>

#include "Classes/widgets/KTLayer.h"
#include "engine/Layer.h"

class MyScrollView;

namespace kt::contrast {
void drawHeroRow(engine::Node* into, const Json::Value& record, MyScrollView* list, int row);
void drawPetRow(engine::Node* into, const Json::Value& record, MyScrollView* list, int row);
void drawBuildingRow(engine::Node* into, const Json::Value& record, MyScrollView* list, int row);
}  // namespace kt::contrast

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
