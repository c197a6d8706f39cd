// The bridge to the Android side: one command and one argument out, a text back. On this
// build the host's Java stand-in answers. Callable from any thread.
#pragma once

#include <string>

// The Java class and static method that receive every call.
extern const char* const kTMJavaBridgeClass;   // "org/ktclient/NativeInterface"
extern const char* const kTMJavaBridgeMethod;  // "NativeInvoke"

// The general call; an unknown class or method gives the empty text and calls nothing.
std::string cpCallJava(const std::string& classPath, const std::string& methodName, const std::string& command,
                       const std::string& argument);
// The call every sender uses: the bridge class and method above.
std::string cpCallJavaSimple(const std::string& command, const std::string& argument);

// The platform name sent as the third text of every call ("AndroidQX" until set).
void cpSetPlatformName(const std::string& name);
std::string cpGetPlatformName();
