// The world boss: the feature's entry and its whole protocol. It writes its own requests
// ("ai", "aw", "aj", "ak", "am"), is offered every reply by the dispatcher and reads the
// replies and pushes of its seven codes (those five, "ce" and "er"), and opens the boss
// screens. Made on first use by whoever needs it first (an opener, the dispatcher's
// hand-off, the battle player); never destroyed.
//
// This build takes its codes from the hand-off: each closes its wait and is logged once
// as not read. The model, the requests and the screens come with the world boss screens.
#pragma once

#include "Classes/net/KTControllerCodes.h"
#include "engine/Object.h"
#include "framework/KTShared.h"

class TMInputStream;

class KTBossController : public engine::Object, public KTShared<KTBossController> {
public:
    using KTShared<KTBossController>::shared;
    virtual bool init() { return true; }

    // Every reply, after the dispatcher's branch, the stream right after the status.
    void receiveRespose(const char* code, int status, TMInputStream* stream);
    const KTControllerCodes& replyCodes() const { return codes_; }

    // The two ints behind a world-boss fight's record: the player's death time and new
    // damage figure, kept for the boss screens.
    void startBattle(int deathTime, int damage) {
        lastDeathTime = deathTime;
        lastDamage = damage;
    }
    // The playback ended or was skipped: the boss screen comes back (counted until the
    // boss screens are built).
    void endBattle() { ++battlesEnded; }
    int queryWorldBossType() const { return worldBossType; }
    // An opener asks to join: below the configured level a toast says so, else the boss
    // fight's first request, "ai" (the user id; its reply comes with the boss screens).
    void joinActivity();

    // 0 no boss screen shown, 1 a boss screen shown, 2 the result waits for the battle's
    // end.
    int windowState = 0;
    int lastDeathTime = 0;
    int lastDamage = 0;
    int worldBossType = 0;
    int battlesEnded = 0;

private:
    friend class KTShared<KTBossController>;
    KTBossController() = default;
    ~KTBossController() override = default;

    KTControllerCodes codes_{"KTBossController", {"ai", "aw", "aj", "ak", "am", "ce", "er"}};
};
