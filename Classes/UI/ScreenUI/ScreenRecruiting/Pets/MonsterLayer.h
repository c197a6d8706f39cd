// The pet screen. This build has only the question the come-back alarms ask of it; the
// screen itself comes with the pet screens.
#pragma once

class MonsterLayer {
public:
    // True when the player owns the pet with that index at a level above 0.
    static bool isMonsterCanUpgrade(int monsterIndex);
};
