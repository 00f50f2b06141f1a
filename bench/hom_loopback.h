// The dispatcher, the agent and the HOM server stand-in over loopback for a
// benchmark run, on a UPKO store the benchmark fills; one session and one
// echo conversation for the whole run, as every start of a benchmark
// function would otherwise start an agent of its own. Made on first use and
// ended by main while the libraries still stand.
#pragma once

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <plat/ini.h>

#include "hi/rhhrb.h"
#include "hi/rhsession.h"
#include "host_agent.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "rd32w/busc3.h"
#include "support/objs_start.h"
#include "support/platform_root.h"
#include "support/upko_builder.h"

class HomLoopback {
public:
    explicit HomLoopback(const std::function<void(HomStore&)>& fill)
    {
        kwbtest::startObjs();
        setKWBMode(KWBMODE_NORMAL);
        WritePrivateProfileString("TXWQTDIS", "rtimeout", "20", getProfileName());
        WritePrivateProfileString("TXWQAGNT", "RTIMEOUT", "20", getProfileName());
        HomStore store;
        fill(store);
        std::string error;
        const std::string storeFile = root_.path() + "/store";
        store.save(storeFile, error);
        kwbtest::PlatformRoot::writeFile(root_.path() + "/hom.ini", "[hom]\nminor=7\nstore=" + storeFile + "\n");
        ::setenv("KWB_HOM_CONFIG", (root_.path() + "/hom.ini").c_str(), 1);
        hostd_ = kwbtest::startHostAndAgent(root_.path());
        WritePrivateProfileString("agent", "libraries", "TXWQRHRF=" KWB_HOM ";TXWQECHO=" KWB_ECHORF,
                                  (root_.path() + "/hostd.ini").c_str());
    }
    ~HomLoopback()
    {
        if (started_)
            rhTermHOM();
        if (echoOpen_) {
            BusC3ClsParms close{};
            close.conversation = conversation.conversation;
            BusC3Cls(&close);
        }
    }
    HomLoopback(const HomLoopback&) = delete;
    HomLoopback& operator=(const HomLoopback&) = delete;

    uint16_t port() const { return static_cast<uint16_t>(hostd_->port()); }

    bool session()
    {
        int32_t messages = 0;
        if (!started_)
            started_ = rhInitHOM_TCPIP("127.0.0.1", port(), "ZAQ", "secret", nullptr, &messages) == 0;
        return started_;
    }
    // The session with the UPKO open on it (and a change, for benchmarks
    // that update).
    bool openUpko(const char* upko, const char* application, bool change = false)
    {
        if (!session())
            return false;
        std::vector<uint8_t> request(IOBUF_OVERHEAD, 0), reply(IOBUF_OVERHEAD, 0);
        uint8_t* hrb = request.data() + IOBUF_HRB_OFFSET;
        rhInitHRB(hrb, HRB_OPEN, HRB_UPKO);
        rhCopyBlankPadded(reinterpret_cast<char*>(hrb + HRB_USE_UPKO), upko, HRB_USE_UPKO_LEN);
        rhCopyBlankPadded(reinterpret_cast<char*>(hrb + HRB_APPLICATION), application, HRB_APPLICATION_LEN);
        if (change)
            hrb[HRB_INITCHANGE_FLAG] = 'Y';
        rhCallHOM(request.data(), 0, reply.data(), 0, 0);
        return true;
    }
    bool echo()
    {
        if (!echoOpen_) {
            std::strcpy(conversation.hostName, "127.0.0.1");
            conversation.port = port();
            std::strcpy(conversation.userId, "ZAQ");
            std::strcpy(conversation.password, "secret");
            echoOpen_ = BusC3Opn(&conversation) == 0;
        }
        return echoOpen_;
    }

    BusC3Parms conversation{};

private:
    kwbtest::PlatformRoot root_;
    std::unique_ptr<kwbtest::ToolProcess> hostd_;
    bool started_ = false;
    bool echoOpen_ = false;
};
