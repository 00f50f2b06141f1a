#include "hi/hilink.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "hi/hdevostemp.h"
#include "hi/hiframe.h"
#include "hi/hport.h"
#include "hi/hproc.h"
#include "hi_fixture.h"
#include "objs/imt.h"
#include "objs/objtypes.h"
#include "support/host_model.h"
#include "support/scripted_user.h"

namespace {

using kwbtest::CHPID_CFR;
using kwbtest::CHPID_CFS;

int32_t count(const tagVLA* array, const void* object)
{
    int32_t n = 0;
    for (int32_t i = 0; i < vla_size(array); ++i)
        n += vla_get(array, i) == reinterpret_cast<intptr_t>(object) ? 1 : 0;
    return n;
}

using hitest::bare;

// One linkable pair: two fresh objects in rank order, and how many times
// the link shows on each side (1 and 1 when linked once).
struct PairCase {
    const char* name;
    std::function<std::pair<void*, void*>(kwbtest::HostModel&)> make;
    std::function<std::pair<int32_t, int32_t>(void*, void*)> sides;
};

template <typename A, typename B>
std::function<std::pair<int32_t, int32_t>(void*, void*)> sides(std::pair<int32_t, int32_t> (*f)(A*, B*))
{
    return [f](void* a, void* b) { return f(static_cast<A*>(a), static_cast<B*>(b)); };
}

std::pair<int32_t, int32_t> ref(const void* reference, const void* owner, const tagVLA* array, const void* member)
{
    return {reference == owner ? 1 : 0, count(array, member)};
}

const std::vector<PairCase>& pairCases()
{
    using M = kwbtest::HostModel;
    static const std::vector<PairCase> cases = {
        {"processor-CHPID",
         [](M& m) -> std::pair<void*, void*> {
             return {m.proc("P1"), bare<tagHCHPID>(TYPE_HCHPID)};
         },
         sides<tagHPROC, tagHCHPID>(
             [](tagHPROC* p, tagHCHPID* c) { return ref(c->lpChpidProc, p, p->vlaHChpids, c); })},
        {"processor-CU-processor",
         [](M& m) -> std::pair<void*, void*> {
             return {m.proc("P1"), bare<tagHCUPROC>(TYPE_HCUPROC)};
         },
         sides<tagHPROC, tagHCUPROC>([](tagHPROC* p, tagHCUPROC* c) { return ref(c->lpHProc, p, p->vlaHCuProcs, c); })},
        {"processor-device-processor",
         [](M& m) -> std::pair<void*, void*> {
             return {m.proc("P1"), bare<tagHDEVPROC>(TYPE_HDEVPROC)};
         },
         sides<tagHPROC, tagHDEVPROC>(
             [](tagHPROC* p, tagHDEVPROC* c) { return ref(c->lpHProc, p, p->vlaHDevProcs, c); })},
        {"processor-partition",
         [](M& m) -> std::pair<void*, void*> {
             return {m.proc("P1"), bare<tagHPART>(TYPE_HPART)};
         },
         sides<tagHPROC, tagHPART>([](tagHPROC* p, tagHPART* c) { return ref(c->lpHProc, p, p->vlaHParts, c); })},
        {"processor-CSS",
         [](M& m) -> std::pair<void*, void*> {
             return {m.proc("P1"), bare<tagHCS>(TYPE_HCS)};
         },
         sides<tagHPROC, tagHCS>([](tagHPROC* p, tagHCS* c) { return ref(c->lpHProc, p, p->vlaHCSs, c); })},
        {"partition-CHPID-partition",
         [](M&) -> std::pair<void*, void*> {
             return {bare<tagHPART>(TYPE_HPART), bare<tagHCHPIDPART>(TYPE_HCHPIDPART)};
         },
         sides<tagHPART, tagHCHPIDPART>(
             [](tagHPART* p, tagHCHPIDPART* c) { return ref(c->lpHPart, p, p->vlaHChpidParts, c); })},
        {"partition-device",
         [](M& m) -> std::pair<void*, void*> {
             return {bare<tagHPART>(TYPE_HPART), m.dev(0x0A000000)};
         },
         sides<tagHPART, tagHDEV>([](tagHPART* p, tagHDEV* d) {
             return std::pair{count(p->vlaHDevs, d), count(d->vlaHParts, p)};
         })},
        {"CHPID-partition-CHPID",
         [](M&) -> std::pair<void*, void*> {
             return {bare<tagHCHPIDPART>(TYPE_HCHPIDPART), bare<tagHCHPID>(TYPE_HCHPID)};
         },
         sides<tagHCHPIDPART, tagHCHPID>(
             [](tagHCHPIDPART* a, tagHCHPID* c) { return ref(a->lpHChpid, c, c->vlaHChpidParts, a); })},
        {"CHPID-CHPID",
         [](M& m) -> std::pair<void*, void*> {
             tagHPROC* p = m.proc("P1");
             return {m.chpid(p, 1, 0, CHPID_CFS), m.chpid(p, 2, 0, CHPID_CFR)};
         },
         sides<tagHCHPID, tagHCHPID>([](tagHCHPID* a, tagHCHPID* b) {
             return std::pair{a->lpHChpidCF == b ? 1 : 0, b->lpHChpidCF == a ? 1 : 0};
         })},
        {"CHPID-port",
         [](M&) -> std::pair<void*, void*> {
             return {bare<tagHCHPID>(TYPE_HCHPID), bare<tagHPORT>(TYPE_HPORT)};
         },
         sides<tagHCHPID, tagHPORT>([](tagHCHPID* c, tagHPORT* p) { return ref(c->lpHPort, p, p->vlaHChpids, c); })},
        {"CHPID-CU-CHPID",
         [](M&) -> std::pair<void*, void*> {
             return {bare<tagHCHPID>(TYPE_HCHPID), bare<tagHCUCHPID>(TYPE_HCUCHPID)};
         },
         sides<tagHCHPID, tagHCUCHPID>(
             [](tagHCHPID* c, tagHCUCHPID* l) { return ref(l->lpHChpid, c, c->vlaHCuChpids, l); })},
        {"CHPID-CF-device",
         [](M& m) -> std::
                      pair<void*, void*> {
                          return {m.chpid(m.proc("P1"), 1, 0, CHPID_CFS), m.dev(0x0A000000, "CF", true)};
                      },
         sides<tagHCHPID, tagHDEV>([](tagHCHPID* c, tagHDEV* d) {
             return std::pair{count(c->vlaCFHDevs, d), 1};
         })},
        {"switch-port",
         [](M& m) -> std::
                      pair<void*, void*> {
                          return {m.hswitch(0x21), bare<tagHPORT>(TYPE_HPORT)};
                      },
         sides<tagHSWITCH, tagHPORT>([](tagHSWITCH* s, tagHPORT* p) { return ref(p->lpHSwitch, s, s->vlaHPorts, p); })},
        {"switch-configuration",
         [](M& m) -> std::
                      pair<void*, void*> {
                          return {m.hswitch(0x21), bare<tagHSWITCHCONFIG>(TYPE_HSWITCHCONFIG)};
                      },
         sides<tagHSWITCH, tagHSWITCHCONFIG>(
             [](tagHSWITCH* s, tagHSWITCHCONFIG* c) { return ref(c->lpHSwitch, s, s->vlaHSwitchConfigs, c); })},
        {"port-port",
         [](M&) -> std::
                    pair<void*, void*> {
                        return {bare<tagHPORT>(TYPE_HPORT), bare<tagHPORT>(TYPE_HPORT)};
                    },
         sides<tagHPORT, tagHPORT>([](tagHPORT* a, tagHPORT* b) {
             return std::pair{a->lpHPortPartner == b ? 1 : 0, b->lpHPortPartner == a ? 1 : 0};
         })},
        {"port-CU",
         [](M& m) -> std::
                      pair<void*, void*> {
                          return {bare<tagHPORT>(TYPE_HPORT), m.cu(0x100)};
                      },
         sides<tagHPORT, tagHCU>([](tagHPORT* p, tagHCU* c) {
             return std::pair{count(p->vlaHCus, c), count(c->vlaHPorts, p)};
         })},
        {"CU-CHPID-CU",
         [](M& m) -> std::
                      pair<void*, void*> {
                          return {bare<tagHCUCHPID>(TYPE_HCUCHPID), m.cu(0x100)};
                      },
         sides<tagHCUCHPID, tagHCU>([](tagHCUCHPID* l, tagHCU* c) { return ref(l->lpHCu, c, c->vlaHCuChpids, l); })},
        {"CU-processor-CU",
         [](M& m) -> std::
                      pair<void*, void*> {
                          return {bare<tagHCUPROC>(TYPE_HCUPROC), m.cu(0x100)};
                      },
         sides<tagHCUPROC, tagHCU>([](tagHCUPROC* l, tagHCU* c) { return ref(l->lpHCu, c, c->vlaHCuProcs, l); })},
        {"CU-device",
         [](M& m) -> std::
                      pair<void*, void*> {
                          return {m.cu(0x100), m.dev(0x0A000000)};
                      },
         sides<tagHCU, tagHDEV>([](tagHCU* c, tagHDEV* d) {
             return std::pair{count(c->vlaHDevs, d), count(d->vlaHCus, c)};
         })},
        {"OS-EDT",
         [](M& m) -> std::
                      pair<void*, void*> {
                          return {m.opsys("OS1"), bare<tagHEDT>(TYPE_HEDT)};
                      },
         sides<tagHOPSYS, tagHEDT>([](tagHOPSYS* o, tagHEDT* e) { return ref(e->lpHOpsys, o, o->vlaHEDTs, e); })},
        {"OS-device-OS",
         [](M& m) -> std::
                      pair<void*, void*> {
                          return {m.opsys("OS1"), bare<tagHDEVOS>(TYPE_HDEVOS)};
                      },
         sides<tagHOPSYS, tagHDEVOS>([](tagHOPSYS* o, tagHDEVOS* l) { return ref(l->lpHOpsys, o, o->vlaHDevOSs, l); })},
        {"EDT-esoteric",
         [](M&) -> std::
                    pair<void*, void*> {
                        return {bare<tagHEDT>(TYPE_HEDT), bare<tagHESOTERIC>(TYPE_HESOTERIC)};
                    },
         sides<tagHEDT, tagHESOTERIC>(
             [](tagHEDT* e, tagHESOTERIC* s) { return ref(s->lpHEDT, e, e->vlaHEsoterics, s); })},
        {"esoteric-device",
         [](M& m) -> std::
                      pair<void*, void*> {
                          return {bare<tagHESOTERIC>(TYPE_HESOTERIC), m.dev(0x0A000000)};
                      },
         sides<tagHESOTERIC, tagHDEV>([](tagHESOTERIC* e, tagHDEV* d) {
             return std::pair{count(e->vlaHDevs, d), count(d->vlaHEsoterics, e)};
         })},
        {"device-OS-device",
         [](M& m) -> std::
                      pair<void*, void*> {
                          return {bare<tagHDEVOS>(TYPE_HDEVOS), m.dev(0x0A000000)};
                      },
         sides<tagHDEVOS, tagHDEV>([](tagHDEVOS* l, tagHDEV* d) { return ref(l->lpHDev, d, d->vlaDevOpsysLinks, l); })},
        {"device-OS-template",
         [](M&) -> std::
                    pair<void*, void*> {
                        const HDevOSAttrs a = kwbtest::HostModel::attrs("3390", "9", {});
                        return {bare<tagHDEVOS>(TYPE_HDEVOS), HDevOSTemp_create(&a)};
                    },
         sides<tagHDEVOS, tagHDEVOSTEMP>([](tagHDEVOS* l, tagHDEVOSTEMP* t) {
             return std::pair{l->lpHDevOSTemp == t ? 1 : 0, static_cast<int32_t>(t->ulRefCount)};
         })},
        {"template-parameter",
         [](M&) -> std::
                    pair<void*, void*> {
                        const HDevOSAttrs a = kwbtest::HostModel::attrs("3390", "9", {});
                        return {HDevOSTemp_create(&a), bare<tagHDEVOSPARM>(TYPE_HDEVOSPARM)};
                    },
         sides<tagHDEVOSTEMP, tagHDEVOSPARM>([](tagHDEVOSTEMP* t, tagHDEVOSPARM* p) {
             return std::pair{count(t->vlaHDevOSParms, p), 1};
         })},
        {"device-processor-device",
         [](M& m) -> std::
                      pair<void*, void*> {
                          return {bare<tagHDEVPROC>(TYPE_HDEVPROC), m.dev(0x0A000000)};
                      },
         sides<tagHDEVPROC, tagHDEV>([](tagHDEVPROC* l, tagHDEV* d) { return ref(l->lpHDev, d, d->vlaHDevProcs, l); })},
    };
    return cases;
}

class LinkTest : public hitest::HiTest {
protected:
    kwbtest::HostModel model;

    static std::vector<uint8_t> bytes(const void* object)
    {
        const auto* h = static_cast<const tagHEADER*>(object);
        const auto* p = static_cast<const uint8_t*>(object);
        return {p, p + objRecordSize(static_cast<OBJTYPEID>(h->type))};
    }
};

TEST_F(LinkTest, EveryLinkablePairLinksOnceInEitherOrderAndUnlinks)
{
    ASSERT_EQ(pairCases().size(), 27u);
    for (const PairCase& c : pairCases()) {
        for (bool reversed : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (reversed ? " reversed" : ""));
            auto [a, b] = c.make(model);
            void* x = reversed ? b : a;
            void* y = reversed ? a : b;
            EXPECT_EQ(HObjs_link(x, y), 0);
            EXPECT_EQ(c.sides(a, b), std::make_pair(1, 1));
            EXPECT_EQ(HObjs_link(y, x), 0);
            EXPECT_EQ(c.sides(a, b), std::make_pair(1, 1));
            EXPECT_EQ(HObjs_unlink(x, y), 0);
            const auto after = c.sides(a, b);
            EXPECT_EQ(after.first, 0);
        }
    }
}

TEST_F(LinkTest, PairsWithoutARuleChangeNothing)
{
    // A switch configuration links with its switch only; a switch with no
    // processor.
    tagHSWITCHCONFIG* config = bare<tagHSWITCHCONFIG>(TYPE_HSWITCHCONFIG);
    tagHPROC* p = model.proc("P1");
    for (OBJTYPEID type :
         {TYPE_HPROC, TYPE_HCS, TYPE_HPART, TYPE_HCHPIDPART, TYPE_HCHPID, TYPE_HSWITCH, TYPE_HSWITCHCONFIG, TYPE_HPORT,
          TYPE_HCUCHPID, TYPE_HCUPROC, TYPE_HCU, TYPE_HOPSYS, TYPE_HEDT, TYPE_HESOTERIC, TYPE_HDEVOS, TYPE_HDEVOSTEMP,
          TYPE_HDEVOSPARM, TYPE_HDEVPROC, TYPE_HDEV}) {
        SCOPED_TRACE(HObj_typeName(type));
        void* a = HObj_saveNew(type);
        void* b = type == TYPE_HSWITCH ? static_cast<void*>(p) : static_cast<void*>(config);
        const auto before = std::make_pair(bytes(a), bytes(b));
        EXPECT_EQ(HObjs_link(a, b), HI_RC_NO_LINK);
        EXPECT_EQ(HObjs_link(b, a), HI_RC_NO_LINK);
        EXPECT_EQ(std::make_pair(bytes(a), bytes(b)), before);
        EXPECT_INTERNAL_FAILURE(HObjs_unlink(a, b));
    }
    tagHDEV* d = model.dev(0x0A000000);
    EXPECT_EQ(HObjs_unlink(nullptr, d), 0);
    EXPECT_EQ(HObjs_unlink(d, nullptr), 0);
    EXPECT_INTERNAL_FAILURE(HObjs_link(nullptr, d));
}

TEST_F(LinkTest, AMemberOfAnotherOwnerIsRefusedAndOneMissingFromItsOwnersArrayIsAnInternalFailure)
{
    tagHPROC* p1 = model.proc("P1");
    tagHPROC* p2 = model.proc("P2");
    tagHCHPID* c = model.chpid(p1, 1, 0);
    EXPECT_EQ(HObjs_link(p2, c), static_cast<int32_t>(HI_RC_UNEXPECTED_OBJECT_ID));
    EXPECT_EQ(c->lpChpidProc, p1);
    EXPECT_EQ(count(p2->vlaHChpids, c), 0);
    // A member named by its owner but missing from the owner's array.
    vla_removeObj(p1->vlaHChpids, hitest::v(c));
    EXPECT_INTERNAL_FAILURE(HObjs_link(p1, c));
}

TEST_F(LinkTest, TheContinuationTakesOverAtTheLimit)
{
    tagHESOTERIC* e = bare<tagHESOTERIC>(TYPE_HESOTERIC);
    // Stand-ins fill the first array; only counts matter to the rule.
    for (uint32_t k = 0; k < HI_LINK_ARRAY_LIMIT; ++k)
        vla_append(e->vlaHDevs, static_cast<intptr_t>(k + 1) * 8);
    tagHDEV* d = model.dev(0x0A000000);
    ASSERT_EQ(HObjs_link(e, d), 0);
    EXPECT_EQ(vla_size(e->vlaHDevs), static_cast<int32_t>(HI_LINK_ARRAY_LIMIT));
    EXPECT_EQ(count(e->vlaHDevs2, d), 1);
    EXPECT_EQ(count(d->vlaHEsoterics, e), 1);
    ASSERT_EQ(HObjs_unlink(d, e), 0);
    EXPECT_EQ(vla_size(e->vlaHDevs2), 0);
    EXPECT_EQ(vla_size(d->vlaHEsoterics), 0);

    const uint32_t previous = hiLinks_setArrayLimit(2);
    tagHPROC* p = model.proc("P1");
    for (int k = 0; k < 4; ++k)
        model.devProc(model.dev(0x0B000000 + (static_cast<uint32_t>(k) << 16)), p, 0);
    EXPECT_EQ(vla_size(p->vlaHDevProcs), 2);
    EXPECT_EQ(vla_size(p->vlaHDevProcs2), 2);
    EXPECT_INTERNAL_FAILURE(HObjs_link(p, bare<tagHDEVPROC>(TYPE_HDEVPROC)));
    hiLinks_setArrayLimit(previous);
}

TEST_F(LinkTest, ChannelSubsystemsStaySortedAndAMultiCSSProcessorNeedsTheCSS)
{
    tagHPROC* p = model.proc("P1", true);
    std::vector<tagHCS*> byId(3);
    for (uint32_t id : {2u, 0u, 1u})
        byId[id] = model.cs(p, id);
    EXPECT_EQ(hitest::membersOf([&] {
                  OCL l = ocl_new(3);
                  vla_copyToOcl(p->vlaHCSs, &l);
                  return l;
              }()),
              (std::vector<intptr_t>{hitest::v(byId[0]), hitest::v(byId[1]), hitest::v(byId[2])}));
    // A CSS that the array holds already without naming the processor.
    tagHCS* stray = bare<tagHCS>(TYPE_HCS);
    vla_append(p->vlaHCSs, hitest::v(stray));
    EXPECT_INTERNAL_FAILURE(HObjs_link(p, stray));
    vla_removeObj(p->vlaHCSs, hitest::v(stray));

    tagHCHPID* c = model.chpid(p, 0x10, 1);
    EXPECT_EQ(c->lpChpidProc, p);
    // A member naming a CSS the processor lacks: refused, nothing linked.
    tagHCHPID* orphan = bare<tagHCHPID>(TYPE_HCHPID);
    orphan->ulCssId = 5;
    const int32_t chpids = vla_size(p->vlaHChpids);
    EXPECT_EQ(HObjs_link(p, orphan), static_cast<int32_t>(HI_RC_UNEXPECTED_OBJECT_ID));
    EXPECT_EQ(orphan->lpChpidProc, nullptr);
    EXPECT_EQ(vla_size(p->vlaHChpids), chpids);
}

TEST_F(LinkTest, CouplingPartnersPairASenderWithAReceiver)
{
    tagHPROC* p = model.proc("P1");
    tagHCHPID* cfs = model.chpid(p, 1, 0, CHPID_CFS);
    tagHCHPID* cfr = model.chpid(p, 2, 0, CHPID_CFR);
    tagHCHPID* cfr2 = model.chpid(p, 3, 0, CHPID_CFR);
    tagHCHPID* cfs2 = model.chpid(p, 4, 0, CHPID_CFS);
    tagHCHPID* plain = model.chpid(p, 5, 0);
    // What a host's list names: refused, nothing linked.
    constexpr auto refused = static_cast<int32_t>(HI_RC_UNEXPECTED_OBJECT_ID);
    EXPECT_EQ(HObjs_link(cfs, cfs2), refused);
    EXPECT_EQ(HObjs_link(plain, cfr), refused);
    EXPECT_EQ(plain->lpHChpidCF, nullptr);
    ASSERT_EQ(HObjs_link(cfr, cfs), 0);
    EXPECT_EQ(HObjs_link(cfs, cfr2), refused); // a second partner
    EXPECT_EQ(HObjs_link(cfs2, cfr), refused); // a second partner of the other end
    EXPECT_EQ(cfr->lpHChpidCF, cfs);
    EXPECT_EQ(cfr2->lpHChpidCF, nullptr);
    // Not partnered: nothing changes.
    EXPECT_EQ(HObjs_unlink(cfs2, cfr2), 0);
    EXPECT_EQ(cfs->lpHChpidCF, cfr);

    // In a refresh the types are not checked on link, on unlink they are.
    hi_setHostState(HISTATE_REFRESH);
    EXPECT_EQ(HObjs_link(plain, cfr2), 0);
    EXPECT_INTERNAL_FAILURE(HObjs_unlink(plain, cfr2));
    hi_setHostState(HISTATE_IDLE);

    // Unlinking everything of a CHPID clears its partner's back pointer.
    HObj_unlinkAll(cfs);
    EXPECT_EQ(cfr->lpHChpidCF, nullptr);
    EXPECT_EQ(cfs->lpHChpidCF, nullptr);
}

TEST_F(LinkTest, APortIsNoPartnerOfItself)
{
    tagHSWITCH* s = model.hswitch(0x21);
    tagHPORT* a = model.port(s, 0x80);
    EXPECT_EQ(HObjs_link(a, a), static_cast<int32_t>(HI_RC_UNEXPECTED_OBJECT_ID));
    EXPECT_EQ(a->lpHPortPartner, nullptr);
}

TEST_F(LinkTest, ACFDeviceNeedsItsFlagAndASender)
{
    tagHPROC* p = model.proc("P1");
    tagHCHPID* cfs = model.chpid(p, 1, 0, CHPID_CFS);
    tagHCHPID* cfr = model.chpid(p, 2, 0, CHPID_CFR);
    tagHDEV* cf = model.dev(0x0A000000, "CF", true);
    tagHDEV* disk = model.dev(0x0B000000);
    // The host's bad data, nothing linked.
    EXPECT_EQ(HObjs_link(cfs, disk), static_cast<int32_t>(HI_RC_UNEXPECTED_OBJECT_ID));
    EXPECT_EQ(HObjs_link(cfr, cf), static_cast<int32_t>(HI_RC_UNEXPECTED_OBJECT_ID));
    EXPECT_TRUE(cfs->vlaCFHDevs == nullptr || vla_size(cfs->vlaCFHDevs) == 0);
    EXPECT_TRUE(cfr->vlaCFHDevs == nullptr || vla_size(cfr->vlaCFHDevs) == 0);
    ASSERT_EQ(HObjs_link(cf, cfs), 0);
    ASSERT_EQ(HObjs_link(cfs, cf), 0);
    EXPECT_EQ(count(cfs->vlaCFHDevs, cf), 1);
    HDev_breakCFChpidDevLinks(nullptr);
    EXPECT_EQ(vla_size(cfs->vlaCFHDevs), 0);
}

TEST_F(LinkTest, TemplatesCountTheirLinksAndGoWithTheLast)
{
    const HDevOSAttrs attrs = kwbtest::HostModel::attrs("3390", "9", {{"OFFLINE", "No"}, {"DYNAMIC", "Yes"}});
    tagHOPSYS* o = model.opsys("OS1");
    tagHDEVOS* l1 = model.devOS(model.dev(0x0A000000), o, attrs);
    tagHDEVOS* l2 = model.devOS(model.dev(0x0B000000), o, attrs);
    tagHDEVOSTEMP* t = l1->lpHDevOSTemp;
    ASSERT_EQ(l2->lpHDevOSTemp, t);
    EXPECT_EQ(t->ulRefCount, 2u);
    EXPECT_EQ(op_countObjs(TYPE_HDEVOSPARM), 2);
    ASSERT_EQ(HObjs_unlink(l1, t), 0);
    EXPECT_EQ(t->ulRefCount, 1u);
    EXPECT_EQ(l1->lpHDevOSTemp, nullptr);
    ASSERT_EQ(HObjs_unlink(t, l2), 0);
    EXPECT_EQ(op_countObjs(TYPE_HDEVOSTEMP), 0);
    EXPECT_EQ(op_countObjs(TYPE_HDEVOSPARM), 0);
}

TEST_F(LinkTest, EqualAttributesShareATemplateAndTheParameterOrderCounts)
{
    HDevOSAttrs empty = kwbtest::HostModel::attrs("", "", {}, 1);
    EXPECT_EQ(HDevOSAttrs_calcChecksum(&empty), 0x10101010u);
    // A byte above 0x7F counts negative: "\x80" adds 0xFFFFFF80.
    HDevOSAttrs high = kwbtest::HostModel::attrs("\x80", "", {});
    EXPECT_EQ(HDevOSAttrs_calcChecksum(&high), 0xFFFFFF80u);
    HDevOSAttrs four = kwbtest::HostModel::attrs("ABCDE", "", {});
    EXPECT_EQ(HDevOSAttrs_calcChecksum(&four), 0x44434241u + 'E');

    const HDevOSAttrs ab = kwbtest::HostModel::attrs("3390", "9", {{"A", "1"}, {"B", "2"}});
    const HDevOSAttrs ba = kwbtest::HostModel::attrs("3390", "9", {{"B", "2"}, {"A", "1"}});
    tagHOPSYS* o = model.opsys("OS1");
    tagHDEVOS* l1 = model.devOS(model.dev(0x0A000000), o, ab);
    tagHDEVOS* l2 = model.devOS(model.dev(0x0B000000), o, ab);
    tagHDEVOS* l3 = model.devOS(model.dev(0x0C000000), o, ba);
    EXPECT_EQ(l1->lpHDevOSTemp, l2->lpHDevOSTemp);
    EXPECT_NE(l1->lpHDevOSTemp, l3->lpHDevOSTemp);
    EXPECT_EQ(HDevOSTemp_find(&ba), l3->lpHDevOSTemp);
}

TEST_F(LinkTest, TheCSSListOfAProcessorIsSortedById)
{
    tagHPROC* p = model.proc("P1", true);
    OCL list = ocl_new(3);
    for (uint32_t id : {3u, 1u, 2u}) {
        tagHCS* c = bare<tagHCS>(TYPE_HCS);
        c->ulCssId = id;
        c->lpHProc = p;
        list = ocl_add(list, hitest::v(c));
    }
    HProc_sortHCSs(list);
    std::vector<uint32_t> ids;
    for (intptr_t c : hitest::membersOf(list))
        ids.push_back(reinterpret_cast<tagHCS*>(c)->ulCssId);
    EXPECT_EQ(ids, (std::vector<uint32_t>{1, 2, 3}));
    ocl_del(list);
}

TEST_F(LinkTest, APortAndItsCHPIDUnlinkInTheModel)
{
    tagHSWITCH* s = model.hswitch(0x21);
    tagHPORT* port = model.port(s, 0x80);
    tagHCHPID* c = model.chpid(model.proc("P1"), 1, 0);
    ASSERT_EQ(HObjs_link(c, port), 0);
    EXPECT_EQ(HPort_unlinkHChpid(port, c), 0);
    EXPECT_EQ(c->lpHPort, nullptr);
    EXPECT_EQ(vla_size(port->vlaHChpids), 0);
}

} // namespace
