// The storage-subsystem model over small physical models: the library
// started, fresh pools in a null unit of work (the orphan lists that the
// strings join go with the pools), internal failures thrown, and builders of
// controllers and of strings whose devices are bound to host devices of a
// control unit.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "di/bind.h"
#include "di/hos.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/stringtp.h"
#include "hi/hilink.h"
#include "objs/vla.h"
#include "support/assert_hook.h"
#include "support/host_model.h"
#include "uow_fixture.h"

namespace iosubtest {

class IOSubTest : public maintest::UowTest {
protected:
    void SetUp() override
    {
        UowTest::SetUp();
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    }

    // A string type of the interface labels.
    static tagSTRINGTYPE* stringType(std::initializer_list<const char*> interfaces)
    {
        tagSTRINGTYPE* type = stringtp_saveNew();
        std::strcpy(type->szUnitType, "3390");
        for (const char* label : interfaces)
            std::strcpy(type->aInts[type->lIntCount++].szLabel, label);
        return type;
    }

    // A device of a unit, on the host: its number, type and model, the
    // control unit it belongs to (none: null), and its description.
    struct Dev {
        uint32_t number;
        const char* type = "3390";
        const char* model = "3";
        const char* description = "";
    };
    // A string of one unit per list of devices, each device bound to a host
    // device of the control unit.
    tagHOS* string(const char* name, tagHCU* cu, std::initializer_list<std::vector<Dev>> units)
    {
        tagHOS* hos = hos_saveNew(type_ != nullptr ? type_ : (type_ = stringType({"A"})));
        std::strcpy(hos->szName, name);
        char label[8] = "U0";
        for (const std::vector<Dev>& devices : units) {
            tagUNIT* unit = unit_addToHos(hos, label);
            ++label[1];
            for (const Dev& d : devices) {
                tagHDEV* hdev = host.dev(d.number << 16, d.type);
                std::strcpy(hdev->szDevModel, d.model);
                std::strcpy(hdev->szLocation, d.description);
                if (cu != nullptr)
                    HObjs_link(cu, hdev);
                HDev_bindToDevice(hdev, device_createInUnit(unit));
            }
        }
        return hos;
    }
    // Devices of consecutive numbers.
    static std::vector<Dev> run(uint32_t first, uint32_t count)
    {
        std::vector<Dev> devices;
        for (uint32_t i = 0; i < count; ++i)
            devices.push_back({first + i});
        return devices;
    }

    // A controller of segments of device adapters, each adapter given by
    // its number of device interfaces.
    static tagCONTROLLER* controller(const char* name, std::initializer_list<std::vector<int32_t>> segments)
    {
        tagCONTROLLER* c = controller_saveNew();
        std::strcpy(c->szName, name);
        char label[8] = "0";
        for (const std::vector<int32_t>& adapters : segments) {
            tagSEGMENT* segment = segment_saveNew();
            std::strcpy(segment->szName, label);
            ++label[0];
            segment_joinToController(segment, c);
            char da[8] = "DA0";
            for (int32_t interfaces : adapters) {
                tagDA* adapter = DA_addToSegment(segment, da);
                ++da[2];
                for (int32_t i = 0; i < interfaces; ++i)
                    devInt_addToDA(adapter, "D");
            }
        }
        return c;
    }
    static tagSEGMENT* segmentOf(const tagCONTROLLER* c, int32_t index)
    {
        return reinterpret_cast<tagSEGMENT*>(vla_get(c->vlaSegments, index));
    }
    // Device interface k of adapter a of the segment.
    static tagDEVINT* devIntOf(const tagSEGMENT* segment, int32_t a, int32_t k)
    {
        const auto* da = reinterpret_cast<const tagDA*>(vla_get(segment->vlaDAs, a));
        return reinterpret_cast<tagDEVINT*>(vla_get(da->vlaDevInts, k));
    }
    // Cables one new interface of the string to each device interface.
    static void cable(tagHOS* hos, std::initializer_list<tagDEVINT*> devInts)
    {
        for (tagDEVINT* devInt : devInts)
            hosInt_joinToDevInt(hosInt_addToHos(hos, "H"), devInt, nullptr);
    }
    // A host control unit bound to the segment.
    tagHCU* controlUnit(tagSEGMENT* segment, uint32_t number)
    {
        tagHCU* cu = host.cu(number);
        HCu_bindToCtrlUnit(cu, ctrlunit_createInSegment(segment));
        return cu;
    }

    kwbtest::ThrowingFatalEnd throwing;
    kwbtest::HostModel host;

private:
    tagSTRINGTYPE* type_ = nullptr;
};

} // namespace iosubtest
