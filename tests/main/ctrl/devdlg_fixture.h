// The device dialogs against the HOM server stand-in in-process, with
// string types of their own read from a description file: "6639-A" has
// two, "3390" one, any other type the built-in default.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "descfolder_fixture.h"
#include "di/hdevupdate.h"
#include "di/newdel.h"
#include "di/pdfparse.h"
#include "di/stringtp.h"
#include "main/uow.h"
#include "objs/oclcpp.h"

namespace maintest {

constexpr char kStringDescriptions[] = R"(STRING = "Pair 6639-A one"
  UNITTYPE = "6639-A"
  UNIT = U0 DEVICES = 16
  HOSINTS = (A, B)
STRING = "Pair 6639-A two"
  UNITTYPE = "6639-A"
  UNIT = U0 DEVICES = 16
  HOSINTS = (A, B)
STRING = "Single 3390"
  UNITTYPE = "3390"
  UNIT = U0 DEVICES = 16
  HOSINTS = (A, B)
)";

class DevDialogTest : public DescriptionFolderTest {
protected:
    explicit DevDialogTest(DialogConfig config = DialogConfig::online)
        : DescriptionFolderTest("SPDFA", kStringDescriptions, &pdfparse_loadStringPDFsFrom, config)
    {
    }

    static tagSTRINGTYPE* stringType(const char* name)
    {
        tagSTRINGTYPE* found = stringtp_find(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // A string of the type with `count` devices from `first` on, made
    // through the host and committed; its new host devices into *made when
    // given.
    tagHOS* makeString(const char* typeName, const char* label, uint32_t first, uint32_t count, const char* type,
                       const char* model = "", OclTemplate<tagHDEV>* made = nullptr)
    {
        uow_start(__FILE_NAME__, __LINE__);
        tagHOS* hos = hos_create(stringType(typeName), label);
        OclTemplate<tagHDEV> devices(16);
        EXPECT_TRUE(hos_populate(hos, first, count, type, model, "first", "", "", devices.getOclRef(), window()));
        EXPECT_TRUE(uow_end("setup"));
        if (made != nullptr)
            for (tagHDEV* d : devices.toVector())
                made->add(d);
        ready();
        return hos;
    }
};

} // namespace maintest
