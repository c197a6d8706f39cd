// The picture that goes with sharing a newly drawn hero: the hero's card face over two
// pictures on the yellow panel. The share manager adds it, takes the share screenshot and
// removes it in the same call, so it never stays on screen.
#pragma once

#include "Classes/widgets/KTPopup.h"

class KTShareHeroPopup : public KTPopup {
public:
    static KTShareHeroPopup* create(int heroTypeId, int cardStyle);
    bool initWithHeroTypeID(int heroTypeId, int cardStyle);

    const char* typeName() const override { return "KTShareHeroPopup"; }
};
