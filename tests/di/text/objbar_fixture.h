// Models for the name and object-bar text tests: the physical model over a
// host model, cable chains by hand, and the texts read back as strings.
#pragma once

#include <string>

#include "chain_fixture.h"
#include "di/dirsoc.h"
#include "di/objbar.h"
#include "di/objname.h"
#include "phys_model.h"
#include "support/objs_start.h"

namespace kwbtest {

class ObjectTextTest : public ChainOn<PhysModelTest> {
protected:
    using ChainOn<PhysModelTest>::path;
    using PhysModelTest::path;

    void SetUp() override
    {
        startObjs();
        ChainOn<PhysModelTest>::SetUp();
    }

    // A director joined to a new host switch of the number.
    tagDIR* director(uint32_t switchNumber)
    {
        tagDIR* dir = dir_saveNew();
        tagHSWITCH* hswitch = host.hswitch(switchNumber);
        dir->lpHSwitch = hswitch;
        hswitch->lpDir = dir;
        return dir;
    }

    static std::string bar(const void* object, uint16_t flags)
    {
        char text[RINGSTRING_SIZE];
        const int32_t length = objectBarText(object, text, sizeof text, flags);
        EXPECT_EQ(length, static_cast<int32_t>(std::string(text).size()));
        return text;
    }
    static std::string full(const void* object)
    {
        char text[RINGSTRING_SIZE];
        fullObjectBarText(object, text, sizeof text);
        return text;
    }
    static std::string connection(const void* object)
    {
        char text[RINGSTRING_SIZE];
        connectionText(object, text, sizeof text);
        return text;
    }
};

} // namespace kwbtest
