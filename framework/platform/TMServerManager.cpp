/*
 * Downloads the list of game servers, parses it into items and keeps the current and remembered
 * choice. startUpdate resets the state and sends the request, _onUpdateServerList parses the reply
 * through readList and pre-selects a server, and finish reports the result to the waiting target.
 * selectedServer is a plain pointer into serverList, so refilling the list must also reset it. The
 * id written by saveLastSelectedServer is what getDefaultSelectedServer looks up after a later
 * download.
 */
#include "framework/platform/TMServerManager.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "framework/TMAsync.h"
#include "framework/TMData.h"

namespace {

constexpr const char* kLastSelected = "LAST_SELECTED_SERVER";

const std::string* textMember(const TMData* item, const char* key) {
    const TMData* v = item->get(key);
    return v && v->isString() ? &v->string() : nullptr;
}

}  // namespace

namespace kt::servers {

bool statusOf(const std::string& text, int32_t& code) {
    static const struct {
        const char* text;
        int32_t code;
    } kStatuses[] = {{"normal", TMServerStatusNormal},
                     {"hot", TMServerStatusHot},
                     {"new", TMServerStatusNew},
                     {"maintain", TMServerStatusMaintain},
                     {"closebeta", TMServerStatusCloseBeta},
                     {"openbeta", TMServerStatusOpenBeta}};
    if (text == "hidden") return false;
    // Unknown text counts as normal, so a list with an unfamiliar status word still loads;
    // "hidden" has already returned with code untouched.
    code = TMServerStatusNormal;
    for (const auto& s : kStatuses) {
        if (text == s.text) code = s.code;
    }
    return true;
}

// One bad element refuses the whole list, but items pushed before it stay in out, so on false the
// caller has to clear it.
bool readList(const char* text, size_t length, std::vector<std::unique_ptr<TMServerItem>>& out) {
    out.clear();
    auto tree = engine::adopt(text ? tm_json_load(text, length) : nullptr);
    if (!tree || !tree->isArray()) return false;
    for (size_t i = 0; i < tree->size(); ++i) {
        const TMData* element = tree->at(i);
        if (!element || !element->isObject()) return false;
        const std::string* id = textMember(element, "id");
        const std::string* name = textMember(element, "name");
        const std::string* host = textMember(element, "host");
        const std::string* status = textMember(element, "status");
        const std::string* message = textMember(element, "message");
        const TMData* port = element->get("port");
        if (!id || !name || !host || !status || !message || !port || !port->isNumber()) return false;
        const double p = port->numberValue();
        // Whole numbers from 0 to 65535 pass: 8080 is kept, while 80.5, -1 or 65536 refuses the
        // list.
        if (p < 0 || p > 65535 || std::floor(p) != p) return false;
        int32_t code = 0;
        // Hidden servers are dropped only after their fields are checked, so a malformed hidden
        // element still refuses the list, and a list of hidden servers alone ends empty and
        // returns false.
        if (!statusOf(*status, code)) continue;
        auto item = std::make_unique<TMServerItem>();
        item->id = *id;
        item->name = *name;
        item->host = *host;
        item->port = static_cast<int>(p);
        item->status = code;
        item->message = *message;
        out.push_back(std::move(item));
    }
    return !out.empty();
}

}  // namespace kt::servers

TMServerManager* TMServerManager::shared() {
    static TMServerManager* instance = [] {
        auto* m = new TMServerManager();
        m->init();
        return m;
    }();
    return instance;
}

bool TMServerManager::init() {
    serverList.clear();
    selectedServer = nullptr;
    return true;
}

void TMServerManager::startUpdate(engine::Object* target, SEL_ServerListDone callback) {
    TMHttp::shared()->cancelRequestsForTarget(this);
    updateTarget_ = target;
    updateCallback_ = callback;
    selectedServer = nullptr;
    serverList.clear();
    engine::log("server list ip %s", baseAddress.c_str());
    if (baseAddress.empty()) {
        // No service to ask: a failed download, on the next frame.
        TMAsync::shared();
        TMAsync::RunInMainLoopOnce([] { TMServerManager::shared()->finish(kFailed); });
        return;
    }
    const std::string address = baseAddress + "servers.lst";
    TMHttp::shared()->http(address.c_str(), nullptr, this, &TMServerManager::_onUpdateServerList, nullptr, false, false,
                           30);
}

void TMServerManager::_onUpdateServerList(TMHttpStatus status, const char* body, unsigned long length, void*) {
    if (status != TMHttpStatusSuccess) {
        finish(kFailed);
        return;
    }
    if (!kt::servers::readList(body, length, serverList)) {
        engine::log("server list unusable");
        serverList.clear();
        finish(kFailed);
        return;
    }
    // Chosen before finish so that the callback already sees a selection; a true result from
    // readList means there is at least one item.
    selectedServer = getDefaultSelectedServer();
    finish(kListed);
}

// The target moves to a local before the call, so the callback may start another update and store
// a new target, while the local holds this one until the call returns.
void TMServerManager::finish(intptr_t result) {
    engine::RefPtr<engine::Object> target = std::move(updateTarget_);
    if (target && updateCallback_) engine::invokeRetained(target.get(), updateCallback_, result);
}

TMServerItem* TMServerManager::getDefaultSelectedServer() const {
    if (serverList.empty()) return nullptr;
    // The first server's id is the default, so with nothing saved the loop matches its first item;
    // a saved id that is no longer listed reaches the final return.
    const std::string remembered = engine::UserDefault::shared()->getStringForKey(kLastSelected, serverList[0]->id);
    for (const auto& item : serverList) {
        if (item->id == remembered) return item.get();
    }
    return serverList[0].get();
}

void TMServerManager::saveLastSelectedServer() {
    if (!selectedServer) return;
    engine::UserDefault::shared()->setStringForKey(kLastSelected, selectedServer->id);
    engine::UserDefault::shared()->flush();
}
