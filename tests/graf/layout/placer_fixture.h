// Placer tests: controllers, strings, directors and crossbar switches cabled
// below shown channel paths of shown processors, the build's work lists
// made for each test, the connector rows emptied and the call log of the
// lane passes cleared.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "box_fixture.h"
#include "di/relsets.h"
#include "graf/connrows.h"
#include "graf/dirlayout.h"
#include "graf/lanepairs.h"
#include "graf/placement.h"
#include "graf/placer.h"
#include "graf/visibility.h"
#include "objs/calllog.h"
#include "objs/set.h"

namespace kwbtest {

class PlacerTest : public BoxTest {
protected:
    void SetUp() override
    {
        BoxTest::SetUp();
        placer_newWorkCollections();
        calllog_clear();
    }
    void TearDown() override
    {
        VisitedRegistry::reset();
        placer_deleteWorkCollections();
        setViewFlag(VIEWFLAG_UNCONNECTED, 0);
        setViewFlag(VIEWFLAG_PROCESSORS_HIDDEN, 0);
        if (OCL orphans = getOCLHosOrphans()) {
            setOCLHosOrphans(nullptr);
            ocl_del(orphans);
        }
        resetConnectorRows();
        calllog_clear();
        BoxTest::TearDown();
    }

    // A channel path of the processor drawn with its line.
    tagPATH* shownPath(tagHPROC* proc, uint32_t chpid)
    {
        tagPATH* p = pathOf(proc, chpid);
        p->place.wMarks |= VIS_PATH_LINE;
        return p;
    }
    // An included controller of `cuInts` CU interfaces and one device
    // interface in one segment.
    static tagCONTROLLER* ctrl(tagSUBSYSTEM* sub, int32_t cuInts = 1) { return controllerOf(sub, {{{cuInts}, {1}}}); }
    static std::vector<tagCUINT*> cuIntsOf(const tagCONTROLLER* c)
    {
        return placer_collect<tagCUINT>([&](OCL* list) { return controller_cuIntSet(c, list); });
    }
    static tagCUINT* cuIntOf(const tagCONTROLLER* c, size_t k = 0) { return cuIntsOf(c).at(k); }
    static tagDEVINT* devIntOf(const tagCONTROLLER* c)
    {
        return placer_collect<tagDEVINT>([&](OCL* list) { return controller_devIntSet(c, list); }).at(0);
    }
    // A string of one interface cabled to each device interface.
    static tagHOS* stringOn(std::initializer_list<tagDEVINT*> devInts)
    {
        tagHOS* hos = stringOf(stringType(), 0);
        for (tagDEVINT* d : devInts)
            hosInt_joinToDevInt(hosInt_addToHos(hos, "H"), d, nullptr);
        return hos;
    }
    // Two CU interfaces cabled to each other through a patchport; the lower
    // one holds the serial link.
    tagCUINT* cuChain(tagCUINT* upper, tagCUINT* lower)
    {
        tagCONNECTOR* patchport = connector_saveNew(CONNECTOR_PATCHPORT);
        patchport->lpUpper = &upper->cm.hdr;
        patchport->lpLower = &lower->cm.hdr;
        upper->lpSuper = reinterpret_cast<tagHEADER*>(patchport);
        lower->lpSuper = reinterpret_cast<tagHEADER*>(patchport);
        lower->cm.lpTamboLink = record<tagTAMBOLINK>(TYPE_TAMBOLINK);
        return lower;
    }
    // A director of the ports, each socket shown, the box shown and sized.
    tagDIR* shownDirector(uint32_t number, std::initializer_list<int32_t> ports, int32_t cupPort = -1)
    {
        tagDIR* dir = director(number, ports, "9032", cupPort);
        dir->place.wMarks |= VIS_BOX_SHOWN;
        for (int32_t p : ports)
            socketOf(dir, p)->place.wMarks |= VIS_SOCKET_SHOWN;
        return dir;
    }
    // A shown patchport (it has an x) at the lane position, hung below upper
    // and above lower where they are given: 10 is a zone below the channel
    // paths, 25 one above the controllers.
    static tagCONNECTOR* shownPatchport(void* upper, void* lower, int32_t lanePos)
    {
        tagCONNECTOR* patchport = connector_saveNew(CONNECTOR_PATCHPORT);
        patchport->lLogicalPos = lanePos;
        patchport->cm.lInterfaceType = INTTYPE_SERIAL;
        patchport->cm.place.rc = RECT{40, 0, 48, 6};
        if (upper != nullptr)
            hang(upper, patchport);
        if (lower != nullptr)
            hang(patchport, lower);
        return patchport;
    }
    static tagHEADER* hdr(void* record) { return static_cast<tagHEADER*>(record); }
    using Pairs = std::vector<std::pair<tagHEADER*, tagHEADER*>>;
    // The family's registered pairs, source and target.
    static Pairs pairsOf(LanePairFamily family)
    {
        Pairs pairs;
        for (int32_t i = 0; i < lanePairs_count(family); ++i)
            pairs.emplace_back(reinterpret_cast<tagHEADER*>(ocl_at(lanePairs_sources(family), i)),
                               reinterpret_cast<tagHEADER*>(ocl_at(lanePairs_targets(family), i)));
        return pairs;
    }
    static int32_t gap() { return layoutParams().gnColumnGap; }
};

} // namespace kwbtest
