// The popup shown before a fight against another player: both names, what a win and a
// defeat bring, and the challenge button. The challenge checks the free rank challenges of
// the day (beyond them a paid challenge is confirmed with gold) and the stamina, then
// starts the fight through the battle entry ("cb") or, for an armed quick grab on the
// robbery pages, sends "cd" (silver) or "ca" (pet fragments) instead.
//
// Kinds: 1 rank battle, 2 silver robbery, 3 pet-fragment robbery (the hub's page), 6 enemy
// revenge from the mail or the friends' enemies, 8 pet-fragment revenge from the mail. The
// battle mode is the kind, plus 4 while the hub shows its enemies (5-7: revenges).
//
// One instance while it is on the popup stack (made on first use, forgotten when it goes).
#pragma once

#include <string>

#include "Classes/widgets/MyAlertView.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "framework/KTShared.h"

class KeltoWarsPreview : public engine::Layer, public MyAlertViewDelegate, public KTSharedScreen<KeltoWarsPreview> {
public:
    static constexpr int kChallengeTutorialTag = 100040;
    // The tutorial step at which a tap outside the panel leaves the preview open.
    static constexpr int kKeepOpenStep = 58;

    static KeltoWarsPreview* instance() { return shared(); }
    using KTSharedScreen<KeltoWarsPreview>::existing;
    bool init() override { return engine::Layer::init(); }

    // Builds the popup; the opener sets lootText, opponentRank, opponentLevel and
    // targetUserId first and puts it on the popup stack after.
    void initKeltoWarsPreview(int kind, const std::string& ownName, const std::string& opponentName);
    // Touch off, and off the hub's popup stack (the hub's upper strip is redrawn unless the
    // kind is 6).
    void closeWarsPreview();
    void challengeButtDown(engine::Object* sender = nullptr);
    void AlertViewButtDown(MyAlertView* alert) override;

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;

    // The battle mode the challenge fights in.
    int battleMode() const;
    // The silver lost on a defeat, as the lose row shows it (kinds 1 and 3: 1 % up to
    // 500000; 2, 6 and 8: 5 % up to the loot limit).
    static int lossOf(int kind, int silver, int lootLimit);
    // The word of a pet-fragment robbery's chance by the level difference (own - other).
    static const char* chanceWord(int levelDifference);

    int previewKind = 0;
    std::string lootText;
    int opponentRank = 0;
    int opponentLevel = 0;
    int targetUserId = 0;
    int battleArg1 = 0;
    int battleArg2 = 0;
    int battleArg3 = -1;
    int lostSilver = 0;
    int lootedSilverMax = 0;
    engine::Vec2 touchPoint;

    engine::Sprite* panel = nullptr;
    engine::MenuItem* challengeButton = nullptr;
    engine::Menu* challengeMenu = nullptr;
    engine::RefPtr<MyAlertView> openAlert;

    const char* typeName() const override { return "KeltoWarsPreview"; }

private:
    friend class KTShared<KeltoWarsPreview, KTSharedKind::Screen>;
    KeltoWarsPreview() = default;
    ~KeltoWarsPreview() override = default;

    void addRows(float centreX, float centreY, float width);
    void startFight();
};
