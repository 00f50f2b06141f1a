// The creators that build strings and subsystems as their types describe
// them.
#include <algorithm>
#include <vector>

#include "di/join.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/stringtp.h"
#include "di/subsystp.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "physrec.h"

namespace {

constexpr int32_t INTERFACE_SERIAL = 2;

// The first count a type's allowed list holds; 0 when it holds none.
template <class Fill> int32_t firstAllowed(Fill fill)
{
    OclTemplate<void> list(8);
    fill(list.getOclRef());
    return list.size() > 0 ? static_cast<int32_t>(reinterpret_cast<intptr_t>(list.at(0))) : 0;
}

// The number of entries a new record gets: the default or, for the
// minimum form, the first allowed count.
template <class Fill> int32_t countOf(bool minimum, int32_t def, Fill fill)
{
    return minimum ? firstAllowed(fill) : def;
}

// The counts of the channel and device side of segment s as a new subsystem
// takes them: each adapter's interface count, adapter by adapter.
struct SegmentCounts {
    std::vector<int32_t> cuInts;
    std::vector<int32_t> devInts;
};

SegmentCounts segmentCounts(const tagSUBSYSTYPE* type, int32_t s, bool minimum)
{
    SegmentCounts counts;
    const int32_t cas =
        countOf(minimum, subsystp_getDefCAs(type, 0, s), [&](OCL* l) { subsystp_getAllowedCAs(type, 0, s, l); });
    for (int32_t a = 0; a < cas; ++a)
        counts.cuInts.push_back(countOf(minimum, subsystp_getDefCuInts(type, 0, s, a),
                                        [&](OCL* l) { subsystp_getAllowedCuInts(type, 0, s, a, l); }));
    const int32_t das =
        countOf(minimum, subsystp_getDefDAs(type, 0, s), [&](OCL* l) { subsystp_getAllowedDAs(type, 0, s, l); });
    for (int32_t a = 0; a < das; ++a)
        counts.devInts.push_back(countOf(minimum, subsystp_getDefDevInts(type, 0, s, a),
                                         [&](OCL* l) { subsystp_getAllowedDevInts(type, 0, s, a, l); }));
    return counts;
}

bool allPositive(const std::vector<int32_t>& counts)
{
    return !counts.empty() && std::all_of(counts.begin(), counts.end(), [](int32_t n) { return n > 0; });
}

void addAdapters(tagSEGMENT* segment, const tagSUBSYSTYPE* type, int32_t s, int32_t interfaceType, bool minimum)
{
    const SegmentCounts counts = segmentCounts(type, s, minimum);
    for (int32_t a = 0; a < static_cast<int32_t>(counts.cuInts.size()); ++a) {
        tagCA* ca = CA_addToSegment(segment, subsystp_getCALabel(type, 0, s, a));
        for (int32_t k = 0; k < counts.cuInts[static_cast<size_t>(a)]; ++k)
            cuInt_addToCA(ca, subsystp_getCuIntLabel(type, 0, s, a, k), subsystp_getCuIntSAID(type, 0, s, a, k),
                          interfaceType);
    }
    for (int32_t a = 0; a < static_cast<int32_t>(counts.devInts.size()); ++a) {
        tagDA* da = DA_addToSegment(segment, subsystp_getDALabel(type, 0, s, a));
        for (int32_t k = 0; k < counts.devInts[static_cast<size_t>(a)]; ++k)
            devInt_addToDA(da, subsystp_getDevIntLabel(type, 0, s, a, k));
    }
}

tagSUBSYSTEM* buildSubsystem(tagSUBSYSTYPE* type, const char* name1, const char* name2, int32_t interfaceType,
                             bool minimum)
{
    LOCALASSERT(subsystem_typeMakesController(type, minimum));
    tagSUBSYSTEM* subsystem = subsystem_saveNew(type);
    tagCONTROLLER* controller = controller_createInSubsystem(subsystem, name1, name2);
    const int32_t segments = subsystp_getDefSegments(type, 0);
    for (int32_t s = 0; s < segments; ++s)
        addAdapters(segment_createInController(controller, subsystp_getSegmentLabel(type, 0, s)), type, s,
                    interfaceType, minimum);
    return subsystem;
}

} // namespace

bool subsystem_typeMakesController(const tagSUBSYSTYPE* type, bool minimum)
{
    const int32_t segments = subsystp_getDefSegments(type, 0);
    for (int32_t s = 0; s < segments; ++s) {
        const SegmentCounts counts = segmentCounts(type, s, minimum);
        if (!allPositive(counts.cuInts) || !allPositive(counts.devInts))
            return false;
    }
    return segments > 0;
}

tagHOS* hos_create(tagSTRINGTYPE* stringType, const char* name)
{
    tagHOS* hos = hos_saveNew(stringType);
    physrec_copyName(hos->szName, name);
    for (int32_t u = 0, units = stringtp_getDefUnits(stringType); u < units; ++u)
        unit_addToHos(hos, "");
    for (int32_t i = 0, interfaces = stringtp_getMaxHosInts(stringType); i < interfaces; ++i)
        hosInt_addToHos(hos, stringtp_getHosIntLabel(stringType, i));
    undo_saveHosOrphans();
    addOCLHosOrphans(physrec_hdr(hos));
    return hos;
}

tagSUBSYSTEM* subsystem_create(tagSUBSYSTYPE* subsystemType, const char* name1, const char* name2,
                               int32_t interfaceType)
{
    return buildSubsystem(subsystemType, name1, name2, interfaceType, false);
}

tagSUBSYSTEM* subsystem_createMinimum(tagSUBSYSTYPE* subsystemType, const char* name1, const char* name2,
                                      int32_t interfaceType)
{
    return buildSubsystem(subsystemType, name1, name2, interfaceType, true);
}

tagCONTROLLER* subsystem_createLinkageController()
{
    OclTemplate<tagSUBSYSTYPE> types(4);
    subsystp_unitTypeSet(types.getOclRef(), "Default");
    LOCALASSERT(types.size() > 0);
    tagSUBSYSTYPE* type = types.size() > 0 ? types.at(0) : nullptr;
    if (type == nullptr)
        return nullptr;
    tagCONTROLLER* controller = controller_createInSubsystem(subsystem_saveNew(type), "", "");
    for (int32_t s = 0; s < 2; ++s) {
        tagSEGMENT* segment = segment_createInController(controller, subsystp_getSegmentLabel(type, 0, s));
        tagCA* ca = CA_addToSegment(segment, subsystp_getCALabel(type, 0, s, 0));
        cuInt_addToCA(ca, subsystp_getCuIntLabel(type, 0, s, 0, 0), -1, INTERFACE_SERIAL);
        tagDA* da = DA_addToSegment(segment, subsystp_getDALabel(type, 0, s, 0));
        devInt_addToDA(da, subsystp_getDevIntLabel(type, 0, s, 0, 0));
    }
    return controller;
}
