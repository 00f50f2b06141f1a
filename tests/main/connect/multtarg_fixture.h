// The multiple connect's dialog on the connection dialogs' small model:
// four host ports of director 1A as sources (06 and 07 free, 05 cabled to
// P2's CHPID 50, 3F chained to 2B) and three CU interfaces of controller C1,
// with the readers of its candidate and source lists.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "di/conntype.h"
#include "di/distart.h"
#include "di/ifcontainer.h"
#include "di/objbar.h"
#include "di/relsets.h"
#include "hi/hilink.h"
#include "hostdlg_fixture.h"
#include "main/connect/connectcmds.h"
#include "main/connect/selectintf.h"
#include "main/connect/selmult.h"
#include "main/explb.h"
#include "main/uow.h"
#include "objs/calllog.h"
#include "objs/msgcat.h"
#include "objs/oclcpp.h"
#include "support/cable_hang.h"
#include "support/connection_fixture.h"
#include "support/upko_builder.h"

namespace maintest {

inline std::string multtargBarText(const void* object, uint16_t flags)
{
    char text[RINGSTRING_SIZE] = {};
    objectBarText(object, text, sizeof text, flags);
    return text;
}

class MultipleTargetTest : public HostDialogTest {
protected:
    // Online, against the host stand-in that holds the model's host half,
    // unless asked standalone.
    explicit MultipleTargetTest(DialogConfig config = DialogConfig::online)
        : HostDialogTest(config), online(config == DialogConfig::online)
    {
    }
    void SetUp() override
    {
        HostDialogTest::SetUp();
        // The host's messages are shown in the library's own dialogs.
        di_Init(plat_moduleHandle(nullptr), window());
        uow_startNull(__FILE_NAME__, __LINE__);
        model.build();
        for (size_t i = 1; i < model.spanned.size(); ++i) {
            kwbtest::ConnectionFixture::bindToNewPath(model.spanned[i]);
            model.spanned[i]->lpPath->lCssId = static_cast<int32_t>(model.spanned[i]->ulCssId);
        }
        for (int32_t port : {0x05, 0x06, 0x07, 0x08, 0x10, 0x3F}) {
            kwbtest::ConnectionFixture::dirPort(model.dir1A, port);
            kwbtest::ConnectionFixture::hostPort(model.dir1A, port)->eInstalled = 'Y';
        }
        for (int32_t port : {0x04, 0x05}) {
            kwbtest::ConnectionFixture::dirPort(model.dir2B, port);
            kwbtest::ConnectionFixture::hostPort(model.dir2B, port)->eInstalled = 'Y';
        }
        // 05 is cabled to P2's CHPID 50 and defined so on the host.
        EXPECT_EQ(HObjs_link(kwbtest::ConnectionFixture::hostPort(model.dir1A, 0x05), model.p2Chpid), 0);
        kwbtest::hangCableEnd(model.p2Chpid->lpPath, kwbtest::ConnectionFixture::dirPort(model.dir1A, 0x05));
        OclTemplate<tagCUINT> cuInts(4);
        controller_cuIntSet(model.c1, cuInts.getOclRef());
        for (int32_t i = 0; i < 3; ++i)
            cuSources.push_back(&cuInts.at(i)->cm.hdr);
        fourthCuInt = cuInts.at(3);
        for (int32_t port : {0x06, 0x07, 0x05, 0x3F})
            portSources.push_back(&kwbtest::ConnectionFixture::hostPort(model.dir1A, port)->hdr);
        uow_end("");
        dropUnits();
        // The diagram placed once: a build during a test then moves no box
        // the store compare would see.
        uow_start(__FILE_NAME__, __LINE__);
        uow_markForBuild();
        uow_end("layout");
        dropUnits();
        if (online)
            hostHolds();
        calllog_clear();
    }
    // The host holds the small model's logical half: the two switches with
    // their ports, the processors' CHPIDs (P2's 50 on port 1A.05) and C1's
    // control units.
    void hostHolds()
    {
        kwbtest::UpkoBuilder upko(host().server().store(), kUpko);
        for (auto [sw, low, high] : {std::tuple{0x1Au, 0x04u, 0x3Fu}, std::tuple{0x2Bu, 0x04u, 0x0Fu}}) {
            upko.switchUnit(sw);
            for (uint32_t port = low; port <= high; ++port)
                upko.port(sw, port);
        }
        upko.processor("P1").processor("P2").css("P2", 0).chpid("P2", 0, 0x50).chpidOnPort("P2", 0, 0x50, 0x1A, 0x05);
        for (uint32_t css : kwbtest::ConnectionFixture::kCssIds)
            upko.css("P1", css).chpid("P1", css, kwbtest::ConnectionFixture::kSpannedChpid);
        for (const tagHCU* cu : model.cus)
            upko.controlUnit(cu->ulCuNumber);
    }
    void TearDown() override
    {
        dropUnits();
        di_Init(plat_moduleHandle(nullptr), nullptr);
        HostDialogTest::TearDown();
    }
    // The dialog's result and cancelled byte.
    std::pair<int32_t, uint8_t> run(const std::vector<tagHEADER*>& objects, int32_t kind)
    {
        return runDialog(dialog, objects, kind);
    }
    std::pair<int32_t, uint8_t> runDialog(SelectMultRegularTargetDialog& d, const std::vector<tagHEADER*>& objects,
                                          int32_t kind)
    {
        OclTemplate<tagHEADER> list(8);
        for (tagHEADER* object : objects)
            list.add(object);
        uint8_t cancelled = 9;
        const int32_t result = d.run(window(), list.getOcl(), static_cast<int32_t>(objects.size()), &cancelled, kind);
        return {result, cancelled};
    }
    std::pair<int32_t, uint8_t> runCuInterfaces() { return run(cuSources, CONNECT_MULTIPLE_CU_INTERFACES); }
    std::pair<int32_t, uint8_t> runPorts() { return run(portSources, CONNECT_MULTIPLE_SWITCH_PORTS); }

    // The row of the interface, its container opened first.
    static int rowOf(kwbtest::Dialog& d, const ConnectionInterface& ci)
    {
        InterfaceContainer* container =
            ConnectableObjTypeTable::getContainerFactory(ci.getObjectType()).findContainer(ci);
        EXPECT_NE(container, nullptr) << ci.getShortName();
        if (container == nullptr)
            return -1;
        const std::vector<kwbtest::DrawnRow> rows = d.drawnRows(SELECTINTF_IDC_LIST);
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].text == "+\t" + container->getName())
                d.doubleClick(SELECTINTF_IDC_LIST, static_cast<int>(i));
        }
        for (int32_t row = 0; row < static_cast<int32_t>(d.items(SELECTINTF_IDC_LIST).size()); ++row) {
            const auto* item = reinterpret_cast<const ExplbItem*>(d.itemData(SELECTINTF_IDC_LIST, row));
            if (item->level == 1 && *reinterpret_cast<ConnectionInterface*>(item->object) == ci)
                return row;
        }
        ADD_FAILURE() << "no row of " << ci.getShortName();
        return -1;
    }
    static kwbtest::DrawnRow drawn(kwbtest::Dialog& d, int row)
    {
        return d.drawnRows(SELECTINTF_IDC_LIST).at(static_cast<size_t>(row));
    }
    // Source s paired with the target through "<< Connect".
    static void pair(kwbtest::Dialog& d, int s, const ConnectionInterface& target)
    {
        d.select(SELMULT_IDC_SOURCES, s);
        d.select(SELECTINTF_IDC_LIST, rowOf(d, target));
        d.click(SELMULT_IDC_ASSIGN);
    }
    // The same asked by a double click, which a refusal does not disable.
    static void tryPair(kwbtest::Dialog& d, int s, const ConnectionInterface& target)
    {
        d.select(SELMULT_IDC_SOURCES, s);
        const int row = rowOf(d, target);
        d.select(SELECTINTF_IDC_LIST, row);
        EXPECT_FALSE(d.enabled(SELMULT_IDC_ASSIGN)) << target.getShortName();
        d.doubleClick(SELECTINTF_IDC_LIST, row);
    }
    static std::string sourceRow(kwbtest::Dialog& d, int s)
    {
        return d.items(SELMULT_IDC_SOURCES).at(static_cast<size_t>(s));
    }

    ConnectionInterface socket(const tagDIR* dir, int32_t port) const
    {
        return ConnectionInterface(kwbtest::ConnectionFixture::socket(dir, port));
    }
    ConnectionInterface spannedPath(size_t instance) const
    {
        return ConnectionInterface(model.spanned.at(instance)->lpPath);
    }
    ConnectionInterface p2Path() const { return ConnectionInterface(model.p2Chpid->lpPath); }
    ConnectionInterface cuInterface(int i) const
    {
        return ConnectionInterface(reinterpret_cast<tagCUINT*>(cuSources.at(static_cast<size_t>(i))));
    }
    // The text a source row starts with.
    std::string cuText(int i) const { return multtargBarText(cuSources.at(static_cast<size_t>(i)), 3); }
    std::string portText(int32_t port) const
    {
        return multtargBarText(kwbtest::ConnectionFixture::socket(model.dir1A, port)->lpDirPL, 3);
    }

    const bool online;
    kwbtest::ConnectionFixture model;
    std::vector<tagHEADER*> cuSources;
    std::vector<tagHEADER*> portSources;
    tagCUINT* fourthCuInt = nullptr;
    SelectMultRegularTargetDialog dialog;
};

} // namespace maintest
