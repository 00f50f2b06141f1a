// The performance-data client against the performance server stand-in,
// started as a program on loopback with a reply table of the test's own;
// the client and the resource cache are reset after each test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "di/tpxclient.h"
#include "di/tpxres.h"
#include "di_fixture.h"
#include "objs/profile.h"
#include "perf/perfd_process.h"

namespace kwbtest {

// The user the stand-in checks when a table asks for credentials, and the
// SHA-512 crypt hash of the password that goes into the table.
inline constexpr char tpxUser[] = "wbruser";
inline constexpr char tpxPassword[] = "wbr-Pa55";
inline constexpr char tpxPasswordHash[] =
    "$6$kwbtpx01$wQkx/mbID18rih4T3l20DT7VBkVZ8xPaDClO8git.8nsG7xTQuQTCayvdB9M1xBD73CEgeTmrSowoXldd1N74.";

class TpxTest : public DiTest {
protected:
    void TearDown() override
    {
        TpxResource::resetCache();
        TpxClient::reset();
        server.reset();
        DiTest::TearDown();
    }

    // Starts the stand-in on `table` and points the settings at it; the
    // log level shows the requests, their headers and parameters.
    void serve(const std::string& table)
    {
        server = std::make_unique<perftest::PerfdProcess>(table, 3);
        util_setPrivateProfileString("TPX_WBR_HOST", "127.0.0.1");
        util_setPrivateProfileInt("TPX_WBR_PORT", server->port());
    }

    TpxClient* client()
    {
        TpxClient* made = TpxClient::getInstance();
        EXPECT_NE(made, nullptr);
        return made;
    }

    // How often the log holds the text.
    int logged(const std::string& text) const
    {
        const std::string log = server->log();
        int count = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++count;
        return count;
    }
    int requests() const { return logged(" GET "); }

    std::unique_ptr<perftest::PerfdProcess> server;
};

// Runs `call`, which must throw a pointer to `Exception`; its message, the
// exception deleted.
template <class Exception, class Call> std::string thrownMessage(Call call)
{
    try {
        call();
    } catch (Exception* e) {
        EXPECT_EQ(typeid(*e), typeid(Exception)) << "a subclass was thrown";
        std::string message = e->getMessage();
        delete e;
        return message;
    } catch (TpxException* e) {
        std::string message = e->getMessage();
        delete e;
        ADD_FAILURE() << "another exception: " << message;
        return {};
    }
    ADD_FAILURE() << "nothing thrown";
    return {};
}

} // namespace kwbtest
