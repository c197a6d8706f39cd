// The root of a displayed tree: as large as the window, anchored in its middle.
#pragma once

#include "engine/Node.h"

namespace engine {

class Scene : public Node {
public:
    Scene();
    static Scene* create();
    bool init() override;
    const char* typeName() const override { return "Scene"; }
};

}  // namespace engine
