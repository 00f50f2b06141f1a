// One model family for every route searcher: a processor on a machine whose
// CHPIDs have paths, a target controller whose first segment holds the host
// CU, directors bound to host switches, and helpers that run a searcher and
// read its routes as element lists.
#pragma once

#include <utility>
#include <vector>

#include "di/bind.h"
#include "di/pcuquery.h"
#include "di/routesearch.h"
#include "di/view.h"
#include "hi/portconfig.h"
#include "phys_model.h"

namespace kwbtest {

using Elements = std::vector<const void*>;

class RouteModel : public PhysModelTest {
protected:
    void SetUp() override
    {
        PhysModelTest::SetUp();
        proc = host.proc("P1");
        machine(MACHINE_STYLE_CORVELL, {proc});
        target = controller(subsystem(), 2);
        cu = boundCu(segment(target, 0));
    }

    tagHCU* boundCu(tagSEGMENT* s, const char* unit = "3990")
    {
        tagHCU* hostCu = host.cu(nextCu++, unit);
        HCu_bindToCtrlUnit(hostCu, ctrlunit_createInSegment(s));
        return hostCu;
    }
    // A CHPID of the type with its path; a dynamic switch when not 0.
    tagHCHPID* chpid(uint32_t type, uint32_t dynamicSwitch = 0, uint32_t mode = 1, uint8_t mask = 0)
    {
        tagHCHPID* c = host.chpid(proc, nextChpid++, 0, type, mode, mask, false, dynamicSwitch);
        path(c);
        return c;
    }
    tagHCUCHPID* attach(tagHCHPID* c, tagHCU* hostCu, uint32_t linkAddress = ROUTE_NO_LINK_ADDRESS,
                        bool twoByte = false)
    {
        tagHCUCHPID* a = host.cuChpid(hostCu, c);
        a->eDLAFlg = linkAddress != ROUTE_NO_LINK_ADDRESS ? 'Y' : 'N';
        a->ulDLA = linkAddress;
        a->eDLA2ByteFlg = twoByte ? 'Y' : 'N';
        return a;
    }
    // Two paths joined through a linkage controller, as CTC and coupling
    // channels are cabled without a director.
    tagCONTROLLER* linkage(tagPATH* a, tagPATH* b)
    {
        tagCONTROLLER* c = controller(subsystem(), 2);
        c->wFlags |= CONTROLLER_LINKAGE;
        hang(a, cuInt(segment(c, 0)));
        hang(b, cuInt(segment(c, 1)));
        return c;
    }
    tagCUINT* targetInt(int s = 0) const { return cuInt(segment(target, s)); }
    // CHPID 30 of a new processor "P2" of two channel subsystems, in the
    // current view, spanned into both: its CSS-0 and CSS-1 instances, each
    // on a path of its own.
    std::pair<tagHCHPID*, tagHCHPID*> spannedChpid(uint32_t dynamicSwitch = 0)
    {
        tagHPROC* multi = host.proc("P2", true);
        host.cs(multi, 0);
        host.cs(multi, 1);
        machine(MACHINE_STYLE_CORVELL, {multi});
        setCurrentView(multi);
        tagHCHPID* first = host.chpid(multi, 0x30, 0, 3, 4, 0xC0, false, dynamicSwitch);
        tagHCHPID* second = host.chpid(multi, 0x30, 1, 3, 4, 0xC0, false, dynamicSwitch);
        path(first);
        path(second, true);
        EXPECT_NE(first->lpPath, second->lpPath);
        return {first, second};
    }
    // A director link of the director, cabled to the target CU interface.
    tagDIRLINK* linkToTarget(tagDIR* dir, int32_t port, int s = 0)
    {
        tagDIRLINK* link = dirLink(dir, port);
        hang(link, targetInt(s));
        return link;
    }
    tagDIRPORT* entryOf(tagHCHPID* c, tagDIR* dir, int32_t port)
    {
        tagDIRPORT* entry = dirPort(dir, port);
        hang(c->lpPath, entry);
        return entry;
    }
    // A managed Tambo CHPID of the cluster "PLEX" that floats to the target
    // CU through a director of its own, the CHPID's dynamic switch; the
    // processor manages one CHPID for the CU.
    tagHCHPID* managedFloatingToTarget(uint32_t dirNumber, uint32_t chpidNumber)
    {
        constexpr uint32_t kTamboType = 4;
        tagDIR* dir = director(dirNumber, {0x10, 0x20});
        visualise(dir);
        tagHCHPID* floating = managedChpid(proc, chpidNumber, "PLEX");
        floating->ulType = kTamboType;
        floating->eDynamicSwIdPresent = 'Y';
        floating->ulDynamicSwId = dirNumber;
        path(floating);
        entryOf(floating, dir, 0x10);
        linkToTarget(dir, 0x20);
        host.cuProc(cu, proc, 0)->ulMngdChpidCount = 1;
        return floating;
    }
    static void dedicate(tagDIR* dir, int32_t a, int32_t b)
    {
        tagPORTCONFIGSET* config = dir->lpVisPortConfigSet;
        portConfigSet_setPortDedicated(config, a, true, b);
        portConfigSet_setPortDedicated(config, b, true, a);
    }

    template <class T> static tagHEADER* hdr(T* record) { return reinterpret_cast<tagHEADER*>(record); }
    static Elements elementsOf(IRoute* route)
    {
        Elements e;
        for (int32_t i = 0; i < route->size(); ++i)
            e.push_back(route->at(i));
        return e;
    }
    static std::vector<Elements> routesOf(IRouteList* list)
    {
        std::vector<Elements> routes;
        for (int32_t i = 0; i < list->size(); ++i)
            routes.push_back(elementsOf(list->at(i)));
        return routes;
    }
    // The routes of one run, checked against the existence test, which must
    // leave a caller's list alone.
    std::vector<Elements> run(BaseRouteSearcher& searcher)
    {
        RouteList list;
        searcher.getRoutes(&list, nullptr);
        std::vector<Elements> routes = routesOf(&list);
        EXPECT_EQ(list.searchStart(), 0u);
        EXPECT_EQ(searcher.hasARoute(), !routes.empty());
        EXPECT_EQ(routesOf(&list), routes) << "the existence test changed the list";
        return routes;
    }

    tagHPROC* proc = nullptr;
    tagCONTROLLER* target = nullptr;
    tagHCU* cu = nullptr;
    uint32_t nextCu = 0x100;
    uint32_t nextChpid = 0x10;
};

} // namespace kwbtest
