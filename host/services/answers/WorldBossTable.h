// The embedded server's world boss: its prices, its exchange offer and the boss it sends.
// The world boss answers charge and grant by them; the world boss walk checks what the
// screens show against them.
#pragma once

#include <cstdint>

namespace kt::services::worldboss {

constexpr int32_t kBossHero = 10101;
constexpr int32_t kStartHp = 5000000;
constexpr int32_t kHpPerPoll = 1000;
constexpr int32_t kStartCredit = 120;
constexpr int32_t kDamagePerFight = 1200;
// The waiting screen counts down this long before the first window opens.
constexpr int32_t kWaitSeconds = 10;
constexpr int32_t kSilverInspire = 200;
constexpr int32_t kGoldInspire = 10;
constexpr int32_t kInspirePercent = 10;
constexpr int32_t kMostInspires = 5;
constexpr int32_t kRevivePrice = 20;
// The activity ends at the first poll after this many fights.
constexpr int kFightsToTheEnd = 2;
constexpr const char* kKiller = "Ann";

struct Offer {
    int32_t index;
    int32_t type;
    int32_t count;
    int32_t cost;
};

// The exchange offer, by the thing's static id.
constexpr Offer kOffers[] = {
    {47195, 4, 2, 50},
    {47001, 3, 1, 500},
};

inline const Offer* offerOf(int32_t index) {
    for (const Offer& o : kOffers)
        if (o.index == index) return &o;
    return nullptr;
}

// The bag id the server keeps an exchanged thing under.
inline int32_t ownedIdOf(int32_t index) { return index == 47195 ? 9511 : 9512; }

}  // namespace kt::services::worldboss
