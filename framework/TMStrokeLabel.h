// The outlined label, the one text builder the framework's own widgets need (the progress
// bar's caption). The game's kit builds its labels on it (BoFont), so the framework never
// reaches up into the kit.
#pragma once

#include "engine/LabelTTF.h"
#include "engine/Types.h"

namespace kt::label {

// A new autoreleased label in a box (0 in a direction fits the text) with the given
// alignments, in the fill colour with an outline of the given width and colour (none for a
// width of 0). A null text or font reads as empty.
engine::LabelTTF* stroked(const char* text, const engine::Size& box, engine::TextHAlignment hAlignment,
                          engine::TextVAlignment vAlignment, const char* font, float fontSize,
                          const engine::Color3B& fill, float strokeWidth, const engine::Color3B& strokeColor);
// The same fitted to its text, centred, top-aligned.
engine::LabelTTF* stroked(const char* text, const char* font, float fontSize, const engine::Color3B& fill,
                          float strokeWidth, const engine::Color3B& strokeColor);

}  // namespace kt::label
