// The entry points the Android side calls, as the headless host calls them.
#pragma once

#include <functional>

namespace engine {
class Application;
}

namespace host {

// The library registers how its application object is made (the first init makes it).
void setApplicationFactory(std::function<engine::Application*()> factory);

// The renderer's init entry, with the surface size in pixels. The first call sets the
// frame size, makes the application and runs it; later calls stand for a recreated GL
// context: textures are reloaded and "event_come_to_foreground" is posted.
void nativeInit(int widthPx, int heightPx);
bool isInitialised();
int initCount();
// Tests only: the process ends as far as the entry knows: the application is deleted and
// the next init is a first one again (hooks and handlers stay registered).
void endApplicationForTests();

void nativePause();   // the application goes to the background
void nativeResume();  // and comes back
void nativeBackKey();

// Called on every GL context recreation after the first init (the texture cache and
// others register here).
void addContextReloadHook(std::function<void()> hook);
// Called on the back key (the keypad dispatcher registers here).
void setBackKeyHandler(std::function<void()> handler);

}  // namespace host
