// The Android side's input entries: touches in frame pixels (origin top left), the device
// keys and the keyboard's text. Pixels go through the view's scale to view points; the
// touch dispatcher turns those into world points.
#pragma once

#include <string>
#include <vector>

namespace host {

// Connects the engine to the shell: the back key reaches the keypad dispatcher and a GL
// context reload re-reads every texture. Safe to call more than once; every entry below
// calls it, and so should the shell's start.
void installEngineInput();

struct PixelTouch {
    int id;
    float x;
    float y;
};

void nativeTouchesBegin(int id, float x, float y);
void nativeTouchesEnd(int id, float x, float y);
void nativeTouchesMove(const std::vector<PixelTouch>& touches);
void nativeTouchesCancel(const std::vector<PixelTouch>& touches);

// Android key codes: 4 back, 82 menu. True when a delegate heard the key.
constexpr int kKeyCodeBack = 4;
constexpr int kKeyCodeMenu = 82;
bool nativeKeyDown(int keyCode);

// The keyboard: committed text, delete, and the attached field's text.
void nativeInsertText(const std::string& text);
void nativeDeleteBackward();
std::string nativeGetContentText();

}  // namespace host
