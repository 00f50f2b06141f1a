// What the settings natives let tests change.
#pragma once

// The class of the name arrays' elements, "java/lang/String"; a test names
// one that does not exist to make the array fail. Null puts it back.
extern "C" void qavjni_setNameClass(const char* name);
