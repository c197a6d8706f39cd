// The coalition battle steps, which the coalition walk ends with, the toasts the
// coalition and country-war walks read, and the checks of the record's lines that every
// walk through the coalition hub makes.
#pragma once

#include <string>
#include <vector>

class KTCoalitionMainInterfaceLayer;
class KTCoalitonDetailLayer;
namespace engine {
class Node;
}

namespace kt::walks {

class Built;
class Walker;
void walkCoalitionBattles(Walker& w);

// The union tab, from the village: the hub of the player's coalition, once it is running.
KTCoalitionMainInterfaceLayer* openHub(Walker& w);
// A "count/limit" line up to its slash: the count is the server's, the limit the level
// table's.
void expectCount(Walker& w, engine::Node* label, const std::string& what, const std::string& wanted);
// The record the client took from the last "ln", field by field, against that answer as
// the server built it.
void expectRecordAsBuilt(Walker& w, const std::string& when);
// The members the client took from the last member list ("lq"), which the member screens
// and the defence choices draw from, against the members on the server.
void expectMembersTaken(Walker& w, const std::string& when);
// The captains and vice captains the client counts (an appointment's answer, "ld") against
// the members' duties on the server.
void expectDutyCountsTaken(Walker& w, const std::string& when);
// The squad view's answer ("ct") as built names the member asked for, and the view took its
// player's id, level and name.
void expectSquadViewed(Walker& w, int member);
// The hub's record lines against the own coalition and the player's state on the server.
void expectHub(Walker& w, KTCoalitionMainInterfaceLayer* hall);
// The details' rows against the own coalition on the server.
void expectDetails(Walker& w, KTCoalitonDetailLayer* details);
// The hub's lines, then its details opened, checked and closed again.
void expectRecordShown(Walker& w, KTCoalitionMainInterfaceLayer* hall);
// From the details' member list, the vice master's actions: the squad viewed ("ct") and a
// message left ("fm"), then back in the hub.
void viewSquadAndLeaveMessage(Walker& w, KTCoalitionMainInterfaceLayer* hall);
// Last: the master hands the duty to a plain member and becomes one ("ld"), reads the
// notice on the members' board and leaves the coalition ("ly").
void handOverThenLeave(Walker& w);

// The toasts on the root layer, oldest first.
std::vector<std::string> toasts(Walker& w);
// The amount of the newest toast of that tip ("@1" marks the amount) not among `before`,
// "none" without one.
std::string toastAmount(Walker& w, int tip, const std::vector<std::string>& before);
// The gain toasts a reward bundle opens (the gold at once, the silver a little later, none
// for nothing gained) against the bundle's gains as built, `b` read up to the bundle.
void expectGainToasts(Walker& w, Built& b, const std::vector<std::string>& before, const std::string& what);

}  // namespace kt::walks
