#include "Classes/data/KTHero.h"

#include "Classes/data/ReturnBaseData.h"

int32_t KTHero::getHeroPos() const {
    int g = ReturnBaseData::instance()->getCurrentSquad();
    return (g >= 1 && g <= 5) ? cardPos[g] : cardPos[0];
}

void KTHero::moveFrom(KTHero& o) noexcept {
    std::set<std::string> skills = std::move(o.appliedSkills);
    std::set<int32_t> owners = std::move(o.appliedOwners);
    o.appliedSkills.clear();
    o.appliedOwners.clear();
    // Scalars are copied member-wise (the source's sets are empty by now).
    *this = static_cast<const KTHero&>(o);
    appliedSkills = std::move(skills);
    appliedOwners = std::move(owners);
}
