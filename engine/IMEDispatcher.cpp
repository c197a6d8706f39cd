/*
 * Routes typed text and deletions to the one attached delegate, and keyboard show and hide notices
 * to each registered one. Delegates join the shared list in their constructor and leave it in
 * their destructor, so its raw pointers refer to live objects. Attaching swaps current_ and, with
 * the simulation on, may run showKeyboard; detaching clears current_ and may run hideKeyboard;
 * both send their notices through notify. Callbacks may attach, detach or destroy delegates, so
 * state is changed before they run and looked at again afterwards.
 */
#include "engine/IMEDispatcher.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Object.h"
#include "engine/TextMetrics.h"

namespace engine {

// ---- IMEDelegate ------------------------------------------------------------------------------
IMEDelegate::IMEDelegate() { IMEDispatcher::shared()->addDelegate(this); }
IMEDelegate::~IMEDelegate() { IMEDispatcher::shared()->removeDelegate(this); }
bool IMEDelegate::attachWithIME() { return IMEDispatcher::shared()->attachDelegateWithIME(this); }
bool IMEDelegate::detachWithIME() { return IMEDispatcher::shared()->detachDelegateWithIME(this); }
bool IMEDelegate::isAttachedWithIME() const { return IMEDispatcher::shared()->currentDelegate() == this; }

// ---- IMEDispatcher ----------------------------------------------------------------------------
IMEDispatcher* IMEDispatcher::shared() {
    // Made on first use and never deleted, so a delegate destroyed during static teardown can
    // still unregister.
    static IMEDispatcher* d = new IMEDispatcher();
    return d;
}

void IMEDispatcher::addDelegate(IMEDelegate* d) {
    if (d && !hasDelegate(d)) delegates_.push_back(d);
}

void IMEDispatcher::removeDelegate(IMEDelegate* d) {
    delegates_.erase(std::remove(delegates_.begin(), delegates_.end(), d), delegates_.end());
    if (current_ == d) {
        // Called from a destructor: no virtual call on it, no notices to anyone.
        current_ = nullptr;
        // Left true, this would keep the next attach from raising the show notices.
        keyboardShown_ = false;
    }
}

bool IMEDispatcher::hasDelegate(const IMEDelegate* d) const {
    return std::find(delegates_.begin(), delegates_.end(), d) != delegates_.end();
}

bool IMEDispatcher::attachDelegateWithIME(IMEDelegate* d) {
    if (!d || !hasDelegate(d)) return false;
    if (current_ == d) return true;
    // The present holder is asked first, then the newcomer; a refusal by either leaves the
    // attachment as it was.
    if (current_ && !current_->canDetachWithIME()) return false;
    if (!d->canAttachWithIME()) return false;
    IMEDelegate* old = current_;
    // Switched before the callbacks, so the old delegate already reads as detached inside
    // didDetachWithIME.
    current_ = d;
    if (old && hasDelegate(old)) old->didDetachWithIME();
    // The old delegate's callback may have attached another one or destroyed d; current_ then
    // differs and d is not touched.
    if (current_ == d) d->didAttachWithIME();
    // Moving between two delegates with the keyboard already up raises no second show.
    if (simulated_ && current_ && !keyboardShown_) showKeyboard();
    return true;
}

bool IMEDispatcher::detachDelegateWithIME(IMEDelegate* d) {
    if (!d || current_ != d) return false;
    if (!d->canDetachWithIME()) return false;
    current_ = nullptr;
    d->didDetachWithIME();
    // A delegate attached from within didDetachWithIME makes current_ non-null again, and the
    // keyboard stays up.
    if (simulated_ && !current_ && keyboardShown_) hideKeyboard();
    return true;
}

void IMEDispatcher::dispatchInsertText(const char* text, int len) {
    if (!current_ || !text || len <= 0) return;
    IMEDelegate* d = current_;
    // Keeps a delegate that is also an Object alive until the call returns, even if its handler
    // drops the last other reference. For any other delegate the cast gives null and nothing is
    // held.
    const RefPtr<Object> hold(dynamic_cast<Object*>(d));
    d->insertText(text, len);
}

void IMEDispatcher::dispatchDeleteBackward() {
    if (!current_) return;
    IMEDelegate* d = current_;
    const RefPtr<Object> hold(dynamic_cast<Object*>(d));
    d->deleteBackward();
}

std::string IMEDispatcher::getContentText() const { return current_ ? current_->getContentText() : std::string(); }

void IMEDispatcher::notify(Notice n, KeyboardNotificationInfo& info) {
    // Handlers may add or remove delegates, which would invalidate iteration over delegates_. One
    // added during a notice first hears the next one.
    const auto snapshot = delegates_;
    for (IMEDelegate* d : snapshot) {
        // One that went away during an earlier notice is skipped.
        if (!hasDelegate(d)) continue;
        const RefPtr<Object> hold(dynamic_cast<Object*>(d));
        switch (n) {
        case Notice::WillShow: d->keyboardWillShow(info); break;
        case Notice::DidShow: d->keyboardDidShow(info); break;
        case Notice::WillHide: d->keyboardWillHide(info); break;
        case Notice::DidHide: d->keyboardDidHide(info); break;
        }
    }
}

void IMEDispatcher::dispatchKeyboardWillShow(KeyboardNotificationInfo& info) { notify(Notice::WillShow, info); }
void IMEDispatcher::dispatchKeyboardDidShow(KeyboardNotificationInfo& info) { notify(Notice::DidShow, info); }
void IMEDispatcher::dispatchKeyboardWillHide(KeyboardNotificationInfo& info) { notify(Notice::WillHide, info); }
void IMEDispatcher::dispatchKeyboardDidHide(KeyboardNotificationInfo& info) { notify(Notice::DidHide, info); }

Rect IMEDispatcher::simulatedKeyboardRect() const {
    const Size win = Director::shared()->getWinSize();
    return {0, 0, win.width, kKeyboardHeight};
}

void IMEDispatcher::showKeyboard() {
    keyboardShown_ = true;
    KeyboardNotificationInfo info;
    info.end = simulatedKeyboardRect();
    // Slides up from just below the window: the end y is 0, so the start y is -216.
    info.begin = Rect(info.end.origin.x, info.end.origin.y - kKeyboardHeight, info.end.size.width, kKeyboardHeight);
    info.duration = kKeyboardDuration;
    notify(Notice::WillShow, info);
    notify(Notice::DidShow, info);
}

void IMEDispatcher::hideKeyboard() {
    // Cleared before the notices, so a delegate that attaches from one of them brings the keyboard
    // up again.
    keyboardShown_ = false;
    KeyboardNotificationInfo info;
    info.begin = simulatedKeyboardRect();
    info.end = Rect(info.begin.origin.x, info.begin.origin.y - kKeyboardHeight, info.begin.size.width, kKeyboardHeight);
    info.duration = kKeyboardDuration;
    notify(Notice::WillHide, info);
    notify(Notice::DidHide, info);
}

void IMEDispatcher::typeText(const std::string& text) {
    dispatchInsertText(text.data(), static_cast<int>(text.size()));
}

void IMEDispatcher::typeCharacters(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        // Clamped to the bytes left, so a sequence cut off at the end of the text is not read past
        // it: a lead byte announcing 3 bytes with 2 left gives 2.
        size_t len =
            std::min(static_cast<size_t>(utf8SequenceLength(static_cast<unsigned char>(text[i]))), text.size() - i);
        // The receiver is looked up anew for each character, so a handler that detaches or
        // attaches midway changes where the rest goes.
        dispatchInsertText(text.data() + i, static_cast<int>(len));
        i += len;
    }
}

void IMEDispatcher::pressDelete(int times) {
    for (int i = 0; i < times; ++i) dispatchDeleteBackward();
}

void IMEDispatcher::pressReturn() { dispatchInsertText("\n", 1); }

}  // namespace engine
