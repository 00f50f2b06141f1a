#include "sockettrace.h"

// Diagnosis builds put a writer here; the shipped hooks stay silent.
void socketTrace(const char*, ...) {}

void socketDetailTrace(const char*, ...) {}
