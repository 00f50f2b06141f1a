// The fake host's updates as the host-object library would apply them, for
// the create and update functions of the dialogs: each handle's type and
// LH record kept as sent, the object it stands for handed back (a new OS
// configuration, EDT, esoteric or control unit made under its key), the
// handle freed.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "di/stringtp.h"
#include "di/subsystp.h"
#include "di_fixture.h"
#include "hi/hcu.h"
#include "hi/hedt.h"
#include "hi/hhobj.h"
#include "hi/hilink.h"
#include "hi/hobj.h"
#include "hi/hopsys.h"
#include "hi/lhcache.h"
#include "hi/lhrec.h"
#include "support/host_model.h"
#include "support/scripted_user.h"

namespace kwbtest {

struct SentBlock {
    uint16_t type;
    bool isNew;
    uint32_t range;
    std::vector<uint8_t> record;
    template <class LH> const LH& as() const { return *reinterpret_cast<const LH*>(record.data()); }
};

class SentUpdates final : public FakeHost::ModelEffects {
public:
    explicit SentUpdates(std::vector<SentBlock>* sent) : sent_(sent) {}
    HHObj* newSwitch(uint32_t) override { return nullptr; }
    void apply(HHObj* copy, OCL* results) override
    {
        const auto* bytes = static_cast<const uint8_t*>(copy->lpLHObj);
        sent_->push_back(
            {copy->wType, copy->lpHObj == nullptr, copy->ulRange, std::vector<uint8_t>(bytes, bytes + copy->ulLHSize)});
        if (copy->lpHObj != nullptr)
            copy->lpHObj->wStatus &= static_cast<uint16_t>(~HOBJS_ACCESSED_FOR_UPDATE);
        if (copy->oclHObjSet != nullptr) {
            // A ranged device update: every device of the set comes back.
            for (int32_t i = 0; i < ocl_size(copy->oclHObjSet); ++i)
                *results = ocl_add(*results, ocl_at(copy->oclHObjSet, i));
        } else {
            void* object = copy->lpHObj != nullptr ? static_cast<void*>(copy->lpHObj) : made(copy);
            *results = ocl_add(*results, reinterpret_cast<intptr_t>(object));
        }
        HHObj_destroy(copy);
    }
    void moveConnections(OCL, bool) override {}

private:
    static void* made(const HHObj* copy)
    {
        switch (copy->wType) {
        case TYPE_HOPSYS:
            return HOpsys_saveNew(static_cast<const LHOSI*>(copy->lpLHObj)->szId);
        case TYPE_HEDT: {
            const auto* record = static_cast<const LHEDI*>(copy->lpLHObj);
            return HEDT_saveNew(record->szId);
        }
        case TYPE_HESOTERIC:
            return HEsoteric_saveNew(static_cast<const LHEGI*>(copy->lpLHObj)->szName);
        case TYPE_HCU: {
            HostModel model;
            return model.cu(static_cast<uint32_t>(static_cast<const LHCUI*>(copy->lpLHObj)->ulCuNumber));
        }
        default:
            return nullptr;
        }
    }
    std::vector<SentBlock>* sent_;
};

// A data interface over the fake host whose updates are kept.
class SentUpdatesTest : public DiTest {
protected:
    void SetUp() override
    {
        DiTest::SetUp();
        mode_ = getKWBMode();
        setKWBMode(KWBMODE_NORMAL);
        lh_initCaches();
        subsystp_createDefault();
        stringtp_createDefault();
        host.effects = std::make_shared<SentUpdates>(&sent);
    }
    void TearDown() override
    {
        EXPECT_EQ(user.pending(), 0u);
        hiAbortUpdates();
        lh_termCaches();
        setKWBMode(mode_);
        DiTest::TearDown();
    }
    // The update requests the host saw.
    int32_t updates() const { return host.calls("hiUpdate"); }
    // The next update refused with the code: shown once over the owner.
    void refuseNext(int32_t code)
    {
        host.script("hiUpdate", host.calls("hiUpdate") + 1, code);
        user.answerBox(IDOK);
    }
    void expectShownOnce(int32_t code, HWND owner)
    {
        ASSERT_EQ(diDisplayHIErrorLog().size(), 1u);
        EXPECT_EQ(diDisplayHIErrorLog()[0].code, static_cast<uint32_t>(code));
        EXPECT_EQ(diDisplayHIErrorLog()[0].window, owner);
    }

    HostModel model;
    ScriptedUser user;
    std::vector<SentBlock> sent;

private:
    int32_t mode_ = 0;
};

} // namespace kwbtest
