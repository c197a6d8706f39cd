// A bitmap-font file (".fnt" text form), then labels laid out with it: wrapped, aligned,
// with characters it has and has not.
#include <cstddef>
#include <cstdint>

#include "engine/LabelBMFont.h"
#include "fuzz/FuzzKit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = kt::fuzz::setUpEngine();
    (void)ready;
    kt::fuzz::writeFile("fuzz.fnt", kt::fuzz::text(data, size));
    engine::BMFontConfiguration::purgeCache();
    for (float width : {0.f, 1.f, 80.f}) {
        engine::RefPtr<engine::LabelBMFont> label(engine::LabelBMFont::create(
            "Ab 12 \xE4\xB8\xAD\xE6\x96\x87 wrap me", "fuzz.fnt", width, engine::TextHAlignment::Center));
        label->setLineBreakWithoutSpace(true);
        label->setString("x\ny z");
        label->getLineHeight();
        label->describe();
    }
    engine::BMFontConfiguration::purgeCache();
    kt::fuzz::endInput();
    return 0;
}
