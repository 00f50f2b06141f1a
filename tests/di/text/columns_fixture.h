// Models for the list column tests: the physical model over a host model,
// the lookups read back as strings, and sensed descriptors by hand.
#pragma once

#include <cstring>
#include <memory>
#include <string>

#include "di/columns.h"
#include "di/osystem.h"
#include "objs/pstring.h"
#include "phys_model.h"
#include "support/assert_hook.h"
#include "support/objs_start.h"
#include "support/system_images.h"

namespace kwbtest {

class ColumnsTest : public PhysModelTest {
protected:
    void SetUp() override
    {
        startObjs();
        PhysModelTest::SetUp();
    }
    void TearDown() override
    {
        images_.reset();
        PhysModelTest::TearDown();
    }

    // Registers the images in place of those registered before.
    void registerImages(const std::vector<ImageFacts>& images, const std::string& primary = "")
    {
        images_.reset();
        images_ = std::make_unique<SystemImages>(images, primary);
    }
    std::unique_ptr<SystemImages> images_;

    // A null text reads as "<null>".
    static std::string text(const char* list, const char* column, const void* object)
    {
        const char* value = columns_getNonstandardTextValue(list, column, object);
        return value != nullptr ? value : "<null>";
    }
    static double number(const char* list, const char* column, const void* object)
    {
        return columns_getNonstandardNumericValue(list, column, object);
    }
    static bool truth(const char* list, const char* column, const void* object)
    {
        return columns_getNonstandardBoolValue(list, column, object) != 0;
    }

    // A sensed descriptor: flags, class code, identifier (up to 26
    // characters, zero-filled) and tag.
    static void sense(uint8_t* descriptor, uint8_t flags, uint8_t classCode, const char* identifier, uint16_t tag = 0)
    {
        std::memset(descriptor, 0, 32);
        descriptor[0] = flags;
        descriptor[2] = classCode;
        std::memcpy(descriptor + 4, identifier, std::min<size_t>(std::strlen(identifier), 26));
        descriptor[30] = static_cast<uint8_t>(tag >> 8);
        descriptor[31] = static_cast<uint8_t>(tag);
    }

    // A processor on a machine of the style, so that its paths and view
    // exist.
    tagHPROC* boundProc(const char* id, uint16_t style = MACHINE_STYLE_CORVELL)
    {
        tagHPROC* p = host.proc(id);
        machine(style, {p});
        return p;
    }
    // A CHPID of the processor with its path.
    tagHCHPID* chpidOnPath(tagHPROC* p, uint32_t number, uint32_t type = 17, uint32_t mode = 1)
    {
        tagHCHPID* chpid = host.chpid(p, number, 0, type, mode);
        path(chpid);
        return chpid;
    }
};

} // namespace kwbtest
