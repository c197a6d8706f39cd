#include "framework/TMTextBound.h"

namespace kt::text {

std::string bounded(std::string text, size_t limit) {
    if (text.size() <= limit) return text;
    size_t cut = limit;
    // Back over continuation bytes to the lead byte of the character the limit falls in.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
    text.shrink_to_fit();
    return text;
}

}  // namespace kt::text
