// Arbitrary bytes as the order service's body. Only an object with "ErrorCode" the number
// 0 and a non-empty text "OrderId" is an order, and then its id is that text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeLayer.h"
#include "engine/Log.h"
#include "engine/Object.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogToStderr(false), true);
    (void)quiet;
    const std::string body(reinterpret_cast<const char*>(data), size);
    std::string orderId;
    if (KTRechargeLayer::readOrderReply(body.c_str(), body.size(), orderId) && orderId.empty()) std::abort();
    if (orderId.size() > size) std::abort();
    engine::AutoreleasePool::drain();
    return 0;
}
