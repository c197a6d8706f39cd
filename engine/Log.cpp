/*
 * Formats log lines and hands them to standard error and to the live captures. log() passes
 * through logV() to logText(), where the line goes out; whatever changes a destination also
 * recomputes gLogSeen, which logV() tests before formatting.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
// A local static is built on first use, so a capture created during static initialisation finds
// the list ready.
std::vector<LogCapture*>& captures() {
    static std::vector<LogCapture*> c;
    return c;
}
bool gToStderr = true;
void updateSeen() { detail::gLogSeen = gToStderr || !captures().empty(); }
}  // namespace

bool detail::gLogSeen = true;

void setLogToStderr(bool on) {
    gToStderr = on;
    updateSeen();
}

void logText(const std::string& line) {
    if (gToStderr) std::fprintf(stderr, "%s\n", line.c_str());
    for (LogCapture* c : captures()) c->lines_.push_back(line);
}

void logV(const char* fmt, va_list ap) {
    // Nobody reads the line: not worth formatting (the dispatcher logs every reply).
    if (!logIsOn()) return;
    char buf[1024];
    // vsnprintf uses up the list it is given, so the first try works on a copy and leaves ap for
    // the second.
    va_list copy;
    va_copy(copy, ap);
    int n = std::vsnprintf(buf, sizeof buf, fmt, copy);
    va_end(copy);
    if (n < 0) return;
    // n leaves out the terminator: 1023 characters still fit in buf, while 1024 take the second
    // pass with a 1025-byte string.
    if (static_cast<size_t>(n) < sizeof buf) {
        logText(std::string(buf, static_cast<size_t>(n)));
        return;
    }
    std::string s(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(s.data(), s.size(), fmt, ap);
    s.resize(static_cast<size_t>(n));
    logText(s);
}

void log(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    logV(fmt, ap);
    va_end(ap);
}

void logAssert(bool condition, const char* message) {
    if (!condition) log("Assert failed: %s", message ? message : "");
}

LogCapture::LogCapture() {
    captures().push_back(this);
    updateSeen();
}
LogCapture::~LogCapture() {
    auto& c = captures();
    // Erased by value and not popped from the end, so captures may end in any order.
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
    updateSeen();
}

bool LogCapture::contains(const std::string& exactLine) const { return count(exactLine) > 0; }

bool LogCapture::containsSubstring(const std::string& part) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

size_t LogCapture::count(const std::string& exactLine) const {
    return static_cast<size_t>(std::count(lines_.begin(), lines_.end(), exactLine));
}

}  // namespace engine
