// Texts across the boundary: the system's single-byte texts become Java
// strings and back through the one code-page table of the base library. A
// character with no single-byte form arrives as '?'.
#pragma once

#include <jni.h>

#include <string>

// A new Java string of the text; null with the machine's exception pending
// when it could not be made.
jstring jnitext_newString(JNIEnv* env, const std::string& text);
// The text of a Java string that the native requires: null is an internal
// failure.
std::string jnitext_required(JNIEnv* env, jstring string);
