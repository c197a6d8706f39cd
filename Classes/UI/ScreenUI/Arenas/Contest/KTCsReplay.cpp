// The contest's fight replays: the file of a finished bracket match, fetched from the
// replay host and played as a cross-server battle seen from the selected entry's side.
#include <json/json.h>

#include <climits>

#include "Classes/UI/ScreenUI/Arenas/KTCsController.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "engine/JsonParse.h"
#include "framework/TMStream.h"
#include "host/ClientSettings.h"

using kt::json::intAt;
using kt::json::stringAt;

namespace {

// A battle record nests a few arrays deep; a file far deeper is not one.
constexpr unsigned kReplayDepth = 64;

// Ids are "<server id>_<user id>": anything else would change the address's path.
bool plainId(const std::string& id) {
    if (id.empty()) return false;
    for (char c : id) {
        const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        if (!ok) return false;
    }
    return true;
}

// Arrays as their count and elements, integers and texts as the stream writes them;
// anything else (a fraction, an object, true) would shift what the battle reader sees.
bool flatten(const Json::Value& v, TMOutputStream* out) {
    if (v.isArray()) {
        if (v.size() > static_cast<unsigned>(INT_MAX)) return false;
        out->writeInt(static_cast<int>(v.size()));
        for (const Json::Value& e : v)
            if (!flatten(e, out)) return false;
        return true;
    }
    if (v.isString()) {
        out->writeUTF(v.asString());
        return true;
    }
    if (v.isIntegral() && !v.isBool() && v.isInt()) {
        out->writeInt(v.asInt());
        return true;
    }
    return false;
}

}  // namespace

std::string KTCsController::replayUrl(const std::string& base, int n, const std::string& first,
                                      const std::string& second) {
    if (base.empty() || !plainId(first) || !plainId(second)) return {};
    std::string url = base + std::to_string(n) + "___" + first + "___" + second + ".json";
    return url.size() > kMaxReplayUrl ? std::string() : url;
}

bool KTCsController::replayToStream(const char* body, unsigned long length, TMOutputStream* out) {
    if (!body || length == 0) return false;
    engine::JsonParseOptions options;
    options.allowComments = false;
    options.collectComments = false;
    options.stackLimit = kReplayDepth;
    Json::Value root;
    if (!engine::parseJson(std::string_view(body, length), root, nullptr, options)) return false;
    // The first two ints (a root array's count and its first element) are dropped: the
    // energy, stamina and win flag follow.
    return root.isArray() && root.size() >= 4 && flatten(root, out);
}

void KTCsController::replayFailed() { MyMessageNotice::openMessageNotice(kReplayFailedText, 0); }

void KTCsController::sendRequestFight(int n) {
    const Json::Value& selected = model->selectedPlayer;
    const Json::Value& opponent = model->selectedOpponent;
    const bool defender = intAt(selected, "player_state") == 0;
    const std::string first = stringAt(defender ? opponent : selected, "player_id");
    const std::string second = stringAt(defender ? selected : opponent, "player_id");
    const std::string& given = host::clientSettings().contestReplayBase;
    const std::string base =
        given.empty() ? stringAt(KTStatic::shared()->getConfigJson("acrossServerBattle"), "url") : given;
    const std::string url = replayUrl(base, n, first, second);
    if (url.empty()) {
        replayFailed();
        WaitForNetwork::closeWaitForNetwork(kReplayWait);
        return;
    }
    TMHttp::shared()->http(url.c_str(), nullptr, this, &KTCsController::onGotFightArgu, nullptr, false, false,
                           kReplayTimeoutSeconds);
}

void KTCsController::onGotFightArgu(TMHttpStatus status, const char* body, unsigned long length, void*) {
    WaitForNetwork* wait = WaitForNetwork::existing();
    // The wait timed out first: the player was told, the fight is not played late.
    if (!wait || !wait->isPending(kReplayWait)) return;
    replayStream = engine::adopt(new TMOutputStream());
    const bool parsed = status == TMHttpStatusSuccess && replayToStream(body, length, replayStream.get());
    if (!parsed) {
        replayFailed();
    } else {
        TMInputStream* in = TMInputStream::createWithData(replayStream->data());
        in->readInt();
        in->readInt();
        const bool sameSide = intAt(model->selectedPlayer, "player_state") != 0;
        ReturnWarsProcessData::shared()->returnWarsProcessCrossData(in, true, sameSide);
    }
    WaitForNetwork::closeWaitForNetwork(kReplayWait);
}
