// The frame fuzz target's dictionary holds every code the dispatcher routes, as a frame
// carries it, so a new reply code cannot leave its branch unreached by the fuzzer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "Classes/net/ReturnCommandData.h"

namespace {

// The bytes of one dictionary line (`name="..."` or `"..."`, with \xNN and \\ escapes).
std::string bytesOf(const std::string& line) {
    const size_t open = line.find('"');
    const size_t close = line.rfind('"');
    if (open == std::string::npos || close <= open) return {};
    std::string out;
    for (size_t i = open + 1; i < close; ++i) {
        if (line[i] != '\\' || i + 1 >= close) {
            out += line[i];
        } else if (line[i + 1] == 'x' && i + 3 < close) {
            out += static_cast<char>(std::strtol(line.substr(i + 2, 2).c_str(), nullptr, 16));
            i += 3;
        } else {
            out += line[++i];
        }
    }
    return out;
}

// A code as a frame carries it: its 32-bit big-endian length, then its bytes.
std::string framed(const std::string& code) {
    std::string out(3, '\0');
    out += static_cast<char>(code.size());
    return out + code;
}

TEST(FuzzDictionary, HoldsEveryRoutedCode) {
    std::ifstream in("fuzz/frame_reader.dict");
    ASSERT_TRUE(in) << "run from the repository root";
    std::set<std::string> entries;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#') entries.insert(bytesOf(line));
    }
    EXPECT_TRUE(entries.count("Start"));
    EXPECT_TRUE(entries.count("End"));
    for (const KTRouteCode& route : ReturnCommandData::routeOrder()) {
        EXPECT_TRUE(entries.count(framed(route.code))) << route.code << " is missing";
    }
}

}  // namespace
