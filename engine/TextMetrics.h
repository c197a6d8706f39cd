// The one text measure of the headless build, shared by every label and by the host's
// answer to "MeasureStringWidth": a character of one UTF-8 byte is half the font size
// wide, any other character the full font size; a line is 1.2 x the font size high.
#pragma once

#include <string_view>

namespace engine {

float measureTextWidth(std::string_view utf8, float fontSize);
float textLineHeight(float fontSize);
// Length in bytes of the UTF-8 sequence starting with this byte (1 for a stray byte).
int utf8SequenceLength(unsigned char lead);

}  // namespace engine
