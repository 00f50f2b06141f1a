// What the transport's fuzz target and its seed generator share. An input is
// one connection's byte stream towards a serving conversation: its first
// byte's lowest bit picks the dispatcher (0) or the agent (1), the rest is
// what the client sends, packages in their wire form one after the other.
#pragma once

#include <cstdint>

namespace ypkgfuzz {

enum : uint8_t { toDispatcher = 0, toAgent = 1 };

// The user the agent serves, and the key the dispatcher gave it and its
// client.
constexpr char user[] = "ZAQ";
constexpr uint32_t agentKey[8] = {0x0BADF00D, 0x12345678, 0x9ABCDEF0, 0x0F0E0D0C, 5, 6, 7, 8};
// The one debug key the conversations answer, as the key file holds it.
constexpr char debugKeyText[] = "4B574246 555A5A31 00000000 00000000 00000000 00000000 00000000 00000000";
// What the agent may load at logon: the echo library under this name, and
// the function in it.
constexpr char library[] = "TXWQRHRF";
constexpr char function[] = "TXWQRHOM";

} // namespace ypkgfuzz
