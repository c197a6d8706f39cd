// The application base class: the engine tells it about launch and the move to and from
// the background.
#pragma once

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    static Application* shared();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Starts the application: launching finishes at once. Returns 0, or -1 when the
    // launch reported failure.
    int run();
};

}  // namespace engine
