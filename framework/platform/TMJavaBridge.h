// The bridge to the Android side, both ways, with one shape: a command and one argument,
// both texts. Outgoing calls block until the Java side answers; the answer is a text.
// Incoming commands arrive through the exported entry below and become calls on the
// platform delegate, the platform object or a service. On this build the host's Java
// stand-in answers and calls back.
#pragma once

#include <initializer_list>
#include <string>

// The Java class and static method that receive every call.
extern const char* const kTMJavaBridgeClass;   // "org/ktclient/NativeInterface"
extern const char* const kTMJavaBridgeMethod;  // "NativeInvoke"

// The general call; an unknown class or method gives the empty text and calls nothing.
// The platform object's name goes with every call as the third text.
std::string cpCallJava(const std::string& classPath, const std::string& methodName, const std::string& command,
                       const std::string& argument);
// The call every sender uses: the bridge class and method above.
std::string cpCallJavaSimple(const std::string& command, const std::string& argument);

// Several values in one argument, joined with "###". The Java side splits at every
// "###" without unescaping, so a value that holds "###" or ends with "#" would shift the
// fields after it: such a value goes with a digit in place of every "#".
std::string TMBridgeField(const std::string& value);
std::string TMBridgeJoin(std::initializer_list<std::string> values);
// An answer read as a decimal integer: 0 when empty or not a number, clamped to int.
int TMBridgeAnswerInt(const std::string& answer);

// One command from the Java side (see the table in the source). Unknown commands, and
// "PlatformLogin" or "PlatformBuyGood" with another argument than "success", "fail" or
// "cancel", do nothing. Main thread, except "UpdateConfigSuccess", which may come on any
// thread and only queues its work for the main loop.
void TMJavaBridgeCallC(const std::string& command, const std::string& argument);

// A global hook with nothing to do; nothing calls it.
void gJavaCallback(const std::string& command, const std::string& argument);

extern "C" {
// The native method of the bridge class, as the Java side calls it: the environment and
// class are the Java side's (unused here), the texts UTF-8. Answers the empty text.
const char* Java_org_ktclient_NativeInterface_CallC(void* env, void* javaClass, const char* command,
                                                    const char* argument);
}
