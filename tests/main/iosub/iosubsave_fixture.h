// The storage-subsystem model written into the configuration against the
// HOM server stand-in in-process, inside one unit of work as the Finish page
// opens it. The controller types of the description file: "One 6639" one
// segment of four device interfaces, "Pair 6681" two segments of two
// ("Grow 6681" too, made with one),
// "Pair 7000" two segments of three, "Duo 6639" one segment of two device
// adapters of two and "Twin 6639" two controllers of one segment of two; the string type "DASD String 3390" has two
// interfaces and two units of eight devices.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "di/distart.h"
#include "di/find.h"
#include "di/hiterat.h"
#include "di/hos.h"
#include "di/pdfparse.h"
#include "di/relsets.h"
#include "di/stringtp.h"
#include "di/subsystp.h"
#include "graf/graf.h"
#include "hi/hdev.h"
#include "hostdlg_fixture.h"
#include "main/iosub/iosubsystem.h"
#include "main/uow.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/vla.h"
#include "plat/kernel.h"
#include "typefiles.h"

namespace iosubtest {

constexpr char kControllerTypes[] = R"(SUBSYSTEM = "One 6639"
  UNITTYPE = "6639"
  CLASS = "DASD"
  DEVICETYPE = "6639-1"
  CONTROLLER
    SEGMENT
      CUINTS = (A, B)
      ALLOW (4) DEFAULT 4
      DEVINTS = (0, 1, 2, 3)
SUBSYSTEM = "Pair 6681"
  UNITTYPE = "6681"
  CLASS = "DASD"
  DEVICETYPE = "6681-1"
  CONTROLLER
    ALLOW (2) SEGMENTS
    DEFAULT 2 SEGMENTS
    SEGMENT = S0
      CUINTS = (A, B)
      ALLOW (2) DEFAULT 2
      DEVINTS = (0, 1)
    SEGMENT = S1
      CUINTS = (C, D)
      ALLOW (2) DEFAULT 2
      DEVINTS = (2, 3)
SUBSYSTEM = "Grow 6681"
  UNITTYPE = "6681"
  CLASS = "DASD"
  DEVICETYPE = "6681-1"
  CONTROLLER
    ALLOW (1, 2) SEGMENTS
    DEFAULT 1 SEGMENTS
    SEGMENT = S0
      CUINTS = (A, B)
      ALLOW (2) DEFAULT 2
      DEVINTS = (0, 1)
    SEGMENT = S1
      CUINTS = (C, D)
      ALLOW (2) DEFAULT 2
      DEVINTS = (2, 3)
SUBSYSTEM = "Pair 7000"
  UNITTYPE = "7000"
  CLASS = "DASD"
  DEVICETYPE = "7000-1"
  CONTROLLER
    ALLOW (2) SEGMENTS
    DEFAULT 2 SEGMENTS
    SEGMENT = S0
      CUINTS = (A, B)
      ALLOW (3) DEFAULT 3
      DEVINTS = (0, 1, 2)
    SEGMENT = S1
      CUINTS = (C, D)
      ALLOW (3) DEFAULT 3
      DEVINTS = (3, 4, 5)
SUBSYSTEM = "Duo 6639"
  UNITTYPE = "6639"
  CLASS = "DASD"
  DEVICETYPE = "6639-1"
  CONTROLLER
    SEGMENT
      CUINTS = (A, B)
      ALLOW (2) DEFAULT 2
      DAS
        DA = DA0 ALLOW (2) DEFAULT 2 DEVINTS = (0, 1)
        DA = DA1 ALLOW (2) DEFAULT 2 DEVINTS = (2, 3)
SUBSYSTEM = "Twin 6639"
  UNITTYPE = "6639"
  CLASS = "DASD"
  DEVICETYPE = "6639-1"
  ALLOW (1, 2) CONTROLLERS
  DEFAULT 2 CONTROLLERS
  CONTROLLER = C0
    SEGMENT = S0
      CUINTS = (A, B)
      ALLOW (2) DEFAULT 2
      DEVINTS = (0, 1)
  CONTROLLER = C1
    SEGMENT = S1
      CUINTS = (A, B)
      ALLOW (2) DEFAULT 2
      DEVINTS = (2, 3)
)";

constexpr char kStringTypes[] = R"(STRING = "DASD String 3390"
  UNITTYPE = "3390"
  DEFAULT 2 UNITS
  UNIT = A DEVICES = 8
  UNIT = B DEVICES = 8
  HOSINTS = (A, B)
)";

class IOSubSaveTest : public maintest::HostDialogTest {
protected:
    void SetUp() override
    {
        HostDialogTest::SetUp();
        di_Init(plat_moduleHandle(nullptr), window());
        loadTypes();
        ready();
    }
    // The description file's types into the configuration.
    void loadTypes() { types_.load(window()); }
    void TearDown() override
    {
        if (!undo_inProgressIsEmpty())
            uow_backout();
        setSubCrtWiz(0);
        dropUnits();
        setGotoObject(nullptr);
        di_Init(plat_moduleHandle(nullptr), nullptr);
        HostDialogTest::TearDown();
    }
    // What the test made is the user's starting point.
    void ready()
    {
        dropUnits();
        host().server().clearLog();
        calllog_clear();
    }

    tagSTRINGTYPE* stringType() const
    {
        tagSTRINGTYPE* found = stringtp_find("DASD String 3390");
        EXPECT_NE(found, nullptr);
        return found;
    }
    // The model of a Create from the type, `controllers` controllers.
    void build(IOSubsystem& model, const char* typeName, int32_t controllers = 1)
    {
        model.setLabelPrefix("BOX");
        model.setControllerCount(controllers);
        for (int32_t i = 0; i < model.subsystemTypes(); ++i) {
            if (ioField(model.selectSubsystemType(i)->szName) == typeName) {
                model.buildFromType(i);
                return;
            }
        }
        ADD_FAILURE() << typeName;
    }
    // Control units numbered from `first` on, appended to the segment.
    static void addUnits(IOSegment& segment, uint32_t first, int32_t count, const char* typeModel = "6639-1")
    {
        for (int32_t i = 0; i < count; ++i) {
            char number[8];
            std::snprintf(number, sizeof number, "%.4X", first + static_cast<uint32_t>(i));
            segment.insertControlUnit(IOControlUnit("SER", false, "", typeModel, number, "0001", "unit"),
                                      segment.getControlUnitCount());
        }
    }
    // A new string of `devices` devices from `first` on, attached to control
    // unit `unit` and each interface cabled in the model to the device
    // interface of that number.
    IOString newString(const char* label, uint32_t first, int32_t devices, int32_t unit,
                       const std::vector<int32_t>& devInts = {0, 0}) const
    {
        char number[8];
        std::snprintf(number, sizeof number, "%04x", first);
        IOString s("3390-3", label, devices, false, number, "text", stringType());
        s.setState(ObjectState::New);
        s.setControlUnitIndex(unit);
        for (int32_t p = 0; p < s.getInterfaceCount() && p < static_cast<int32_t>(devInts.size()); ++p)
            s.interfaceAt(p).addDeviceInterface(IODeviceInterface("D", devInts[static_cast<size_t>(p)]), 0, 0, 0);
        return s;
    }
    void openUnit() { uow_start(__FILE_NAME__, __LINE__); }
    // The host's message after a refusal, read and closed.
    void answerHostMessage()
    {
        user.answerDialog("ONE_MESSAGE", [](kwbtest::Dialog& d) { d.ok(); });
    }

    // The requests of the function for the object that reached the host.
    size_t requests(uint32_t function, uint32_t object) { return sent(function, object); }

    // Every physical string of the configuration named so.
    static tagHOS* physicalString(const std::string& name)
    {
        struct Search {
            std::string name;
            tagHOS* found = nullptr;
        } search{name};
        op_forAllObjects(
            TYPE_HOS,
            [](tagHEADER* record, void* data) {
                auto* s = static_cast<Search*>(data);
                auto* hos = reinterpret_cast<tagHOS*>(record);
                if (ioField(hos->szName) == s->name)
                    s->found = hos;
                return int32_t{1};
            },
            &search);
        return search.found;
    }
    static int32_t stringCount()
    {
        int32_t n = 0;
        op_forAllObjects(
            TYPE_HOS,
            [](tagHEADER*, void* data) {
                ++*static_cast<int32_t*>(data);
                return int32_t{1};
            },
            &n);
        return n;
    }
    static std::vector<tagDEVINT*> devIntsOf(const tagCONTROLLER* controller)
    {
        OclTemplate<tagDEVINT> devInts(8);
        controller_devIntSet(controller, devInts.getOclRef());
        return devInts.toVector();
    }
    // Where a string interface is cabled: its controller's name and the
    // device interface's place among that controller's; "-" when uncabled.
    static std::string cablingOf(const tagHOS* hos, int32_t position)
    {
        const std::vector<tagHOSINT*> interfaces = ioChildren<tagHOSINT>(hos->vlaHosInts);
        const tagDEVINT* devInt = interfaces.at(static_cast<size_t>(position))->lpDevInt;
        if (devInt == nullptr)
            return "-";
        const tagCONTROLLER* controller = devInt->lpDevIntDA->lpDASegment->lpController;
        const std::vector<tagDEVINT*> all = devIntsOf(controller);
        const auto at = std::find(all.begin(), all.end(), devInt) - all.begin();
        return ioField(controller->szName) + "/" + std::to_string(at);
    }
    // The number of the host control unit the string's first device is
    // attached to; 0 for none.
    static uint32_t unitOf(const tagHOS* hos)
    {
        const tagHDEV* first = hos_firstHDev(hos);
        if (first == nullptr)
            return 0;
        OclTemplate<tagHCU> units(2);
        hiHDev_HCuSet(first, units.getOclRef());
        return units.size() > 0 ? units.at(0)->ulCuNumber : 0;
    }
    // The device numbers of the string's host devices, ascending.
    static std::vector<uint32_t> deviceNumbers(const tagHOS* hos)
    {
        OclTemplate<tagHDEV> devices(16);
        hos_HDevSet(hos, devices.getOclRef());
        std::vector<uint32_t> numbers;
        for (const tagHDEV* d : devices.toVector())
            numbers.push_back(d->ulDevId >> 16);
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }

private:
    TypeFiles types_{kControllerTypes, kStringTypes};
};

} // namespace iosubtest
