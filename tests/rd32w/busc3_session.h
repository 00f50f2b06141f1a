// One conversation through the transport's exports, as the session library
// holds it: the open, send and close blocks and the message of a failed
// block.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "rd32w/busc3.h"

namespace kwbtest {

class ExportSession {
public:
    ExportSession() = default;
    ExportSession(const ExportSession&) = delete;
    ExportSession& operator=(const ExportSession&) = delete;
    ~ExportSession()
    {
        if (isOpen())
            close();
    }

    int32_t open(const char* host, uint16_t port, const char* user = "ZAQ", const char* password = "secret")
    {
        std::memset(&open_, 0, sizeof open_);
        std::strncpy(open_.hostName, host, sizeof open_.hostName - 1);
        open_.port = port;
        std::strncpy(open_.userId, user, sizeof open_.userId - 1);
        std::strncpy(open_.password, password, sizeof open_.password - 1);
        return BusC3Opn(&open_);
    }
    // The output buffer's size is the capacity.
    int32_t send(const void* input, uint32_t inputLength, void* output, uint32_t capacity)
    {
        std::memset(&send_, 0, sizeof send_);
        send_.conversation = open_.conversation;
        std::strcpy(send_.achXmitLib, "TXWQRHRF");
        send_.hpInputBuf = const_cast<void*>(input);
        send_.ulInputBufLen = inputLength;
        send_.hpOutputBuf = output;
        send_.ulOutputBufLen = capacity;
        return BusC3Snd(&send_);
    }
    int32_t send(const std::vector<uint8_t>& input, std::vector<uint8_t>& output)
    {
        return send(input.data(), static_cast<uint32_t>(input.size()), output.data(),
                    static_cast<uint32_t>(output.size()));
    }
    int32_t close()
    {
        std::memset(&close_, 0, sizeof close_);
        close_.conversation = open_.conversation;
        const int32_t rc = BusC3Cls(&close_);
        open_.conversation.handle = 0;
        return rc;
    }
    // A failed open leaves nothing open.
    bool isOpen() const { return open_.conversation.handle != 0; }

    static std::string message(BusC3Error* error)
    {
        char text[4096];
        BusC3Message(0, text, sizeof text, error);
        return text;
    }

    BusC3Parms open_{};
    STUIF3SNDT send_{};
    BusC3ClsParms close_{};
};

} // namespace kwbtest
