// Arbitrary bytes as the body of a "ma" reply: a list read whole replaces the kept one, a
// list cut short leaves the kept one as it was.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Classes/UI/Shell/ReturnNoticeData.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "framework/TMStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogToStderr(false), true);
    (void)quiet;
    ReturnNoticeData* notices = ReturnNoticeData::shared();
    Json::Value kept(Json::arrayValue);
    kept.append(Json::Value("kept"));
    notices->setNotices(kept);
    engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(data, static_cast<unsigned>(size)));
    const bool read = notices->returnNoitceData(s.get());
    if (!read && notices->getNotices() != kept) std::abort();
    if (read && !notices->getNotices().isArray()) std::abort();
    engine::AutoreleasePool::drain();
    return 0;
}
