// The request library under test: the base library started in a hermetic
// root, a session with a host of a given version and feature bits, and
// records built in local form.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hi/rhver.h"
#include "objs/lebytes.h"
#include "objs/oglobals.h"
#include "support/host_session.h"
#include "support/objs_start_fixture.h"

namespace kwbtest {

class RhTest : public ObjsStartedTest {
protected:
    void SetUp() override
    {
        ObjsStartedTest::SetUp();
        setKWBMode(KWBMODE_NORMAL);
        setInHouse(0);
    }
    void TearDown() override
    {
        HostSession::end();
        ObjsStartedTest::TearDown();
    }

    // A valid session with a host of major.minor and these feature bits.
    void host(uint32_t major, uint32_t minor, uint32_t features) { session_.start(major, minor, features); }

private:
    HostSession session_;
};

// A record of `length` bytes in local form: its type, its length, zeros.
inline std::vector<uint8_t> localRecord(const char* type, uint32_t length)
{
    std::vector<uint8_t> r(length, 0);
    std::memcpy(r.data(), type, 4);
    le_put32(r.data() + 4, length);
    return r;
}

inline void putText(std::vector<uint8_t>& r, size_t offset, const std::string& text)
{
    std::memcpy(r.data() + offset, text.data(), text.size());
}

inline std::string textAt(const std::vector<uint8_t>& r, size_t offset, size_t n)
{
    return std::string(reinterpret_cast<const char*>(r.data()) + offset, n);
}

// Hand-written EBCDIC of the characters the tests use.
inline std::string ebcdicOf(const std::string& text)
{
    std::string out;
    for (char ch : text) {
        unsigned char code = 0;
        if (ch >= 'A' && ch <= 'I')
            code = static_cast<unsigned char>(0xC1 + (ch - 'A'));
        else if (ch >= 'J' && ch <= 'R')
            code = static_cast<unsigned char>(0xD1 + (ch - 'J'));
        else if (ch >= 'S' && ch <= 'Z')
            code = static_cast<unsigned char>(0xE2 + (ch - 'S'));
        else if (ch >= '0' && ch <= '9')
            code = static_cast<unsigned char>(0xF0 + (ch - '0'));
        else if (ch == ' ')
            code = 0x40;
        else if (ch == '-')
            code = 0x60;
        else
            ADD_FAILURE() << "no hand-written EBCDIC for " << ch;
        out += static_cast<char>(code);
    }
    return out;
}

} // namespace kwbtest
