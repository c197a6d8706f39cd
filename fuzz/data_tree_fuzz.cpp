// JSON text into the framework's data tree, as a JSON-RPC answer arrives: the answer handed
// to the caller, every node read, the tree written back out.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/TMData.h"
#include "framework/TMHttp.h"
#include "fuzz/FuzzKit.h"

namespace {

// Calls every getter on each node whatever its kind, so mismatched conversions run too; the
// results are dropped. The root is depth 0, so nodes at depth 2001 and below are skipped, which
// bounds the recursion.
void walk(const TMData* node, int depth) {
    if (!node || depth > 2000) return;
    node->intValue();
    node->numberValue();
    node->stringValue();
    node->size();
    if (node->isArray()) {
        for (size_t i = 0; i < node->size(); ++i) walk(node->at(i), depth + 1);
    } else if (node->isObject()) {
        for (const std::string& key : node->keys()) walk(node->get(key), depth + 1);
    }
}

class Caller : public engine::Object {
public:
    void onAnswer(TMHttpStatus, TMData* result, TMData*) {
        walk(result, 0);
        // The dump gets the whole tree, including levels the walk skipped.
        if (result) tm_json_dump(result);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = kt::fuzz::setUpEngine();
    (void)ready;
    // Static, so the address put in the record's target outlives each input.
    static Caller caller;
    engine::RefPtr<TMRPC> rpc(TMRPC::create("http://127.0.0.1:9/rpc"));
    engine::RefPtr<TMRPCCallback> record = engine::adopt(new TMRPCCallback());
    record->rpc = rpc;
    record->target = &caller;
    record->callback = engine::selector(&Caller::onAnswer);
    const std::string body = kt::fuzz::text(data, size);
    // The size is passed separately because the input may contain zero bytes.
    record->onResponse(TMHttpStatusSuccess, body.c_str(), static_cast<unsigned long>(body.size()), nullptr);
    // Releases this reference before endInput() runs, not at scope exit after it.
    record = nullptr;
    kt::fuzz::endInput();
    return 0;
}
