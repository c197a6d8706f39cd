/*
 * Keeps the most recently constructed application reachable through shared() and turns its launch
 * result into 0 or -1.
 */
#include "engine/Application.h"

namespace engine {

namespace {
Application* gApp = nullptr;
}

Application::Application() { gApp = this; }
Application::~Application() {
    if (gApp == this) gApp = nullptr;
}
Application* Application::shared() { return gApp; }
int Application::run() { return applicationDidFinishLaunching() ? 0 : -1; }

}  // namespace engine
