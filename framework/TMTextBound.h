// The most of one text from the server the client keeps and lays out: a chat line, a
// banner or marquee line, a notice, a mail note, a name. A player's line is a few dozen
// characters (the input box holds one line) and a name a dozen, so 1 KiB is never reached
// by a player's text; a longer one is a hostile server's, and laying it out would cost a
// frame per kilobyte of it.
#pragma once

#include <cstddef>
#include <string>

namespace kt::text {

inline constexpr size_t kMaxShownBytes = 1024;

// The text cut to at most `limit` bytes, at the start of a UTF-8 character, so a cut never
// leaves half of one.
std::string bounded(std::string text, size_t limit = kMaxShownBytes);

}  // namespace kt::text
