// The eight inner gates: account-wide bonuses that open one after another when the player's
// level, VIP level or the body-art training of squad heroes is high enough. Evaluated from
// the configuration "eightdoor" and the player record; keeps only the number of gates
// found open by the last count.
#pragma once

#include <json/json.h>

#include <vector>

class KTHero;

class EightInnerGatesData {
public:
    // Made on first use, never destroyed.
    static EightInnerGatesData* shared();

    virtual bool init();

    int getConditionsTypeWithIndex(int gate) const;
    // {"userlevel"}, {"heroNum", "traninglevel"} or {"viplevel"} by the condition type.
    Json::Value getConditionsValueWithIndex(int gate) const;
    // Open with its prerequisites; the training condition counts the player's armed heroes.
    bool isOpenWithIndex(int gate) const;
    // The same with the training condition counted over `squad`.
    bool isOpenWithIndex(int gate, const std::vector<KTHero>& squad) const;
    // Counts the consecutively open gates from gate 0 and stores the count.
    int getCurrentLevel();
    int getCurrentLevel(const std::vector<KTHero>& squad);
    // The count alone, nothing stored.
    int countOpenGates(const std::vector<KTHero>& squad) const;

    int getEffectTypeWithIndex(int gate) const;
    int getEffectValueWithIndex(int gate) const;

    // Percent sums over the gates below the stored level (not recounted).
    float getAllPlusHeroAtk() const { return plusHeroAtk(currentLevel); }
    float getAllPlusHeroDef() const { return plusHeroDef(currentLevel); }
    float getAllPlusEquipAtk() const { return plusEquipAtk(currentLevel); }
    float getAllPlusEquipDef() const { return plusEquipDef(currentLevel); }
    // The same sums for a given number of open gates.
    float plusHeroAtk(int level) const;
    float plusHeroDef(int level) const;
    float plusEquipAtk(int level) const;
    float plusEquipDef(int level) const;

    int currentLevel = 0;

    static constexpr int kGates = 8;

private:
    // The gate's own condition, its prerequisites aside.
    bool conditionMet(int gate, const std::vector<KTHero>& squad) const;
    float sumOfTypes(int level, int typeA, int typeB) const;
};
