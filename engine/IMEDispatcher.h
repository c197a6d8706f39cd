// Text input through the system keyboard (the IME).
//
// Every IMEDelegate registers itself when it is made and leaves when it is destroyed, so
// any object that derives from it hears the keyboard's show and hide notices. One
// delegate at a time is attached: it receives the inserted text and delete-backward.
//
// Headless, the keyboard is simulated: attaching a delegate while the keyboard is hidden
// shows it (will-show, then did-show notices to every delegate, with the keyboard's
// rectangle in world points and the animation duration), and detaching the last one
// hides it. Tests "type" through typeText / typeCharacters / pressDelete / pressReturn.
#pragma once

#include <string>
#include <vector>

#include "engine/Types.h"

namespace engine {

struct KeyboardNotificationInfo {
    Rect begin;  // where the keyboard starts, world points
    Rect end;    // where it ends
    float duration = 0.f;
};

class IMEDelegate {
public:
    IMEDelegate();
    virtual ~IMEDelegate();
    IMEDelegate(const IMEDelegate&) = delete;
    IMEDelegate& operator=(const IMEDelegate&) = delete;

    // Asks to receive the keyboard's input (or to stop); true when that happened.
    virtual bool attachWithIME();
    virtual bool detachWithIME();
    bool isAttachedWithIME() const;

    // Asked by the dispatcher.
    virtual bool canAttachWithIME() { return false; }
    virtual void didAttachWithIME() {}
    virtual bool canDetachWithIME() { return true; }
    virtual void didDetachWithIME() {}
    virtual void insertText(const char* text, int len) {}
    virtual void deleteBackward() {}
    virtual std::string getContentText() { return {}; }

    // Keyboard notices, to every delegate.
    virtual void keyboardWillShow(KeyboardNotificationInfo& info) {}
    virtual void keyboardDidShow(KeyboardNotificationInfo& info) {}
    virtual void keyboardWillHide(KeyboardNotificationInfo& info) {}
    virtual void keyboardDidHide(KeyboardNotificationInfo& info) {}
};

class IMEDispatcher {
public:
    static IMEDispatcher* shared();

    // Called by IMEDelegate itself.
    void addDelegate(IMEDelegate* d);
    void removeDelegate(IMEDelegate* d);
    bool hasDelegate(const IMEDelegate* d) const;

    bool attachDelegateWithIME(IMEDelegate* d);
    bool detachDelegateWithIME(IMEDelegate* d);
    IMEDelegate* currentDelegate() const { return current_; }

    // What the platform sends.
    void dispatchInsertText(const char* text, int len);
    void dispatchDeleteBackward();
    std::string getContentText() const;
    void dispatchKeyboardWillShow(KeyboardNotificationInfo& info);
    void dispatchKeyboardDidShow(KeyboardNotificationInfo& info);
    void dispatchKeyboardWillHide(KeyboardNotificationInfo& info);
    void dispatchKeyboardDidHide(KeyboardNotificationInfo& info);

    // ---- the simulated keyboard -----------------------------------------------------
    // On by default. Off: attaching and detaching raise no notices; a test sends them.
    void setKeyboardSimulated(bool on) { simulated_ = on; }
    bool isKeyboardSimulated() const { return simulated_; }
    bool isKeyboardShown() const { return keyboardShown_; }
    // The rectangle the simulated keyboard covers when shown (bottom of the window).
    Rect simulatedKeyboardRect() const;
    static constexpr float kKeyboardHeight = 216.f;
    static constexpr float kKeyboardDuration = 0.25f;

    // Typing into the attached delegate; nothing happens when none is attached.
    void typeText(const std::string& text);        // one insertion of the whole text
    void typeCharacters(const std::string& text);  // one insertion per character
    void pressDelete(int times = 1);
    void pressReturn();  // inserts "\n"

private:
    IMEDispatcher() = default;
    enum class Notice { WillShow, DidShow, WillHide, DidHide };
    void notify(Notice n, KeyboardNotificationInfo& info);
    void showKeyboard();
    void hideKeyboard();

    std::vector<IMEDelegate*> delegates_;
    IMEDelegate* current_ = nullptr;
    bool simulated_ = true;
    bool keyboardShown_ = false;
};

}  // namespace engine
