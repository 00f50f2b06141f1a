// A dialog test on the user-interface library as UowTest starts it, with
// the configuration online or standalone. Online: the HOM server stand-in
// in-process, logged on, the UPKO open as after a file's open. Standalone:
// no host, the program in standalone mode. Either way the host library's
// calls are installed as its start installs them, the host-record caches
// start empty, and at the end no step of the script is left, the session,
// the caches and the calls are as before and the configuration is a new
// empty one. The undo check: what a cancelled or refused dialog did leaves
// the store as it was (expectStoreUnchanged). A host refusal names a field
// (refuseNaming) and is read by the user (answerHostMessage).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/wm.h>

#include "di/dierror.h"
#include "di/pdfparse.h"
#include "hi/hifind.h"
#include "hi/hihostcalls.h"
#include "hi/himsg.h"
#include "hi/lhcache.h"
#include "hi/procsupport.h"
#include "hi/rhcalls.h"
#include "hi/rhhrb.h"
#include "hi/rhver.h"
#include "homwire.h"
#include "main/filmain.h"
#include "main/logon.h"
#include "objs/calllog.h"
#include "objs/lebytes.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/profile.h"
#include "objs/undo.h"
#include "standin_scope.h"
#include "support/host_session.h"
#include "support/pools_fixture.h"
#include "support/sample_file.h"
#include "uow_fixture.h"

namespace maintest {

enum class DialogConfig { online, standalone };

class HostDialogTest : public UowTest {
protected:
    static constexpr char kUpko[] = "USER1.UPKO01.WORK";

    explicit HostDialogTest(DialogConfig config = DialogConfig::online) : config_(config) {}

    void SetUp() override
    {
        if (config_ == DialogConfig::online)
            standIn_ = std::make_unique<StandInScope>();
        UowTest::SetUp();
        if (standIn_)
            standIn_->openSession(kUpko);
        else
            setKWBMode(KWBMODE_STANDALONE);
        forgetHostState();
        // The caches of an earlier library start are left from other tests.
        hiReinitCacheToSmallAndEmpty();
        previousCalls_ = rh_installHostCalls(&hi_hostCalls());
    }
    void TearDown() override
    {
        EXPECT_EQ(user.pending(), 0u) << "a step of the script was not taken";
        if (loggedOnAs_)
            logOnAs("");
        loggedOnAs_ = false;
        if (hsi_ != nullptr)
            rhSetSessionHSI(hsi_);
        hsi_ = nullptr;
        forgetHostState();
        rh_installHostCalls(previousCalls_);
        kwbtest::HostSession::end();
        main_initConfig();
        // The new configuration's host-record caches go with the test.
        lh_termCaches();
        standIn_.reset();
        UowTest::TearDown();
    }
    // What the host layers keep between calls: the processor support levels,
    // the lookup tables, the host errors and the field they named, and the
    // call log.
    static void forgetHostState()
    {
        hiProcSupport_discard();
        hifind_resetLookupTables();
        calllog_clear();
        diClearHIErrorLog();
        hiSetErrFieldStr("NOTSET");
    }

    // Online only.
    kwbtest::StandInHost& host() { return standIn_->host(); }
    // The next information view answers the session's UPKO with this
    // multi-user attribute.
    void answerMultiUser(char attribute) { standIn_->answerMultiUser(kUpko, attribute); }
    // The requests of the function (for the object type, 0: any) that
    // reached the host since its log was last cleared.
    size_t sent(uint32_t function, uint32_t object = 0)
    {
        size_t n = 0;
        for (const HomLoggedRequest& r : host().server().requests())
            n += r.function == function && (object == 0 || r.object == object) ? 1 : 0;
        return n;
    }
    // The host's answer to the next prompt: one text per proposal.
    void answerPrompt(const std::vector<std::string>& texts)
    {
        std::vector<HomRecord> records;
        for (const std::string& t : texts) {
            HomRecord r = kwbtest::homRecord("RWP ", static_cast<uint32_t>(16 + t.size()));
            le_put32(r.data() + 12, static_cast<uint32_t>(t.size()));
            std::memcpy(r.data() + 16, t.data(), t.size());
            records.push_back(r);
        }
        host().can(HRB_PROMPT, records);
    }

    // Whether a prompt request that reached the host carries the text.
    bool promptAsked(const std::string& text)
    {
        for (const HomLoggedRequest& r : host().server().requests()) {
            if (r.function != HRB_PROMPT)
                continue;
            const std::string bytes(r.hrb.begin(), r.hrb.end());
            if (bytes.find(text) != std::string::npos)
                return true;
            for (const HomRecord& record : r.records)
                if (std::string(record.begin(), record.end()).find(text) != std::string::npos)
                    return true;
        }
        return false;
    }
    // The functions of the requests logged since the log was last cleared,
    // in order; the opening of the host's change on the UPKO is the
    // session's and left out.
    std::vector<uint32_t> requestedFunctions()
    {
        std::vector<uint32_t> functions;
        for (const HomLoggedRequest& r : host().server().requests())
            if (r.object != HRB_UPKO)
                functions.push_back(r.function);
        return functions;
    }
    // The host fails its next request of the function once, after `skip`
    // of them got through, saying why.
    void failNext(uint32_t function, int skip = 0)
    {
        HomCanned fail;
        fail.match.function = function;
        fail.skip = skip;
        fail.returnCode = HOM_FAILED;
        fail.messages = {"the host says no"};
        fail.uses = 1;
        host().server().can(fail);
    }
    // The host fails each request of `functions` in turn, one per round,
    // and `round` runs it (the request's place for a trace).
    template <class Round> void failEachOf(const std::vector<uint32_t>& functions, Round round)
    {
        for (size_t k = 0; k < functions.size(); ++k) {
            SCOPED_TRACE("request " + std::to_string(k + 1));
            host().server().clearLog();
            diClearHIErrorLog();
            failNext(functions[k],
                     static_cast<int>(std::count(functions.begin(), functions.begin() + k, functions[k])));
            round(k);
        }
    }
    // The control of the dialog that has the focus; 0 when the focus is
    // outside it.
    static int focused(kwbtest::Dialog& d)
    {
        return GetDlgCtrlID(GetFocus()) * (GetParent(GetFocus()) == d.hwnd() ? 1 : 0);
    }
    // A message box known by its text alone.
    static kwbtest::BoxMatch box(const std::string& text)
    {
        return kwbtest::BoxMatch{text, std::nullopt, std::nullopt};
    }

    // The next request of the function fails with one message that names
    // the host field.
    void refuseNaming(uint32_t function, const char* field)
    {
        const char text[] = "the field is wrong";
        host().can(function, {}, HOM_FAILED, {text});
        constexpr uint32_t fieldAt = 20, fieldWidth = 8;
        HomRecord msi = homwire::messageRecord(text, 1, HOM_FAILED);
        std::memset(msi.data() + fieldAt, ' ', fieldWidth);
        std::memcpy(msi.data() + fieldAt, field, std::strlen(field));
        host().can(HRB_MGET, {msi});
    }
    // The host's message after a refusal, read and closed.
    void answerHostMessage()
    {
        user.answerDialog("ONE_MESSAGE", [](kwbtest::Dialog& d) { d.ok(); });
    }
    static void dropDown(kwbtest::Dialog& d, int id)
    {
        SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(id, CBN_DROPDOWN), reinterpret_cast<LPARAM>(d.item(id)));
    }
    // The text typed into a combo's edit as the user types it.
    static void typeInto(kwbtest::Dialog& d, int id, const std::string& text)
    {
        SetWindowText(d.item(id), text.c_str());
        SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(id, CBN_EDITCHANGE), reinterpret_cast<LPARAM>(d.item(id)));
    }

    // The help topics opened since the test began.
    std::vector<std::string> helpTopics() const
    {
        std::vector<std::string> topics;
        for (const std::string& line : user.log(PlatLogKind::Help))
            topics.push_back(line.substr(line.rfind(' ') + 1));
        return topics;
    }
    // The bundled sample read into a fresh store as a user opens it, with
    // the description files beside the library, and bound to the UPKO the
    // session has open (online only); false when it could not be read.
    bool openSample()
    {
        op_freePools();
        op_allocPools();
        undo_initUOW();
        uow_startNull(__FILE_NAME__, __LINE__);
        const bool read = kwbtest::readSampleFile();
        const bool loaded = read && pdfparse_loadControllerPDFs(window());
        tagHUPKO* upko = op_countObjs(TYPE_HUPKO) == 0 ? objs_getHUPKOPtrWithCreate() : objs_getHUPKOPtr();
        undo_save(&upko->hdr);
        lstrcpy(upko->szUpkoName, kUpko);
        uow_end("");
        return read && loaded;
    }
    // The undo check: the store after the change is as it was before it.
    template <class Change> static void expectStoreUnchanged(Change change) { kwbtest::expectStoreUnchanged(change); }

    // The logon's user, as a cancelled logon leaves it (none again at the
    // end).
    void logOnAs(const char* name)
    {
        loggedOnAs_ = true;
        util_setPrivateProfileString("USERNAME", name);
        static LogonData logon;
        logon = LogonData{};
        user.answerDialog("LOGIN", [](kwbtest::Dialog& d) { d.click(IDCANCEL); });
        login(window(), &logon);
    }
    // The session's host runs the hypervisor operating system until the
    // test ends.
    void hypervisorHost()
    {
        if (hsi_ == nullptr)
            hsi_ = rhGetSessionHSI();
        std::memcpy(hollo_, hsi_, HSI_SIZE);
        le_put32(hollo_ + HSI_HOST_KIND, HSI_HOST_HOLLO);
        rhSetSessionHSI(hollo_);
    }

public:
    static void put(kwbtest::Dialog& d, int id, const char* text) { SetWindowText(d.item(id), text); }

private:
    DialogConfig config_;
    std::unique_ptr<StandInScope> standIn_;
    RHHostCalls* previousCalls_ = nullptr;
    bool loggedOnAs_ = false;
    const uint8_t* hsi_ = nullptr;
    uint8_t hollo_[HSI_SIZE] = {};
};

} // namespace maintest
