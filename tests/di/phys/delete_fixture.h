// The physical model on a fake host, for the deleters: the host answers
// every deletion unless a test scripts a failure, its calls merged into the
// call log with the stand-ins' lines, and an owner window for the host
// errors shown.
#pragma once

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "di/dierror.h"
#include "di/sctc.h"
#include "objs/calllog.h"
#include "objs/comp.h"
#include "objs/imt.h"
#include "objs/op.h"
#include "phys_model.h"
#include "support/fake_host.h"
#include "support/imt_text.h"
#include "support/objs_start.h"
#include "support/test_window.h"

namespace kwbtest {

class DeleteTest : public PhysModelTest {
protected:
    void SetUp() override
    {
        startObjs();
        PhysModelTest::SetUp();
        window_ = makeTestWindow("Owner");
        previous_ = rh_installHostCalls(&fake);
        fake.onCall = [](const std::string& line) { calllog_record(line); };
        calllog_clear();
        diClearHIErrorLog();
        imt_setlim(IMT_DEFAULT_LIMIT);
    }
    void TearDown() override
    {
        rh_installHostCalls(previous_);
        calllog_clear();
        setOCLPCuOrphans(nullptr);
        setOCLHosOrphans(nullptr);
        setOCLSwitchOrphans(nullptr);
        DestroyWindow(window_);
        PhysModelTest::TearDown();
    }

    HWND window() const { return window_; }

    // The n-th host deletion from now fails with the code.
    void failDeletion(int32_t n, uint32_t code = 0x80000022u)
    {
        fake.script("hiDel", fake.calls("hiDel") + n, static_cast<int32_t>(code));
    }
    static std::vector<uint32_t> shownCodes()
    {
        std::vector<uint32_t> codes;
        for (const DiHIErrorCall& call : diDisplayHIErrorLog())
            codes.push_back(call.code);
        return codes;
    }
    static int32_t count(OBJTYPEID type) { return op_countObjs(type); }
    // The in-memory trace as its file has it.
    static std::string traceText() { return kwbtest::imtText(); }

    FakeHost fake;

private:
    HWND window_ = nullptr;
    RHHostCalls* previous_ = nullptr;
};

} // namespace kwbtest
