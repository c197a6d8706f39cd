// The steps inside one phase, as hand-overs along the main road of a quiet phase (no pet or
// hero skills, no style badge, no after-battle or equipment skills): the duel's clash flash
// and its waits, the skip button enabled from the duel's end, the phase result, and the
// next phase. The pet, hero, style, duel, after-battle and equipment steps replace these.
#include "Classes/UI/ScreenUI/Battle/KeltoWarsProcessLayer.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/data/KTJson.h"
#include "engine/Actions.h"

void KeltoWarsProcessLayer::showPetSkills() { showHeroSkills(); }

void KeltoWarsProcessLayer::showHeroSkills() {
    const Json::Value& skills = kt::json::member(currentPhase(), "heros_skill");
    attackerHeroSkill = kt::json::toInt(kt::json::element(skills, 0));
    defenderHeroSkill = kt::json::toInt(kt::json::element(skills, 1));
    showBasedOnMark();
}

void KeltoWarsProcessLayer::showBasedOnMark() { showKeltoCompete(); }

void KeltoWarsProcessLayer::showKeltoCompete() {
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.5f),
         engine::CallFunc::create(this, engine::selector(&KeltoWarsProcessLayer::showCompleteFlash))}));
    after(1.8f, &KeltoWarsProcessLayer::delayShowKeltoCompete);
}

void KeltoWarsProcessLayer::delayShowKeltoCompete() {
    setSkipEnabled(true);
    after(0.3f, &KeltoWarsProcessLayer::showAfterSkills);
}

void KeltoWarsProcessLayer::showAfterSkills() { resultOfWars(); }

void KeltoWarsProcessLayer::resultOfWars() {
    const Json::Value& result = kt::json::member(currentPhase(), "phase_result");
    attackerPhaseResult = kt::json::toInt(kt::json::element(result, 0));
    defenderPhaseResult = kt::json::toInt(kt::json::element(result, 1));
    showHeroSquadLifeNum();
    if (attackerPhaseResult != 0 && defenderPhaseResult != 0) {
        ++phaseIndex;
        after(1.0f, &KeltoWarsProcessLayer::showCloud);
        return;
    }
    showEquipSkills();
}

void KeltoWarsProcessLayer::showEquipSkills() { equipSKillEnd(); }

void KeltoWarsProcessLayer::equipSKillEnd() {
    ++phaseIndex;
    showCloud();
}

void KeltoWarsProcessLayer::showKeltoMark(int, int) {}
