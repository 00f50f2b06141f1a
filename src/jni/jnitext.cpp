/*
 * Converts texts between Java strings and the program's single-byte strings.
 */
#include "jnitext.h"

#include <vector>

#include "objs/cp1252.h"
#include "objs/fatal.h"
#include "objs/jvm.h"

jstring jnitext_newString(JNIEnv* env, const std::string& text)
{
    return jni_newString(env, text);
}

std::string jnitext_required(JNIEnv* env, jstring string)
{
    LOCALASSERT(string);
    jsize length = env->GetStringLength(string);
    std::vector<jchar> chars(length);
    env->GetStringRegion(string, 0, length, chars.data());
    // Each UTF-16 unit becomes one byte, so both lengths agree; a character stored as a surrogate
    // pair therefore takes two bytes.
    std::string text(length, '\0');
    for (jsize i = 0; i < length; ++i)
        text[i] = static_cast<char>(cp1252_fromUtf16(chars[i]));
    return text;
}
