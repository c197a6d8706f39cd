// The top of both building detail screens: the building's level beside its icon, the
// silver and gold counters, the curtain strip and the building's name picture.
#pragma once

#include <string>

namespace engine {
class Node;
}

class BuildDetailTopBar {
public:
    static void addTo(engine::Node* screen, int level, const std::string& namePicture);
};
