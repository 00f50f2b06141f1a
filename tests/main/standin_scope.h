// The HOM server stand-in in-process for tests of the user-interface
// library: logged on when made, before the library's fixture starts it;
// at the end the session is gone and the run mode is what it was.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <plat/text.h>

#include "hi/hiupko.h"
#include "hi/rhhrb.h"
#include "hi/rhioi.h"
#include "main/uow.h"
#include "objs/oglobals.h"
#include "standin_host.h"
#include "support/host_session.h"

namespace maintest {

class StandInScope {
public:
    StandInScope() : mode_(getKWBMode()), host_(std::make_unique<kwbtest::StandInHost>()) {}
    // Ends while the base library still runs.
    ~StandInScope()
    {
        if (sessionOpen_)
            hiUPKO_reset();
        host_.reset();
        kwbtest::HostSession::end();
        setKWBMode(mode_);
    }
    StandInScope(const StandInScope&) = delete;
    StandInScope& operator=(const StandInScope&) = delete;

    kwbtest::StandInHost& host() { return *host_; }

    // The host has the UPKO, the session has it open and the configuration
    // records it, as after a file's open; the session is forgotten again at
    // the end.
    void openSession(const char* upko)
    {
        host_->server().store().define(upko);
        sessionOpen_ = hiUPKOOpenSession(upko, nullptr) == 0;
        EXPECT_TRUE(sessionOpen_);
        uow_startNull(__FILE_NAME__, __LINE__);
        lstrcpy(objs_getHUPKOPtrWithCreate()->szUpkoName, upko);
        uow_end("");
        setChanged(0);
        host_->server().clearLog();
    }
    // The functions of the requests that reached the host since its log was
    // last cleared.
    std::vector<uint32_t> requestFunctions() const
    {
        std::vector<uint32_t> functions;
        for (const HomLoggedRequest& r : host_->server().requests())
            functions.push_back(r.function);
        return functions;
    }

    // The next information view answers the UPKO's record with this
    // multi-user attribute.
    void answerMultiUser(const char* upko, char attribute)
    {
        constexpr uint32_t nameAt = 88, multiUserAt = 448, nameWidth = 44;
        HomRecord r = kwbtest::homRecord("IOI ", RH_IOI_SIZE);
        std::memset(r.data() + nameAt, ' ', nameWidth);
        std::memcpy(r.data() + nameAt, upko, std::min<size_t>(std::strlen(upko), nameWidth));
        r[multiUserAt] = static_cast<uint8_t>(attribute);
        host_->can(HRB_IVIEW, {r});
    }

private:
    int32_t mode_;
    std::unique_ptr<kwbtest::StandInHost> host_;
    bool sessionOpen_ = false;
};

} // namespace maintest
