// One small host model for the dump and check tests: a processor with a
// partition, a CHPID on a switch port, a control unit attached to both, a
// device with its attachment, an OS configuration with an EDT, an esoteric
// and a device-OS link; the dump files read back with CR LF as LF and every
// address masked.
#pragma once

#include <regex>
#include <string>

#include <plat/root.h>

#include "../hi_fixture.h"
#include "hi/hidump.h"
#include "hi/hilink.h"
#include "support/host_model.h"
#include "support/scripted_user.h"

namespace hitest {

class HiDumpTest : public HiTest {
protected:
    void buildModel()
    {
        proc_ = model_.proc("P1");
        part_ = model_.part(proc_, "LP1", 0, 1);
        chpid_ = model_.chpid(proc_, 0x10, 0, 2);
        model_.chpidPart(chpid_, part_);
        sw_ = model_.hswitch(0x61);
        port_ = model_.port(sw_, 0x05);
        cu_ = model_.cu(0x1000);
        model_.cuChpid(cu_, chpid_);
        model_.cuProc(cu_, proc_, 0);
        dev_ = model_.dev(0x2000);
        model_.devProc(dev_, proc_, 0);
        opsys_ = model_.opsys("OS1");
        edt_ = model_.edt(opsys_, "00");
        esoteric_ = model_.esoteric(edt_, "DASD");
        EXPECT_EQ(HObjs_link(cu_, dev_), 0);
        EXPECT_EQ(HObjs_link(port_, chpid_), 0);
        EXPECT_EQ(HObjs_link(esoteric_, dev_), 0);
        model_.devOS(dev_, opsys_, kwbtest::HostModel::attrs("3390", "9", {{"OFFLINE", "No"}}));
    }

    // The fixture with every line form of the dump: texts in the fields, a
    // coupling pair with a coupling device, control-unit flags, serial CTC
    // attachments with and without ranges, exposures, a device-OS link
    // without a template and a multi-CSS processor.
    void buildRichModel()
    {
        buildModel();
        lstrcpyn(proc_->szProcUnit, "2964", sizeof proc_->szProcUnit);
        lstrcpyn(proc_->szSystem, "SYSA", sizeof proc_->szSystem);
        lstrcpyn(part_->szDescription, "Production", sizeof part_->szDescription);
        lstrcpyn(port_->szName, "TO CEC", sizeof port_->szName);
        port_->eInstalled = 1;
        cu_->eDASDFlag = 'Y';
        cu_->eCFFlag = 'Y';
        tagHCHPID* sender = model_.chpid(proc_, 0x20, 0, kwbtest::CHPID_CFS);
        tagHCHPID* receiver = model_.chpid(proc_, 0x21, 0, kwbtest::CHPID_CFR);
        sender->lpHChpidCF = receiver;
        sender->vlaCFHDevs = vla_saveNew(2);
        append(sender->vlaCFHDevs, model_.dev(0xFFF0, "CFP", true));
        tagHCU* ctc = model_.cu(0x3000, "SCTC");
        tagHCUPROC* ranged = model_.cuProc(ctc, proc_, 0);
        ranged->ulMngdChpidCount = 2;
        ranged->ulCuAddr = 3;
        ranged->ulUnitAddrNum = 2;
        ranged->ulUnitAddr[0] = 0x10;
        ranged->ulUnitAddrRange[0] = 4;
        ranged->ulUnitAddr[1] = 0x20;
        ranged->ulUnitAddrRange[1] = 8;
        tagHPROC* multi = model_.proc("P2", true);
        model_.cs(multi, 1);
        tagHCUPROC* empty = model_.cuProc(ctc, multi, 1);
        empty->ulCuAddr = 255;
        tagHDEV* ctcDev = model_.dev(0x3001, "SCTC");
        EXPECT_EQ(HObjs_link(ctc, ctcDev), 0);
        tagHDEVPROC* lite = model_.devProc(ctcDev, proc_, 0);
        lite->ulLiteData = 1;
        lite->ulUnitAddr = 0x10;
        dev_->eMultExpFlag = 'Y';
        dev_->vlaExposures = vla_saveNewLONG(2);
        vla_append(dev_->vlaExposures, 0x2001);
        vla_append(dev_->vlaExposures, 0x2002);
        auto* bare = make<tagHDEVOS>(TYPE_HDEVOS);
        EXPECT_EQ(HObjs_link(bare, ctcDev), 0);
        EXPECT_EQ(HObjs_link(opsys_, bare), 0);
    }

    // The file as the dump wrote it: lines ended by LF, addresses masked.
    static std::string dumpFile(const char* name)
    {
        std::string text = kwbtest::PlatformRoot::readFile(plat_getDriveRoot('C') + "/TEMP/" + name);
        text = std::regex_replace(text, std::regex("\r\n"), "\n");
        return std::regex_replace(text, std::regex("@[0-9A-F]{8}"), "@ADDR");
    }

    kwbtest::HostModel model_;
    tagHPROC* proc_ = nullptr;
    tagHPART* part_ = nullptr;
    tagHCHPID* chpid_ = nullptr;
    tagHSWITCH* sw_ = nullptr;
    tagHPORT* port_ = nullptr;
    tagHCU* cu_ = nullptr;
    tagHDEV* dev_ = nullptr;
    tagHOPSYS* opsys_ = nullptr;
    tagHEDT* edt_ = nullptr;
    tagHESOTERIC* esoteric_ = nullptr;
};

} // namespace hitest
