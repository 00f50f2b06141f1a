// A remote-copy pair for the link files: primary CU 1234 (SSID 1234) in
// controller ABC12, whose one segment holds the interfaces of SAID 0001 and
// 0002 below ports 10 and 11 of director 1, and secondary CU 5678 (SSID
// 5678, serial XYZ99) in a controller whose interface hangs below port 2F;
// a file imported in an import frame of its own, with its messages.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "di/cuint.h"
#include "di/ietwil.h"
#include "di/lcuinfo.h"
#include "di/twilconn.h"
#include "di/twilfile.h"
#include "export_fixture.h"
#include "import_fixture.h"

namespace kwbtest {

class TwilTest : public ExportTest {
protected:
    static constexpr const char* kFile = "D:\\data\\LINKS.txt";

    void SetUp() override
    {
        ExportTest::SetUp();
        dir = director(1, {0x10, 0x11, 0x12, 0x2F, 0x30});
        primaryController = controller(subsystem());
        std::strcpy(primaryController->szName, "PRIME");
        std::strcpy(primaryController->szSerial, "ABC12");
        primary = boundCu(segment(primaryController, 0), 0x1234);
        said1 = cuInt(segment(primaryController, 0));
        said1->lSAID = 1;
        hang(dirLink(dir, 0x10), said1);
        said2 = cuInt_addToCA(first<tagCA>(segment(primaryController, 0)->vlaCAs), "B", 1, 2);
        said2->lSAID = 2;
        hang(dirLink(dir, 0x11), said2);
        secondaryController = controller(subsystem());
        std::strcpy(secondaryController->szName, "SECOND");
        secondary = boundCu(segment(secondaryController, 0), 0x5678);
        std::strcpy(secondary->szCuSerial, "XYZ99");
        hang(dirLink(dir, 0x2F), cuInt(segment(secondaryController, 0)));
    }
    void TearDown() override
    {
        TWILConnectionList::deleteInstance();
        LCUInfoList::deleteInstance();
        ExportTest::TearDown();
    }

    // A CU of the number, its SSID the same, bound in the segment.
    tagHCU* boundCu(tagSEGMENT* s, uint32_t number, const char* unit = "3990")
    {
        tagHCU* hostCu = host.cu(number, unit);
        hostCu->lSSID = static_cast<int32_t>(number);
        HCu_bindToCtrlUnit(hostCu, ctrlunit_createInSegment(s));
        return hostCu;
    }
    // A link from the interface to the target as an import leaves it.
    static tagCUINTCU* link(tagCUINT* from, tagHCU* source, tagHCU* target, int32_t address, int32_t cuadd,
                            int32_t devn)
    {
        tagCUINTCU* made = cuIntCu_create(from, target->lpCtrlunit);
        cuIntCu_joinToSourceCu(made, source->lpCtrlunit);
        cuIntCu_setDLA(made, address);
        cuIntCu_setCUADD(made, cuadd);
        cuIntCu_setDEVN(made, devn);
        return made;
    }
    static std::vector<std::string> linkTexts()
    {
        std::vector<std::string> texts;
        for (tagHEADER* record : op_recordsOf(TYPE_CUINTCU))
            texts.push_back(cuIntCu_getLink(reinterpret_cast<tagCUINTCU*>(record)));
        return texts;
    }

    // The file written as it stands, imported by the entry point in a frame
    // of its own; the messages and their lines are kept.
    bool importText(bool (*entry)(bool*), const std::string& bytes, bool* changed = nullptr)
    {
        writeFile(hostPath(kFile), bytes);
        return importFile(entry, changed);
    }
    bool importFile(bool (*entry)(bool*), bool* changed = nullptr, const std::function<void()>& before = {})
    {
        const ImportFrame frame;
        if (before)
            before();
        bool changedHere = true;
        const bool result = entry(&changedHere);
        shown = Messages::messages();
        shownLines = Messages::messageLines();
        if (changed != nullptr)
            *changed = changedHere;
        return result;
    }

    tagDIR* dir = nullptr;
    tagCONTROLLER* primaryController = nullptr;
    tagCONTROLLER* secondaryController = nullptr;
    tagHCU* primary = nullptr;
    tagHCU* secondary = nullptr;
    tagCUINT* said1 = nullptr;
    tagCUINT* said2 = nullptr;
    std::vector<std::string> shown;
    std::vector<int32_t> shownLines;

    // The import frame over the one file, ended also when the test fails
    // inside it.
    struct ImportFrame {
        ImportFrame()
        {
            const std::string selection = std::string(kFile) + '\0' + '\0';
            EXPECT_EQ(IECaptureFileNames(selection.c_str()), 1);
            ImportInit();
        }
        ~ImportFrame()
        {
            ImportTerm();
            ieResetFileNames();
        }
        ImportFrame(const ImportFrame&) = delete;
        ImportFrame& operator=(const ImportFrame&) = delete;
    };

private:
    // The import fixture's readers of the message list.
    struct Messages : ImportTablesTest {
        using ImportTablesTest::messageLines;
        using ImportTablesTest::messages;
    };
};

} // namespace kwbtest
