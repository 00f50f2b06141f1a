// A model of physical and host objects for the keys, the key index and the
// import driver: the base library started, the concatenator back to "."
// and no key index or import state left behind.
#pragma once

#include <string>

#include <plat/ini.h>

#include "chain_fixture.h"
#include "di/iegen.h"
#include "di/iehash.h"
#include "di/join.h"
#include "di/join2.h"
#include "objs/profile.h"
#include "objs/undo.h"
#include "phys_model.h"
#include "subsystp_builder.h"
#include "support/objs_start.h"

namespace kwbtest {

class IeModelTest : public ChainOn<PhysModelTest> {
protected:
    using ChainOn<PhysModelTest>::path;
    using PhysModelTest::path;
    using ChainOn<PhysModelTest>::cuInt;
    using PhysModelTest::cuInt;

    void SetUp() override
    {
        startObjs();
        ChainOn<PhysModelTest>::SetUp();
    }
    void TearDown() override
    {
        if (ieHashTbl_exists())
            ieHashTbl_terminate();
        ieUpdated_reset();
        concatenator(nullptr);
        ChainOn<PhysModelTest>::TearDown();
    }
    static void concatenator(const char* joint)
    {
        WritePrivateProfileString(getINISectionName(), "IECONCATENATOR", joint, getProfileName());
        ieForgetOptions();
    }
    // Whether the change logged the record: it runs in a unit that is then
    // backed out, after a change of the record's bytes that is not logged;
    // only a logged record gets its old bytes back.
    template <class Change> static bool logs(void* record, size_t offset, Change change)
    {
        dropUnits();
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
        change();
        auto* byte = static_cast<unsigned char*>(record) + offset;
        const unsigned char unlogged = static_cast<unsigned char>(*byte ^ 0x5A);
        *byte = unlogged;
        undo_redoInProgressPrivate();
        const bool logged = *byte != unlogged;
        *byte = unlogged;
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        return logged;
    }
    static std::string key(int32_t table, const void* object)
    {
        const IeKey k = iegen_objectKey(table, object);
        return k ? *k : "<none>";
    }

    // A controller of its own subsystem, labelled, whose type the builder
    // fills; its segments follow with segmentOf.
    static tagCONTROLLER* typedController(const char* label, tagSUBSYSTYPE** typeOut)
    {
        tagSUBSYSTYPE* type = subsystemType();
        *typeOut = type;
        return controller_createInSubsystem(subsystem_saveNew(type), label, "");
    }
};

} // namespace kwbtest
