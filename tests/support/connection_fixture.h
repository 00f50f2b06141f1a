// The connection dialogs' small model, built through the model's own calls
// into the store of the test: director 1A (ports 04-3F, switch address 21)
// whose port 3F is chained through a patchport to port 04 of director 2B;
// processors P1 (channel subsystems 0, 1 and 3) and P2; CHPID 40 of P1
// spanned into channel subsystems 0, 1 and 3 (mask D0), one instance each,
// and CHPID 50 of P2; controller C1 of two segments with control units
// 1000-1003, two to a segment, each linked to P1.0.40 through link address
// 10 and to P2.50 through 11 and defined for both processors with the CUADD
// of its place (0-3), no default CUADD. The coupling pair, when asked: CF
// sender F0 of P1's channel subsystem 0 and CF receiver F1 of P2, each on a
// path of its own, not connected. The serial CTC pair, when asked: CTC
// CHPID 30 of P1's channel subsystem 0 (dedicated) and CNC CHPID 31 of P2,
// shared by P2's partitions LP1, LP2, ... (image numbers 1, 2, ...), each on
// a path of its own, either cabled point to point or switched through
// director 1A (both CHPIDs with dynamic switch 1A, entering at ports 05 and
// 06, their paths cabled to those ports), or point to point without cable. The switched CHPIDs, when
// asked: CNC CHPIDs 20-22 of P1's channel subsystem 0 on ports 08-0A of director 1A, 21 serving 1000 and
// 1001, 22 serving 1002. Later tests of the series add their objects to it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "di/bind.h"
#include "di/dirsoc.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/path.h"
#include "di/subsystp.h"
#include "di/view.h"
#include "hi/hilink.h"
#include "hi/hobj.h"
#include "objs/vla.h"
#include "support/cable_hang.h"
#include "support/host_model.h"

namespace kwbtest {

class ConnectionFixture {
public:
    static constexpr uint32_t kSpannedChpid = 0x40;
    static constexpr uint8_t kSpannedMask = 0xD0;
    static constexpr uint32_t kCssIds[3] = {0, 1, 3};

    // Into the current store, which must be fresh.
    void build()
    {
        dir1A = director(0x1A, 0x04, 0x3F);
        dir1A->lpHSwitch->eSwitchAddrPresent = 'Y';
        dir1A->lpHSwitch->ulSwitchAddr = 0x21;
        dir2B = director(0x2B, 0x04, 0x0F);
        chainDirPorts(dirPort(dir1A, 0x3F), dirPort(dir2B, 0x04));
        p1 = processor("P1", {0, 1, 3});
        for (uint32_t css : kCssIds) {
            spanned.push_back(host.chpid(p1, kSpannedChpid, css, 17, 4, kSpannedMask));
            spanned.back()->ulSpannedCount = 3;
        }
        p2 = processor("P2", {0});
        p2Chpid = host.chpid(p2, 0x50, 0, 17, 1);
        // The paths of the CSS-0 instance and of P2's CHPID.
        for (tagHCHPID* chpid : {spanned.front(), p2Chpid})
            bindToNewPath(chpid);
        c1 = controller_createInSubsystem(subsystem(), "C1", "SN1");
        for (uint32_t i = 0; i < 4; ++i)
            cus.push_back(controlUnit(0x1000 + i, segment_createInController(c1, i % 2 == 0 ? "0" : "1"), i));
    }

    // After build().
    void couplingPair()
    {
        cfSender = host.chpid(p1, 0xF0, 0, CHPID_CFS, 1);
        cfReceiver = host.chpid(p2, 0xF1, 0, CHPID_CFR, 1);
        for (tagHCHPID* chpid : {cfSender, cfReceiver})
            bindToNewPath(chpid);
    }
    // After build(); a point-to-point pair without `cabled` has no cable.
    void ctcPair(bool switched, uint32_t partitions = 2, bool cabled = true)
    {
        const uint32_t dynamicSwitch = switched ? 0x1A : 0;
        ctc = host.chpid(p1, 0x30, 0, 4, 1, 0, false, dynamicSwitch);
        cnc = host.chpid(p2, 0x31, 0, 3, 3, 0, false, dynamicSwitch);
        for (uint32_t i = 1; i <= partitions; ++i) {
            const std::string name = "LP" + std::to_string(i);
            p2Parts.push_back(host.part(p2, name.c_str(), 0, i));
            host.chpidPart(cnc, p2Parts.back());
        }
        for (tagHCHPID* chpid : {ctc, cnc})
            bindToNewPath(chpid);
        if (!switched) {
            if (cabled) {
                EXPECT_TRUE(path_connectSCTCPath(ctc->lpPath, cnc->lpPath));
            }
            return;
        }
        for (auto [chpid, port] : {std::pair{ctc, 0x05}, std::pair{cnc, 0x06}}) {
            EXPECT_EQ(HObjs_link(hostPort(dir1A, port), chpid), 0);
            hangCableEnd(chpid->lpPath, dirPort(dir1A, port));
        }
    }
    // After build(): the spanned CHPID's instances in channel subsystems 1
    // and 3 on paths of their own, each in its instance's subsystem.
    void pathPerSpannedInstance()
    {
        for (size_t i = 1; i < spanned.size(); ++i) {
            bindToNewPath(spanned[i]);
            spanned[i]->lpPath->lCssId = static_cast<int32_t>(spanned[i]->ulCssId);
        }
    }
    // After build(): P1's CNC CHPIDs 20, 21 and 22 of channel subsystem 0,
    // shared, each on a path of its own cabled to port 08, 09 and 0A of
    // director 1A and connected there on the host; 21 serves control units
    // 1000 and 1001, 22 serves 1002, each through link address 10.
    void switchedChpids()
    {
        for (uint32_t i = 0; i < 3; ++i) {
            tagHCHPID* chpid = host.chpid(p1, 0x20 + i, 0, 3, 3);
            bindToNewPath(chpid);
            EXPECT_EQ(HObjs_link(hostPort(dir1A, static_cast<int32_t>(0x08 + i)), chpid), 0);
            hangCableEnd(chpid->lpPath, dirPort(dir1A, static_cast<int32_t>(0x08 + i)));
            switched.push_back(chpid);
        }
        for (auto [cu, chpid] :
             {std::pair{cus[0], switched[1]}, std::pair{cus[1], switched[1]}, std::pair{cus[2], switched[2]}}) {
            tagHCUCHPID* link = host.cuChpid(cu, chpid);
            link->eDLAFlg = 'Y';
            link->ulDLA = 0x10;
            link->eDLA2ByteFlg = 'N';
        }
    }
    // After build(): n control units more from 2000 on, in C1's first
    // segment, each linked to the CHPID alone.
    void moreControlUnits(uint32_t n, tagHCHPID* chpid)
    {
        auto* segment = reinterpret_cast<tagSEGMENT*>(vla_get(c1->vlaSegments, 0));
        for (uint32_t i = 0; i < n; ++i) {
            cuInt_addToCA(CA_addToSegment(segment, "CA0"), "A", -1, INTTYPE_SERIAL);
            tagHCU* cu = host.cu(0x2000 + i);
            cu->ulDefaultCuAddr = 255;
            HCu_bindToCtrlUnit(cu, ctrlunit_createInSegment(segment));
            host.cuChpid(cu, chpid);
        }
    }
    // The CHPID on a serial path of its number, new on its machine.
    static void bindToNewPath(tagHCHPID* chpid)
    {
        HChpid_bindToPath(
            chpid, path_addToMachine(static_cast<int32_t>(chpid->ulChpid), INTTYPE_SERIAL, HChpid_machine(chpid)));
    }

    static tagDIRSOC* socket(const tagDIR* dir, int32_t port)
    {
        tagDIRSOC* found = dir_findDirSoc(dir, port);
        EXPECT_NE(found, nullptr) << "no socket " << port;
        return found;
    }
    static tagDIRPORT* dirPort(const tagDIR* dir, int32_t port)
    {
        tagDIRSOC* s = socket(dir, port);
        dirSoc_setGender(s, TYPE_DIRPORT);
        return reinterpret_cast<tagDIRPORT*>(s->lpDirPL);
    }
    static tagDIRLINK* dirLink(const tagDIR* dir, int32_t port)
    {
        tagDIRSOC* s = socket(dir, port);
        dirSoc_setGender(s, TYPE_DIRLINK);
        return reinterpret_cast<tagDIRLINK*>(s->lpDirPL);
    }
    static tagHPORT* hostPort(const tagDIR* dir, int32_t port) { return socket(dir, port)->lpHPort; }
    // C1's first CU interface (segment 0's).
    tagCUINT* firstCuInterface() const
    {
        const auto* segment = reinterpret_cast<const tagSEGMENT*>(vla_get(c1->vlaSegments, 0));
        const auto* ca = reinterpret_cast<const tagCA*>(vla_get(segment->vlaCAs, 0));
        return reinterpret_cast<tagCUINT*>(vla_get(ca->vlaCuInts, 0));
    }
    // The control unit's attachment to the processor.
    static tagHCUPROC* attachment(const tagHCU* cu, const tagHPROC* proc)
    {
        for (int32_t i = 0; cu->vlaHCuProcs != nullptr && i < vla_size(cu->vlaHCuProcs); ++i) {
            auto* a = reinterpret_cast<tagHCUPROC*>(vla_get(cu->vlaHCuProcs, i));
            if (a->lpHProc == proc)
                return a;
        }
        ADD_FAILURE() << "no attachment";
        return nullptr;
    }

    HostModel host;
    tagDIR* dir1A = nullptr;
    tagDIR* dir2B = nullptr;
    tagHPROC* p1 = nullptr;
    tagHPROC* p2 = nullptr;
    // P1's CHPID 40 in channel subsystems 0, 1 and 3.
    std::vector<tagHCHPID*> spanned;
    tagHCHPID* p2Chpid = nullptr;
    tagHCHPID* cfSender = nullptr;
    tagHCHPID* cfReceiver = nullptr;
    tagHCHPID* ctc = nullptr;
    tagHCHPID* cnc = nullptr;
    // LP1, LP2, ...
    std::vector<tagHPART*> p2Parts;
    tagCONTROLLER* c1 = nullptr;
    // 1000, 1001, 1002, 1003.
    std::vector<tagHCU*> cus;
    // P1.20, 21 and 22 on director 1A, when asked.
    std::vector<tagHCHPID*> switched;

private:
    // A processor of the channel subsystems on a machine of its own.
    tagHPROC* processor(const char* id, std::initializer_list<uint32_t> cssIds)
    {
        tagHPROC* proc = host.proc(id, cssIds.size() > 1);
        for (uint32_t css : cssIds)
            HCS_bindToNewPCS(host.cs(proc, css));
        HProc_bindToMachine(proc, machine_saveNew(MACHINE_STYLE_CORVELL, id));
        return proc;
    }
    tagDIR* director(uint32_t number, int32_t firstPort, int32_t lastPort)
    {
        tagHSWITCH* sw = host.hswitch(number);
        std::strcpy(sw->ulSwitchUnit, "9032");
        sw->eSwitchAddrPresent = 'N';
        tagDIR* dir = dir_saveNew();
        HSwitch_joinToDir(sw, dir);
        for (int32_t p = firstPort; p <= lastPort; ++p)
            HPort_bindToDir(host.port(sw, static_cast<uint32_t>(p)), dir);
        return dir;
    }
    static tagSUBSYSTEM* subsystem()
    {
        tagSUBSYSTYPE* type = subsystp_saveNew();
        std::strcpy(type->szName, "DASD subsystem");
        std::strcpy(type->szUnitType, "3990");
        return subsystem_saveNew(type);
    }
    tagHCU* controlUnit(uint32_t number, tagSEGMENT* segment, uint32_t cuAddr)
    {
        cuInt_addToCA(CA_addToSegment(segment, "CA0"), "A", -1, INTTYPE_SERIAL);
        tagHCU* cu = host.cu(number);
        cu->ulDefaultCuAddr = 255;
        HCu_bindToCtrlUnit(cu, ctrlunit_createInSegment(segment));
        for (auto [chpid, address] : {std::pair{spanned.front(), 0x10u}, std::pair{p2Chpid, 0x11u}}) {
            tagHCUCHPID* link = host.cuChpid(cu, chpid);
            link->eDLAFlg = 'Y';
            link->ulDLA = address;
            link->eDLA2ByteFlg = 'N';
            host.cuProc(cu, chpid->lpChpidProc, chpid->ulCssId)->ulCuAddr = cuAddr;
        }
        return cu;
    }
};

} // namespace kwbtest
