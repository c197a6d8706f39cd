// The list of game servers: downloaded as "servers.lst" after the channel login, shown by
// the login screen, which picks one, remembers it and connects to it. The server last
// connected to ("LAST_SELECTED_SERVER" of the user defaults) is pre-selected at the next
// start. One shared instance, main thread.
//
// The list file is a JSON array of objects with the text members "id", "name", "host",
// "status" and "message" and the integer "port". A body that is not such an array, or
// holds an incomplete element, or names no listed server once the hidden ones are
// dropped, is a failed download.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "framework/TMHttp.h"

enum TMServerStatus : int32_t {
    TMServerStatusNormal = 0,
    TMServerStatusHot = 1,
    TMServerStatusNew = 2,
    // Listed, but the login screen does not connect; it shows the server's message.
    TMServerStatusMaintain = 3,
    TMServerStatusCloseBeta = 4,
    TMServerStatusOpenBeta = 5,
};

struct TMServerItem {
    std::string id;
    std::string name;  // shown to the player
    std::string host;
    int port = 0;
    int32_t status = TMServerStatusNormal;
    std::string message;
};

// 1 when the list arrived, 2 when it did not.
using SEL_ServerListDone = void (engine::Object::*)(intptr_t result);

class TMServerManager : public engine::Object {
public:
    static constexpr intptr_t kListed = 1;
    static constexpr intptr_t kFailed = 2;

    static TMServerManager* shared();
    // Empty list, nothing selected.
    virtual bool init();

    // The game service's address, ending with "/"; "servers.lst" is appended to it.
    std::string baseAddress;

    // Empties the list and the selection, then downloads the list; the callback runs on a
    // later frame (the target is held until then). A new download drops an earlier one
    // still in flight.
    void startUpdate(engine::Object* target, SEL_ServerListDone callback);
    template <class T>
    void startUpdate(T* target, void (T::*callback)(intptr_t)) {
        startUpdate(static_cast<engine::Object*>(target), engine::selector(callback));
    }
    // The remembered server when it is listed, else the first; null for an empty list.
    TMServerItem* getDefaultSelectedServer() const;
    void selectServer(TMServerItem* item) { selectedServer = item; }
    // Remembers the selected server's id (and flushes the user defaults).
    void saveLastSelectedServer();

    // In list order; owned here and freed when the list is refilled.
    std::vector<std::unique_ptr<TMServerItem>> serverList;
    TMServerItem* selectedServer = nullptr;

    void _onUpdateServerList(TMHttpStatus status, const char* body, unsigned long length, void* userData);

private:
    TMServerManager() = default;
    void finish(intptr_t result);

    engine::RefPtr<engine::Object> updateTarget_;
    SEL_ServerListDone updateCallback_ = nullptr;
};

namespace kt::servers {

// The status code of a status text; false for "hidden" (the server is not listed).
bool statusOf(const std::string& text, int32_t& code);
// The servers of a list file in list order, hidden ones dropped; false when the text is
// not a usable list (see above).
bool readList(const char* text, size_t length, std::vector<std::unique_ptr<TMServerItem>>& out);

}  // namespace kt::servers
