/*
 * Checks changes to the adapters of a controller segment: setting their number, and finding a
 * place for one more CU interface. While the segment has fewer than its maximum of adapters, a new
 * interface brings its own adapter; after that, an existing one with room is chosen, searching
 * from a start index.
 */
#include <gtest/gtest.h>

#include <string>

#include "connect_fixture.h"
#include "di/ctrlchange.h"
#include "di/join.h"
#include "di/pcutype.h"
#include "objs/vla.h"

namespace {

class CtrlChange : public kwbtest::ConnectFixture {
protected:
    static tagCA* ca(const tagSEGMENT* s, int32_t i) { return reinterpret_cast<tagCA*>(vla_get(s->vlaCAs, i)); }
    // Fills the segment up to 32 adapters, adapter i with counts(i) CU
    // interfaces.
    template <class Counts> static void fill(tagSEGMENT* s, Counts counts)
    {
        // Adapters come first, so that every index below exists. Interfaces are only added, never
        // removed, so counts(i) must not be lower than what an adapter already has.
        while (vla_size(s->vlaCAs) < SEGMENT_MAX_CAS)
            CA_addToSegment(s, "A");
        for (int32_t i = 0; i < SEGMENT_MAX_CAS; ++i) {
            tagCA* a = ca(s, i);
            while (vla_size(a->vlaCuInts) < counts(i))
                cuInt_addToCA(a, "I", -1, INTTYPE_SERIAL);
        }
    }
};

TEST_F(CtrlChange, AdaptersAreAddedWithTheirLabelsAndDeletedLastFirst)
{
    tagSEGMENT* s = segment(controller(subsystem()), 0);
    // Brings the segment to two adapters whatever it began with. The DA number is passed as it
    // stands, so only the CUs' side changes.
    ASSERT_TRUE(segment_changeAdapterNumbers(s, 2, vla_size(s->vlaDAs), nullptr));
    ASSERT_EQ(vla_size(s->vlaCAs), 2);
    // The pointers are kept to show at the end that the original adapters survived, not merely
    // that two are left.
    tagCA* kept[2] = {ca(s, 0), ca(s, 1)};
    ASSERT_TRUE(segment_changeAdapterNumbers(s, 4, vla_size(s->vlaDAs), nullptr));
    ASSERT_EQ(vla_size(s->vlaCAs), 4);
    for (int32_t i = 2; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::string(ca(s, i)->szName), segment_getCALabel(s, i));
        EXPECT_EQ(vla_size(ca(s, i)->vlaCuInts), CA_getDefaultCuIntCount(ca(s, i)));
    }
    ASSERT_TRUE(segment_changeAdapterNumbers(s, 2, vla_size(s->vlaDAs), nullptr));
    ASSERT_EQ(vla_size(s->vlaCAs), 2);
    EXPECT_EQ(ca(s, 0), kept[0]);
    EXPECT_EQ(ca(s, 1), kept[1]);
}

TEST_F(CtrlChange, AFurtherCuInterfaceGetsAnAdapterOfItsOwnWhileThereIsRoom)
{
    tagSEGMENT* s = segment(controller(subsystem()), 0);
    const int32_t before = vla_size(s->vlaCAs);
    tagCUINT* added = segment_insertExtCUINT(s, 0);
    ASSERT_NE(added, nullptr);
    ASSERT_EQ(vla_size(s->vlaCAs), before + 1);
    // The new adapter is appended, so the old count is its index. It holds the new interface
    // alone, not a default set.
    EXPECT_EQ(vla_size(ca(s, before)->vlaCuInts), 1);
    EXPECT_EQ(vla_get(ca(s, before)->vlaCuInts, 0), reinterpret_cast<intptr_t>(added));
}

TEST_F(CtrlChange, AFullSegmentPicksTheLeastUsedAdapterFromTheStartThenBeforeIt)
{
    struct Case {
        const char* what;
        // Adapter 5 with `five` interfaces, adapter 20 with `twenty`, all
        // others full.
        int32_t five;
        int32_t twenty;
        int32_t picked; // -1: none
    };
    const Case cases[] = {
        {"only one before the start has room", 2, 16, 5},
        {"one from the start has room, before the emptier one before it", 2, 15, 20},
        {"all full", 16, 16, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tagSEGMENT* s = segment(controller(subsystem()), 0);
        fill(s, [&](int32_t i) { return i == 5 ? c.five : i == 20 ? c.twenty : CA_MAX_CUINTS; });
        // The search starts at 10. With 20 full it turns to the adapters before 10 and finds 5;
        // with 15 interfaces on 20, that one wins although 5 has only 2.
        tagCUINT* added = segment_insertExtCUINT(s, 10);
        EXPECT_EQ(vla_size(s->vlaCAs), SEGMENT_MAX_CAS);
        if (c.picked < 0) {
            EXPECT_EQ(added, nullptr);
            continue;
        }
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(vla_size(ca(s, c.picked)->vlaCuInts), (c.picked == 5 ? c.five : c.twenty) + 1);
    }
}

} // namespace
