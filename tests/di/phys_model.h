// Builds the physical side of a host model for tests: machines in either
// style bound to processors, paths bound to CHPIDs, controllers whose
// segments hold control units bound to host CUs, strings whose devices are
// bound to host devices; directors bound to host switches with their
// sockets, links and chained ports, visualised switch configurations and
// crossbar cascades. Every binding goes through the binders the program
// uses.
#pragma once

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "di/bind.h"
#include "di/cmint.h"
#include "di/connector.h"
#include "di/dirsoc.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/stringtp.h"
#include "di/switch.h"
#include "di/view.h"
#include "hi/chpidtype.h"
#include "hi/hifind.h"
#include "hi/hitable.h"
#include "hi/portconfig.h"
#include "phys_fixture.h"
#include "support/cable_hang.h"
#include "support/host_model.h"

namespace kwbtest {

class PhysModelTest : public PhysTest {
protected:
    void SetUp() override
    {
        PhysTest::SetUp();
        hitable_destroy();
        hifind_resetLookupTables();
        chpidTypeSet_createBuiltIn();
    }
    void TearDown() override
    {
        hitable_destroy();
        hifind_resetLookupTables();
        PhysTest::TearDown();
    }

    // A machine of the style with each processor bound to it.
    static tagMACHINE* machine(uint16_t style, std::initializer_list<tagHPROC*> procs = {})
    {
        tagMACHINE* m = machine_saveNew(style, "M");
        for (tagHPROC* p : procs)
            HProc_bindToMachine(p, m);
        return m;
    }
    // The CHPID on the path of its view's number (made when missing).
    static tagPATH* path(tagHCHPID* chpid, bool unnumbered = false)
    {
        HChpid_bindToMachine(chpid, HChpid_machine(chpid), unnumbered);
        return chpid->lpPath;
    }
    static tagSUBSYSTEM* subsystem(const char* unitType = "3990", int32_t comGroup = 0)
    {
        return subsystem_saveNew(subsystemType(unitType, comGroup));
    }
    // A controller of `segments` segments, each with one adapter of one CU
    // interface and one device adapter of one device interface.
    static tagCONTROLLER* controller(tagSUBSYSTEM* sub, int segments = 1)
    {
        tagCONTROLLER* c = controller_createInSubsystem(sub, "C", "S");
        for (int s = 0; s < segments; ++s) {
            tagSEGMENT* segment = segment_createInController(c, "SEG");
            cuInt_addToCA(CA_addToSegment(segment, "CA"), "A", 0, 2);
            devInt_addToDA(DA_addToSegment(segment, "DA"), "D");
        }
        return c;
    }
    static tagSEGMENT* segment(const tagCONTROLLER* c, int index)
    {
        return reinterpret_cast<tagSEGMENT*>(vla_get(c->vlaSegments, index));
    }
    template <class T> static T* first(const tagVLA* array) { return reinterpret_cast<T*>(vla_get(array, 0)); }
    static tagCUINT* cuInt(const tagSEGMENT* s) { return first<tagCUINT>(first<tagCA>(s->vlaCAs)->vlaCuInts); }
    static tagDEVINT* devInt(const tagSEGMENT* s) { return first<tagDEVINT>(first<tagDA>(s->vlaDAs)->vlaDevInts); }
    // A string of one unit whose devices are bound to the host devices; its
    // one string interface paired with devInt when that is given.
    static tagHOS* string(std::initializer_list<tagHDEV*> devices, tagDEVINT* pairedWith = nullptr)
    {
        tagHOS* hos = hos_saveNew(stringtp_saveNew());
        tagHOSINT* hosInt = hosInt_addToHos(hos, "H");
        if (pairedWith != nullptr)
            hosInt_joinToDevInt(hosInt, pairedWith, nullptr);
        tagUNIT* unit = unit_addToHos(hos, "U");
        for (tagHDEV* d : devices)
            HDev_bindToDevice(d, device_createInUnit(unit));
        return hos;
    }

    // A director bound to a host switch of the number and type ("6512" is
    // a fibre-channel one), with a socket for each port number; the CUP flag
    // on cupPort when that is given.
    tagDIR* director(uint32_t number, std::initializer_list<int32_t> ports, const char* type = "9032",
                     int32_t cupPort = -1)
    {
        tagHSWITCH* sw = host.hswitch(number);
        std::strcpy(sw->ulSwitchUnit, type);
        tagDIR* dir = dir_saveNew();
        HSwitch_joinToDir(sw, dir);
        for (int32_t p : ports) {
            tagDIRSOC* socket = HPort_bindToDir(host.port(sw, static_cast<uint32_t>(p)), dir);
            if (p == cupPort)
                socket->wFlags |= DIRSOC_CUP;
        }
        return dir;
    }
    static tagDIRSOC* socketOf(const tagDIR* dir, int32_t port)
    {
        tagDIRSOC* socket = dir_findDirSoc(dir, port);
        EXPECT_NE(socket, nullptr) << "no socket " << port;
        return socket;
    }
    static tagDIRPORT* dirPort(const tagDIR* dir, int32_t port)
    {
        tagDIRSOC* socket = socketOf(dir, port);
        dirSoc_setGender(socket, TYPE_DIRPORT);
        return reinterpret_cast<tagDIRPORT*>(socket->lpDirPL);
    }
    static tagDIRLINK* dirLink(const tagDIR* dir, int32_t port)
    {
        tagDIRSOC* socket = socketOf(dir, port);
        dirSoc_setGender(socket, TYPE_DIRLINK);
        return reinterpret_cast<tagDIRLINK*>(socket->lpDirPL);
    }
    static void hang(void* source, void* head) { hangCableEnd(source, head); }
    // Two director ports chained as the connect engine chains them.
    static tagDIRPORT* chain(tagDIRPORT* upper, tagDIRPORT* lower, int patchports = 1)
    {
        return chainDirPorts(upper, lower, patchports);
    }
    // A configuration of the director's host switch, visualised: default
    // state 'A' or 'P', no pair or port marked yet.
    tagPORTCONFIGSET* visualise(tagDIR* dir, const char* id = "BASE", uint32_t defaultState = 'A',
                                uint32_t location = 'I')
    {
        tagHSWITCHCONFIG* config = host.switchConfig(dir->lpHSwitch, id, location);
        std::fill(std::begin(config->portConfigSet.alPartners), std::end(config->portConfigSet.alPartners), -1);
        portConfigSet_setDefConnectionState(&config->portConfigSet, defaultState);
        dir->lpVisConfig = config;
        dir->lpVisPortConfigSet = &config->portConfigSet;
        return &config->portConfigSet;
    }
    // Crossbar switches cascaded below each other, `depth` of them with
    // `width` ports and links: link i of each hangs port i of the next.
    static std::vector<tagSWITCH*> cascade(int depth, int32_t width)
    {
        std::vector<tagSWITCH*> switches;
        for (int d = 0; d < depth; ++d) {
            switches.push_back(switch_saveNew(width, width));
            if (d > 0)
                for (int32_t i = 0; i < width; ++i)
                    hang(switches[d - 1]->lpLinks[i], switches[d]->lpPorts[i]);
        }
        return switches;
    }
    // A managed CHPID of the I/O cluster, and a cluster partition of that
    // name in the processor's view.
    tagHCHPID* managedChpid(tagHPROC* proc, uint32_t number, const char* cluster)
    {
        tagHCHPID* chpid = host.chpid(proc, number, 0, 17, 3, 0, true);
        std::strcpy(chpid->szIOCluster, cluster);
        return chpid;
    }
    static tagLPAR* clusterLpar(tagHPROC* proc, const char* cluster)
    {
        auto* lpar = record<tagLPAR>(TYPE_LPAR);
        std::strcpy(lpar->szClusterName, cluster);
        lpar_joinToView(lpar, HProc_view(proc));
        return lpar;
    }

    HostModel host;
};

} // namespace kwbtest
