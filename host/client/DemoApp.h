// A small application that shows the engine running: a scene with moving nodes.
#pragma once

#include "engine/Application.h"

namespace host {

class DemoApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

}  // namespace host
