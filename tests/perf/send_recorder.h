// Records the pieces that the process sends through the platform's socket
// send while a recorder is alive: the bytes of each call as one text. The
// test program puts its own send in front of the platform's for it.
#pragma once

#include <string>
#include <vector>

namespace perftest {

class SendRecorder {
public:
    SendRecorder();
    ~SendRecorder();
    SendRecorder(const SendRecorder&) = delete;
    SendRecorder& operator=(const SendRecorder&) = delete;

    std::vector<std::string> sends() const;
};

} // namespace perftest
