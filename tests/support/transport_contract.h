// What the session library relies on from any transport, checked against
// the transport library and against the tests' scripted transport alike, so
// that the scripted one cannot drift: refused APPC requests, handles that
// name no open conversation, and the layout of the message text.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "rd32w/busc3.h"

namespace kwbtest {

inline void checkTransportContract()
{
    BusC3Parms open{};
    std::strcpy(open.destination, "APPCDEST");
    std::memset(&open.error, 0xAB, sizeof open.error);
    EXPECT_EQ(BusC3Opn(&open), BUSC3_FAILED);
    EXPECT_EQ(open.conversation.kind, 1);
    EXPECT_EQ(open.error.code, static_cast<int32_t>(0xABABABAB)) << "a refusal leaves the error block alone";

    STUIF3SNDT send{};
    char output[4];
    send.hpOutputBuf = output;
    send.ulOutputBufLen = sizeof output;
    BusC3ClsParms close{};
    for (uint32_t handle : {0u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(handle);
        send.conversation = BusC3ConvRef{handle, 2, {}};
        EXPECT_EQ(BusC3Snd(&send), BUSC3_FAILED);
        EXPECT_EQ(send.error.code, 1108);
        EXPECT_STREQ(send.error.location, "DisC3Snd");
        EXPECT_STREQ(send.error.operation, "t_yc_agnt::snd_rfcall");
        close.conversation = send.conversation;
        EXPECT_EQ(BusC3Cls(&close), BUSC3_FAILED);
        EXPECT_EQ(close.error.code, 1108);
        EXPECT_STREQ(close.error.location, "DisC3Cls");
    }

    BusC3Error error{};
    error.code = 402;
    error.kind = 1;
    std::strcpy(error.location, "DisC3Opn");
    std::strcpy(error.operation, "t_yc_cdis::snd_start_agent");
    std::strcpy(error.explanation, "the explanation");
    char text[1024];
    const int32_t length = BusC3Message(0, text, sizeof text, &error);
    EXPECT_EQ(length, static_cast<int32_t>(std::strlen(text)));
    EXPECT_STREQ(text, "QAVX402E: host communication error --\nthe explanation\n\nInternal Description:\n"
                       "message          = t_yc_cdis::snd_start_agent failed\nlocation            = DisC3Opn\n"
                       "return code      = 402\n");
    EXPECT_EQ(BusC3Message(7, text, sizeof text, nullptr), 37);
    EXPECT_STREQ(text, "QAVX007E: host communication error --");
    char one[1] = {'x'};
    EXPECT_EQ(BusC3Message(0, one, 1, &error), 0);
    EXPECT_EQ(one[0], '\0');
}

} // namespace kwbtest
