// The pets and the recruiting festival: the beast tab opens the pet screen, the unborn pet
// is chosen in the strip and mixed ("pu"), its countdown runs out and the mix is collected
// ("po") with the level-up popup; the call button opens the seat screen, the first seat's
// button the pet chooser, and the new pet is seated there ("pp"); a piece on the pet's page
// lists its holders ("cl", list 2) and the first is fought ("cb", mode 3). Back home, the
// launcher's festival button opens the festival ("aa") and its free draw is taken ("ab").
#include <algorithm>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Battle/KeltoWarsResultLayer.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Raids/KeltoWarsLayer.h"
#include "Classes/UI/ScreenUI/Raids/KeltoWarsPreview.h"
#include "Classes/UI/ScreenUI/Raids/ReturnKeltoFightData.h"
#include "Classes/UI/ScreenUI/ReturnActivityData.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/KTRecruitingFestivalLayer.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/MonsterLayer.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/MonsterPopups.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/MonsterSplitsLayer.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/PetRules.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/PsychicsChoicePet.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/PsychicsLayer.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnUpdateSplitsData.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMenu.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/PictureSizes.h"
#include "framework/TMButton.h"
#include "framework/TMUtils.h"
#include "host/services/Answers.h"
#include "host/services/walks/ActivitySteps.h"
#include "host/services/walks/FightSteps.h"
#include "host/services/walks/RowSteps.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::walks {

namespace {

namespace pets = kt::pets;

ScreenUI* hub() { return ScreenUI::instance(); }

// Gives null when the stack is missing or empty and also when its top screen is of another type,
// so a wait can poll it until the expected screen arrives.
template <class T>
T* topOfStack() {
    engine::Array* stack = hub()->getScreenStack();
    return stack && stack->count() > 0 ? dynamic_cast<T*>(stack->lastObject()) : nullptr;
}

// Takes a pet's monster_index, not its place in the pet list. Callers holding a list position
// first turn it into an index through pets::at(position).
std::string petName(int index) { return kt::json::stringAt(kt::json::element(pets::rows(index), 0), "name"); }

// Arrival needs all the conditions at once: the village layer exists and is attached to a parent,
// no screen is left on the hub's stack, and the hub reports itself clear. The next tap on a home
// button therefore does not come while another screen is still closing.
void goHome(Walker& w) {
    w.tap(hub()->getTabItem(0));
    w.until("the home screen", [] {
        VillageLayer* home = VillageLayer::existing();
        return idle() && home && home->getParent() && hub()->getScreenStack()->count() == 0 &&
               hub()->isClearOnGamelayer();
    });
}

// The collected pet ("po"): the one the answer names holds its level.
void expectCollectedAsBuilt(Walker& w) {
    // Every read moves the answer forward, so index, level and experience are taken in separate
    // statements, in the order they were written.
    Built po = w.built("po");
    const int index = po.i32();
    const int level = po.i32();
    const int exp = po.i32();
    // -1 stays when the client holds no pet with this index, and the comparisons below then set -1
    // against the answer's values. The loop does not stop at a match, so the last matching entry
    // would count.
    int held = -1, heldExp = -1;
    for (int i = 0; i < pets::count(); ++i) {
        if (kt::json::intAt(pets::at(i), "monster_index") != index) continue;
        held = kt::json::intAt(pets::at(i), "monster_level");
        heldExp = kt::json::intAt(pets::at(i), "monster_exp");
    }
    w.expect("the collected pet " + std::to_string(index) + "'s level", held, level);
    w.expect("the collected pet " + std::to_string(index) + "'s experience", heldExp, exp);
}

// Mixes the first unborn pet and collects it; its list position.
int mixAPet(Walker& w, MonsterLayer* screen) {
    int position = -1;
    // Stops at the first unborn pet, because a position of 0 or more ends the loop. With pets
    // born, born, unborn, unborn it ends with position 2.
    for (int i = 0; i < pets::count() && position < 0; ++i)
        if (!pets::isBorn(pets::at(i))) position = i;
    // Everything below uses position as an index, so the walk counts on fail not coming back here.
    if (position < 0) w.fail(kExitStepMissed, "an unborn pet to mix");
    // Two numbers for the same pet: position finds its entry and its cell, index finds its name.
    // The position is used again after the birth, which relies on collecting a pet not reordering
    // the list.
    const int index = kt::json::intAt(pets::at(position), "monster_index");
    // The screen's cells run parallel to the pet list, so the list position picks the card
    // directly.
    w.tap(screen->getCells()[static_cast<size_t>(position)]->getCard());
    w.until("the unborn pet chosen", [&] { return screen->getSelectedPosition() == position; });
    w.tap(screen->mixButton);
    w.until("the mix's answer (\"pu\")", [&w] { return idle() && w.quiet(); });
    {
        // The mixes running, as the client took them from the answer as built.
        Built pu = w.built("pu");
        const Json::Value& mixing = ReturnUpdateSplitsData::shared()->petsInCompounding;
        // The count comes first in the answer and is compared with the client's list before any
        // entry. If the answer says 3 and the client holds 2, the count check gets the difference
        // and the loop still compares the two entries both have.
        const int n = pu.i32();
        w.expect("the mixes running", kt::json::size(mixing), n);
        for (int i = 0; i < n && i < kt::json::size(mixing) && pu.ok(); ++i) {
            // The first value of an entry is not compared, but it has to be passed over so that
            // the next two reads land on the pet's index and the end time.
            pu.skip(1);
            // There is a single read from the answer in this call. C++ does not fix the order in
            // which arguments are evaluated, so two reads in one call could be swapped.
            w.expect("mix " + std::to_string(i + 1) + "'s pet", kt::json::intAt(kt::json::element(mixing, i), "index"),
                     pu.i32());
            w.expect("mix " + std::to_string(i + 1) + "'s end",
                     kt::json::intAt(kt::json::element(mixing, i), "endTime"), pu.i32());
        }
    }
    // The finish button shows while the countdown still runs and takes touches only afterwards,
    // hence two waits: the first for the button, the second for the end of the mix.
    w.until("the mix countdown", [&] { return idle() && screen->finishButton->isVisible(); });
    w.until("the mix is ready", [&] { return screen->finishButton->isTouchEnabled(); });
    w.say("mix " + petName(index) + " (\"pu\"): its countdown is over, the finish button wakes");
    w.tap(screen->finishButton);
    w.until("the collect's answer (\"po\")", [&w] { return idle() && w.quiet(); });
    expectCollectedAsBuilt(w);
    w.until("the pet is born", [&] { return idle() && pets::isBorn(pets::at(position)); });
    MonsterUpLevelLayer* up = nullptr;
    // The lambda stores the popup it finds in `up`, so the pointer used below is the one that
    // passed the check for a parent.
    w.until("the level-up popup", [&] { return (up = MonsterUpLevelLayer::existing()) && up->getParent(); });
    w.say("collect it (\"po\"): " + petName(index) + " is born at level " +
          std::to_string(kt::json::intAt(pets::at(position), "monster_level")) + ", the popup shows \"" +
          up->getEffectLabel()->getString() + "\"");
    // The label is part of the popup, and tapping it closes the popup. Its text has to be read
    // before this tap, as the message above does.
    w.tap(up->getEffectLabel());
    w.until("the popup closes", [] { return MonsterUpLevelLayer::existing() == nullptr; });
    return position;
}

// `position` is the pet's place in the pet list. It serves twice: as the cell to tap in the
// chooser, which shows the pets in the same order, and as the value the first seat must report at
// the end.
void seatIt(Walker& w, MonsterLayer* screen, int position) {
    w.tap(screen->callButton);
    PsychicsLayer* seats = nullptr;
    w.until("the seat screen", [&] { return (seats = topOfStack<PsychicsLayer>()) && seats->isRunning(); });
    w.say("the seat screen: " + std::to_string(seats->getSeats()) + " seats, pet house level " +
          std::to_string(seats->getBuildingLevel()) + ", " + seats->getSeatedLabel()->getString() + " seated");
    // The empty test comes first so that cell 0 is only looked at when it exists. A first seat
    // without a button cannot open the chooser, and the walk ends there.
    if (seats->getCells().empty() || !seats->getCells()[0]->getButton()) w.fail(kExitStepMissed, "an open first seat");
    w.tap(seats->getCells()[0]->getButton());
    PsychicsChoicePet* chooser = nullptr;
    w.until("the pet chooser", [&] { return (chooser = PsychicsChoicePet::existing()) && chooser->isRunning(); });
    w.frames(30);  // its pop-in
    w.tap(chooser->getCells()[static_cast<size_t>(position)]->getCard());
    // An id of 0 means nothing is chosen yet. The action button is tapped only once the chooser
    // has taken the card.
    w.until("the pet chosen", [&] { return chooser->getChosenId() != 0; });
    w.tap(chooser->getActionButton());
    w.until("the pet seated", [&] { return idle() && PsychicsChoicePet::existing() == nullptr; });
    // Looked up again after the answer, so the checks below read the current seat screen and not
    // the pointer found before the chooser opened.
    seats = PsychicsLayer::existing();
    // Seats count from 0 here and from 1 in the message. The result is a list position, so it is
    // compared with `position` directly but goes through monster_index to get a name.
    const int seated = seats->checkThePageHavePet(0);
    if (seated != position) w.fail(kExitStepMissed, "the pet in the first seat");
    w.say("seat it (\"pp\"): " + petName(kt::json::intAt(pets::at(seated), "monster_index")) +
          " sits in seat 1 of squad " + std::to_string(seats->getSquad()) + ", " +
          seats->getSeatedLabel()->getString() + " seated");
}

void freeDraw(Walker& w) {
    // The festival button is reached through the activity menu, so the menu is opened first, and
    // the button is looked up only after that.
    VillageMenu* menu = VillageMenu::shared();
    w.tap(menu->getButton("zjm_huodong.png"));
    w.until("the activity menu", [menu] { return menu->isActivityMenuOpen(); });
    TMButton* button = menu->getButton("zjm_renzhiwuhuodong.png");
    if (!button) w.fail(kExitStepMissed, "the festival button");
    w.tap(button);
    KTRecruitingFestivalLayer* festival = nullptr;
    w.until("the festival", [&] { return idle() && (festival = topOfStack<KTRecruitingFestivalLayer>()); });
    // Copied as a number before the draw, because the draw's answer updates this same state and
    // the last message needs the old score beside the new one.
    const int before = kt::json::intAt(ReturnActivityData::shared()->festivalState, "my_score");
    {
        Built aa = w.built("aa");
        // The festival part starts after one leading value. The helper gets the reader itself and
        // goes on from where it stands.
        aa.skip(1);
        expectFestivalAsBuilt(w, aa, "aa");
    }
    w.say("the festival opens (\"aa\"): score " + std::to_string(before) + ", " +
          std::to_string(festival->getLeaderBoard()->itemTotal) + " on the leaderboard");
    w.until("the free draw", [&] { return festival->getFreeButton()->isTouchEnabled(); });
    w.tap(festival->getFreeButton());
    w.until("the draw's answer (\"ab\")", [&w] { return idle() && w.quiet(); });
    {
        Built ab = w.built("ab");
        // Counting values from 0: silver is value 2, gold is value 4, and the festival part starts
        // at value 8. A wrong skip would shift every comparison after it.
        ab.skip(2);
        w.expect("the silver after the draw", static_cast<int64_t>(ReturnBaseData::instance()->getSilver()), ab.i32());
        ab.skip(1);
        w.expect("the gold after the draw", static_cast<int64_t>(ReturnBaseData::instance()->getGold()), ab.i32());
        // Three values are enough only while both counts are zero. A draw that brought cards or
        // items would have entries here to read past before the festival part.
        ab.skip(3);  // no cards, no items; a spare int
        expectFestivalAsBuilt(w, ab, "ab");
    }
    w.say("a free draw (\"ab\"): score " + std::to_string(before) + " -> " +
          std::to_string(kt::json::intAt(ReturnActivityData::shared()->festivalState, "my_score")));
    // Popups left by the draw are closed here, so that the walk home does not have to tap through
    // them.
    closePopups(w);
}

// The holders of a piece the client took from the last "cl" and the first one's row on
// `list`, against the list as built.
void expectHoldersAsBuilt(Walker& w, engine::Node* list) {
    // The holders the client took, and the first one's row, against the list as built.
    Built cl = w.built("cl");
    const Json::Value& held = ReturnKeltoFightData::shared()->lastList();
    // The client keeps the state of each list under its number written as text; "2" is the piece's
    // list. The flag is the answer's first value, so it is read before the count.
    w.expect("the holders' list refreshes (\"cl\")",
             kt::json::intAt(ReturnKeltoFightData::shared()->keltoFightJson.get("2", Json::Value()), "no_fresh"),
             cl.i32());
    const int holders = cl.i32();
    w.expect("the piece's holders", kt::json::size(held), holders);
    std::vector<int> firstHeroes;
    std::string firstName;
    int firstLevel = 0;
    // Ends at the shorter of the two lists, or as soon as the reader is no longer ok, so neither
    // side is read past its end.
    for (int i = 0; i < holders && i < kt::json::size(held) && cl.ok(); ++i) {
        const Json::Value& o = kt::json::element(held, i);
        const std::string which = "holder " + std::to_string(i + 1) + "'s ";
        cl.skip(1);
        w.expect(which + "id", kt::json::intAt(o, "id"), cl.i32());
        // Kept in a variable because a value can be read from the answer only once, and the first
        // holder's name is needed again for the row on screen.
        const std::string name = cl.str();
        w.expect(which + "name", kt::json::stringAt(o, "name"), name);
        w.expect(which + "VIP", kt::json::intAt(o, "vip_level"), cl.i32());
        const int level = cl.i32();
        w.expect(which + "level", kt::json::intAt(o, "level"), level);
        w.expect(which + "rank", kt::json::intAt(o, "rank"), cl.i32());
        w.expect(which + "silver", kt::json::intAt(o, "silver"), cl.i32());
        // A negative count becomes an empty list; cast straight to size_t, -1 would ask for an
        // enormous vector. With a count of 3 the next three values are hero ids, and the value
        // after them is the number of challenges.
        std::vector<int> heroes(static_cast<size_t>(std::max(cl.i32(), 0)));
        for (int& h : heroes) h = cl.i32();
        w.expect(which + "heroes", kt::json::size(kt::json::member(o, "cards_index")),
                 static_cast<int64_t>(heroes.size()));
        w.expect(which + "challenges", kt::json::intAt(o, "challenge_times"), cl.i32());
        // Only the first holder's row is compared on screen, so only this entry's name, level and
        // heroes outlive the loop.
        if (i == 0) {
            firstName = name;
            firstLevel = level;
            firstHeroes = heroes;
        }
    }
    w.expectShows(Walker::byName(list, "name"), "the piece's first holder", firstName);
    // A level of 12 must show as "Lv: 12".
    w.expectShows(Walker::byName(list, "level"), "the first holder's level", TMFormat("Lv: %i", firstLevel));
    std::vector<int> faces;
    // The hero faces are siblings of the name label in the holder's row and are collected in child
    // order, which has to match the answer's hero order. The row must already be on the list,
    // since the label's parent is used at once.
    for (engine::Node* n : Walker::byName(list, "name")->getParent()->getChildren())
        if (auto* face = dynamic_cast<PageOfCard*>(n)) faces.push_back(face->shownTypeId);
    w.expect("the first holder's hero faces", static_cast<int64_t>(faces.size()),
             static_cast<int64_t>(firstHeroes.size()));
    for (size_t i = 0; i < firstHeroes.size() && i < faces.size(); ++i)
        w.expect("the first holder's hero " + std::to_string(i + 1), faces[i], firstHeroes[i]);
}

// A piece on the pet screen's page: its holders listed ("cl", list 2), the first fought
// ("cb", mode 3) from the fight preview to its result.
void fightForAPiece(Walker& w) {
    w.tap(hub()->getTabItem(4));
    MonsterLayer* screen = nullptr;
    // The main screen is fetched anew on each poll, so the walk ends up with the pet screen that
    // is running and built, whatever screen was there when the tab was tapped.
    w.until("the pet screen again", [&] {
        screen = dynamic_cast<MonsterLayer*>(hub()->getMainScreen());
        return screen && screen->isRunning() && screen->isBuilt() && idle();
    });
    MonsterSplitsLayer* pages = MonsterSplitsLayer::existing();
    MonsterSplitsCell* page = pages ? pages->pageAt(GameLayer::instance()->get_cover_monsterSlotId()) : nullptr;
    if (!page || page->getPieces().empty()) w.fail(kExitStepMissed, "a pet page with its pieces");
    // The page knows its pet by list position, while petName wants the index.
    const int pet = kt::json::intAt(pets::at(page->getListPosition()), "monster_index");
    w.tap(page->getPieces()[0].get());
    KeltoWarsLayer* wars = nullptr;
    // Each test protects the next: the layer, then its page, then the list, then a name label in
    // it. That label shows that at least one holder's row is there to compare and to challenge.
    w.until("the piece's holders", [&] {
        wars = KeltoWarsLayer::shown();
        return idle() && wars && wars->page == KeltoWarsLayer::kFragmentPage && wars->list &&
               Walker::byName(wars->list, "name");
    });
    expectHoldersAsBuilt(w, wars->list);
    w.say("piece 1 of " + petName(pet) + " lists its holders (\"cl\", list 2): first " +
          Walker::textOf(Walker::byName(wars->list, "name")));
    for (const char* panel : {"zd_shenglineirongdi.png", "zd_shibaineirongdi.png"})
        engine::PictureSizes::shared()->set(panel, engine::Size(280, 260));
    w.tap(Walker::byName(wars->list, "challenge"));
    KeltoWarsPreview* preview = nullptr;
    w.until("the fight preview", [&] {
        preview = KeltoWarsPreview::existing();
        return preview && preview->getParent();
    });
    // Counted before the tap, so the wait below is for a reply to this challenge. Counted
    // afterwards, a quick reply could already be included and the wait would look for one more.
    const uint64_t fightsRead = w.repliesRead("cb");
    w.tap(Walker::byName(preview, "challenge"));
    w.untilRead("the piece fight's answer (\"cb\")", "cb", fightsRead);
    {
        // The energy, stamina and win before the fight's record, as the fight's answer built them.
        Built fight = w.built("cb");
        const Json::Value& held = ReturnWarsProcessData::shared()->battleJson;
        // The order of the keys is the order of the values in the answer. Swapping two keys would
        // compare, say, the energy held with the stamina sent.
        for (const char* key : {"user_energy", "user_stamina", "user_is_win"})
            w.expect(std::string("the piece fight's ") + key, kt::json::intAt(held, key), fight.i32());
    }
    expectPlayedFightAsBuilt(w, "cb", 3, "the piece fight");
    expectResultAsBuilt(w);
    KeltoWarsResultLayer* result = nullptr;
    w.until(
        "the fight's result",
        [&] {
            result = KeltoWarsResultLayer::existing();
            return result && result->getParent();
        },
        120);
    const Json::Value& fights = w.world().features["battle"]["fights"];
    // The fight just played is the last one in the server's record: with 3 fights stored, element
    // 2.
    const int mode = kt::json::intAt(kt::json::element(fights, static_cast<int>(fights.size()) - 1), "mode");
    w.expect("the piece fight's mode", mode, 3);
    w.say("the holder is fought (\"cb\", mode " + std::to_string(mode) +
          ") to its result: " + (ReturnWarsProcessData::shared()->isLastFightWin() ? "won" : "lost"));
    // The box is the panel's child with tag 1. A result without the panel or the box has no drop
    // to draw, and the walk goes straight on to the return button.
    if (engine::Node* box = result->resultPanel ? result->resultPanel->getChildByTag(1) : nullptr) {
        w.tap(box);
        w.until("the drop", [result] { return result->rewardDrawn; });
    }
    // Being visible is not enough: the item must also stand to the right of x 0 before it is
    // tapped.
    w.until("the return button",
            [result] { return result->returnItem->isVisible() && result->returnItem->getPositionX() > 0; });
    w.tap(result->returnItem);
    w.until("the wars hub after the fight", [] {
        KeltoWarsResultLayer* r = KeltoWarsResultLayer::existing();
        return idle() && !(r && r->getParent()) && KeltoWarsLayer::shown() != nullptr;
    });
    // The list comes again after the fight.
    if (KeltoWarsLayer* again = KeltoWarsLayer::shown(); again && again->page == KeltoWarsLayer::kFragmentPage)
        expectHoldersAsBuilt(w, again->list);
    // The list's back button leaves it, the way home from there.
    w.tap(KeltoWarsLayer::shown()->backButton);
    // Two outcomes count as having left the list: no wars layer is shown any more, or it shows
    // another page. The message below tells which one happened.
    w.until("the piece's holders left", [] {
        KeltoWarsLayer* hubNow = KeltoWarsLayer::shown();
        return idle() && (!hubNow || hubNow->page != KeltoWarsLayer::kFragmentPage);
    });
    w.say(std::string("the list's back button leads to ") +
          (KeltoWarsLayer::shown() ? "the wars hub's door" : hub()->getMainScreen()->typeName()));
}

// The order matters: the mix gives the position of a born pet, which the seat step needs. The
// fight step taps the beast tab itself, so it can start from the seat screen, and the festival is
// entered from home, hence the goHome before the draw.
void walkPets(Walker& w) {
    w.tap(hub()->getTabItem(4));
    MonsterLayer* screen = nullptr;
    w.until("the pet screen", [&] {
        screen = dynamic_cast<MonsterLayer*>(hub()->getMainScreen());
        return screen && screen->isRunning() && screen->isBuilt();
    });
    w.say("the beast tab shows the pet screen: " + std::to_string(screen->getCells().size()) +
          " pets, pet house level " + std::to_string(screen->getBuildingLevel()));
    const int position = mixAPet(w, screen);
    seatIt(w, screen, position);
    fightForAPiece(w);
    goHome(w);
    freeDraw(w);
    goHome(w);
    w.say("back on the home screen");
}

}  // namespace

// Registered to run once because the mix uses up its own starting point: mixAPet ends the walk
// when it finds no unborn pet.
void addPetWalk(WalkTable& table) {
    table.addOnce("pets", walkPets, "the pet it mixes is born, no unborn pet is left");
}

}  // namespace kt::walks
