// The framework's free functions: clock and duration texts, tip templates, the safe
// formatter for texts from data files, string helpers, text measuring, colour names,
// device information from the Android side, a few engine conveniences and TMProfiler.
//
// Functions returning `const char*` hand out the text of an autoreleased engine string,
// valid until the end of the current frame; they are for the main thread. Functions
// returning std::string may be called from any thread unless noted.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Types.h"

namespace Json {
class Value;
}
namespace engine {
class Node;
}

// ---- the safe formatter ---------------------------------------------------------------------
//
// Texts that come from data files (tips, language tables, configuration) are never used
// as a printf format. TMSafeFormat fills such a text's conversions from typed arguments:
//
//   TMSafeFormat(loc["%u min(s) ago"], {minutes})
//   TMSafeFormat(tipText, {level, playerName})
//
// It accepts, in order, only the conversions %d %i %u (an integer argument), %f (an
// integer or floating argument), %s (a text argument) and %%, each with optional flags
// ("-", "+", " ", "0", "#"), a width and a ".precision" of at most two digits. Anything
// else -- another conversion (%n, %x, %p, %c, "*" widths, length modifiers), an argument
// of the wrong type, or too few arguments -- gives back the text unchanged. Arguments
// beyond the text's conversions are ignored. The result never depends on what a
// conversion would read beyond the arguments given.
class TMFormatArg {
public:
    enum Kind { kInt, kDouble, kText };
    TMFormatArg(int v) : kind_(kInt), i_(v) {}                                    // NOLINT: implicit by design
    TMFormatArg(unsigned int v) : kind_(kInt), i_(v) {}                           // NOLINT
    TMFormatArg(long v) : kind_(kInt), i_(v) {}                                   // NOLINT
    TMFormatArg(unsigned long v) : kind_(kInt), i_(static_cast<long long>(v)) {}  // NOLINT
    TMFormatArg(long long v) : kind_(kInt), i_(v) {}                              // NOLINT
    TMFormatArg(double v) : kind_(kDouble), d_(v) {}                              // NOLINT
    TMFormatArg(float v) : kind_(kDouble), d_(v) {}                               // NOLINT
    TMFormatArg(const char* v) : kind_(kText), s_(v ? v : "") {}                  // NOLINT
    TMFormatArg(const std::string& v) : kind_(kText), s_(v) {}                    // NOLINT

    Kind kind() const { return kind_; }
    long long intValue() const { return i_; }
    double doubleValue() const { return kind_ == kInt ? static_cast<double>(i_) : d_; }
    const std::string& text() const { return s_; }

private:
    Kind kind_;
    long long i_ = 0;
    double d_ = 0;
    std::string s_;
};

std::string TMSafeFormat(const std::string& text, std::initializer_list<TMFormatArg> args);
std::string TMSafeFormat(const std::string& text, const std::vector<TMFormatArg>& args);

// ---- time ----------------------------------------------------------------------------------

// Wall-clock milliseconds since the Unix second 1337599892, modulo 2^32: for intervals
// only (subtract in unsigned 32-bit arithmetic).
unsigned int TMGetCurrentTimeMS();
unsigned int TMGetCurrentTimeSec();
// Seconds since local midnight.
int TMGetTimeOfDay();
// Seconds from now until the local date and time (negative when it has passed).
double TMGetTimeDifferenceToDate(unsigned int year, unsigned int month, unsigned int day, unsigned int hour,
                                 unsigned int minute, unsigned int second);
// Local time as "%d-%d-%d %02d:%02d:%02d"; the second argument is not read.
std::string TMGetTimeStrWithTime(int unixSeconds, int unused = 0);
// "MM:SS" below an hour, else "HH:MM:SS" (hours not limited to two digits).
const char* TMStringFromSecondsClockStyle(unsigned int seconds);
// The age of something through the language table: "Just", "%u min(s) ago", ...
const char* TMStringFromSecondsPlainStyle(unsigned int seconds);
// A duration the same way: "%u seconds", "%u minutes", "%u hours", "%u days".
const char* TMStringHaveSecondsPlainStyle(unsigned int seconds);

// ---- text ----------------------------------------------------------------------------------

const char* TMStringFromInteger(int value);
// The two texts joined, cut to at most 255 bytes at a character boundary.
const char* TMStringByAppending(const char* a, const char* b);
// Fills a tip template's markers "@1" .. "@10" with the text arguments (the list ends
// with a null pointer). One pass: an argument's own text is never read for markers, and
// with ten or more arguments "@10" is the tenth, not "@1" and a zero. Markers are filled
// from @1 upwards while each is present; a template without "@1" comes back unchanged.
const char* TMStringFromFormat(const char* templ, ...);
std::string TMStringFromFormat(const std::string& templ, const std::vector<std::string>& args);
// printf-style formatting for the code's own formats (never for texts from data files).
std::string TMFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Replaces every occurrence from left to right; inserted text is not searched again. An
// empty search text changes nothing. True when anything was replaced.
bool TMStringReplace(std::string& text, const std::string& search, const std::string& replacement);
// Cuts at each separator (empty pieces kept); after maxCount cuts (0: no limit) the rest
// is the last piece. An empty separator splits at runs of spaces, tabs and newlines and
// always adds the part after the last one, even when empty.
std::vector<std::string> TMSplit(const std::string& text, const std::string& separator, unsigned int maxCount = 0);
// "major.minor.patch" valued major x 1000000 + minor x 1000 + patch: first minus second.
int TMVersionCompare(const char* a, const char* b);
// Length of the UTF-8 character from its first byte; 0 for a byte that cannot begin one.
int TMUTFStringBytes(const char* p);
// Half-width units: 0 for a newline, 1 for a one-byte character, 1.5 for a longer one.
float TMCalcStringLength(const char* text);
// Width in points of the first byteCount bytes, measured by the Android side.
float TMMeasureStringWidth(const char* text, unsigned int byteCount, const char* fontName, float fontSize);
// How many bytes of the text fit in maxWidth (see the framework notes); the width of what
// fits goes to widthOut.
int TMCountStringCanDisplayInWidth(const char* text, const char* fontName, float fontSize, float maxWidth,
                                   float* widthOut);
bool TMIsStartOfChinese(unsigned char c);
bool TMIsAscii(char c);
bool TMIsAsciiReadable(char c);
bool TMIsAsciiNumber(char c);
// "RED", "RED2", "BLUE", "ORANGE", "YELLOW", "GREEN", "BLACK", "GRAY"; anything else black.
engine::Color3B TMColorFromName(const char* name);

// ---- device --------------------------------------------------------------------------------

// "android_" followed by the device id. The id is a login credential: it is never logged.
std::string TMGetDeviceID();
std::string TMGetDeviceIDLegally();
std::string TMGetPackageName();
std::string TMGetCurrentVersion();
void TMOpenUrl(const char* url);
bool TMGetIsUsingWifi();
long long TMGetSystemUpTime();
bool TMGetIsRetina();
void makeScreenEdge(int frameWidth, int frameHeight);

// ---- engine and data conveniences ----------------------------------------------------------

// Builds a frame animation and stores it in the engine's animation cache under the name:
// one frame per index from first to last (the index filled into the frame-name format,
// e.g. "fire_%d.png", at most 255 bytes), then with pingPong from last back to first.
// Frames come from the sprite-frame cache, or else are whole image files.
void TMMakeCachedAnimation(const char* frameNameFormat, int first, int last, float delayPerFrame, const char* name,
                           bool pingPong, bool fromFrameCache);
// Gives the new node the old one's position and place under the old one's parent, and
// removes the old node with clean-up.
void TMReplaceControlWithSamePosition(engine::Node* newNode, engine::Node* oldNode);
float TMPointDistance(const engine::Vec2& a, const engine::Vec2& b);
// The rectangles sorted by the x of their origin, ascending, copied into out.
void TMSliceRects(const std::vector<engine::Rect>& rects, std::vector<engine::Rect>& out);
// Removes the element at the index of a JSON array; any other index or value is left alone.
void TMRemoveJsonItemByIndex(Json::Value& array, unsigned int index);
// Debug hook: writes nothing.
void TMPrintJson(const char* label, const Json::Value& value);

// ---- profiler ------------------------------------------------------------------------------

class TMProfiler {
public:
    static TMProfiler* shared();
    virtual ~TMProfiler() = default;
    virtual bool init();
    virtual int getTimer() { return timer_; }
    virtual void setTimer(int t) { timer_ = t; }
    // Replaces the mark with the processor time; prints nothing.
    void logTime(const char* label);

private:
    TMProfiler() = default;
    int timer_ = -1;
};
