/*
 * Small helpers for the contest's views: thin calls into the tip table, the notice and the message
 * bus, plus the filling of tips, the bracket id and a looping movement.
 */
#include "Classes/UI/ScreenUI/Arenas/Contest/ContestKit.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "engine/Action.h"
#include "engine/Actions.h"
#include "engine/Node.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"
#include "framework/platform/TMServerManager.h"

namespace kt::contest {

std::string tip(int id) { return KTStatic::shared()->getTipByID(id); }

std::string tipWith(int id, std::initializer_list<long long> values) {
    std::vector<TMFormatArg> args;
    std::vector<std::string> texts;
    for (long long v : values) {
        args.emplace_back(v);
        texts.push_back(std::to_string(v));
    }
    // Two passes over one tip: the numbers fill the printf-style places first, then the same
    // numbers as text fill the "@n" markers, so callers need not know which style a tip uses.
    return TMStringFromFormat(TMSafeFormat(tip(id), args), texts);
}

std::string tipWithDate(int id, const ActivityDate& d) { return tipWith(id, {d.year, d.month, d.day, d.hour}); }

void toast(const std::string& text) { MyMessageNotice::openMessageNotice(text.c_str(), 0); }

void post(int id) { TMMessageManager::shared()->postMessage(id); }

std::string ownPlayerId() {
    // Server "S1" and user 42 give "s1_42"; with no server selected the result is "_42".
    const TMServerItem* server = TMServerManager::shared()->selectedServer;
    std::string id = (server ? server->id : std::string()) + "_" + std::to_string(GameLayer::instance()->getUserID());
    std::transform(id.begin(), id.end(), id.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return id;
}

void bob(engine::Node* node) {
    // The moves add up to zero (-2 + 4 - 2), so the node never drifts.
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(1, engine::Vec2(0, -2)), engine::MoveBy::create(2, engine::Vec2(0, 4)),
         engine::MoveBy::create(1, engine::Vec2(0, -2))})));
}

}  // namespace kt::contest
