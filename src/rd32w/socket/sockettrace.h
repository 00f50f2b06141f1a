// The trace hooks of the socket classes: "SOCKS: " lines and call-level
// detail. Both are kept as hooks for diagnosis and write nothing.
#pragma once

void socketTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));
void socketDetailTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));
