// What the transport's fuzz target and its seed generator share. An input is
// one connection's byte stream towards a conversation: its first byte's two
// lowest bits pick the conversation, the rest is what the other end sends,
// packages in their wire form one after the other. Serving, the dispatcher
// and the agent read a client's requests; calling, the workstation's
// dispatcher and agent conversations read the replies.
#pragma once

#include <cstdint>

namespace ypkgfuzz {

enum : uint8_t { toDispatcher = 0, toAgent = 1, fromDispatcher = 2, fromAgent = 3 };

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
// The calling agent conversation's output buffer for a remote call's
// output; its second call offers only part of it.
constexpr uint32_t callOutputSize = 16;

} // namespace ypkgfuzz
