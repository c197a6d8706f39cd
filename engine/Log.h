// The engine's debug log: printf-style lines to standard error, with a capture for tests.
#pragma once

#include <cstdarg>
#include <string>
#include <vector>

namespace engine {

void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logV(const char* fmt, va_list ap);
// Writes the text as one line, with no format interpretation.
void logText(const std::string& line);
// The engine's assertion log: reports a broken expectation and carries on.
void logAssert(bool condition, const char* message);

// Quiets standard error (the capture still sees every line).
void setLogToStderr(bool on);

namespace detail {
// Whether a line would be seen: kept up to date by the switch and the captures, so the test
// below is one load for the callers on hot paths (the dispatcher asks for every reply).
extern bool gLogSeen;
}  // namespace detail

// False when no line would be seen (standard error quiet, no capture): a caller on a hot
// path skips building its arguments.
inline bool logIsOn() { return detail::gLogSeen; }

// Collects every log line while alive; captures nest.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& exactLine) const;
    bool containsSubstring(const std::string& part) const;
    size_t count(const std::string& exactLine) const;
    void clear() { lines_.clear(); }

private:
    friend void logText(const std::string& line);
    std::vector<std::string> lines_;
};

}  // namespace engine
