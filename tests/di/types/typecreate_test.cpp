/*
 * Builds real subsystems and strings from types and checks that the objects follow the type. The
 * creators take counts, labels and SAIDs from the type, so a test first adjusts type fields, then
 * creates, and then walks the nested arrays of the result. Two helpers turn the adapters and
 * interfaces of a segment into one line of text, which lets a single comparison cover counts,
 * order and names. New controllers and strings are also looked up in the lists of orphans.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "di/join.h"
#include "di/newdel.h"
#include "di/stringtp.h"
#include "di/subsystp.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "objs/vla.h"
#include "phys_fixture.h"
#include "subsystp_builder.h"

namespace {

class Creators : public kwbtest::PhysTest {
protected:
    // The array hands out plain values that are cast to a record pointer without a check, so T has
    // to be the type of record the array really holds.
    template <class T> static T* at(const tagVLA* array, int32_t index)
    {
        return reinterpret_cast<T*>(vla_get(array, index));
    }

    // Compares addresses and not contents, so a different record with the same name does not count
    // as found.
    static bool onList(OCL list, const void* record)
    {
        for (int32_t i = 0; i < ocl_size(list); ++i) {
            if (reinterpret_cast<const void*>(ocl_at(list, i)) == record)
                return true;
        }
        return false;
    }

    // The labels of a segment's adapters and interfaces, with SAIDs:
    // "A:x[1f3],y|B:z" for channel adapters A and B.
    static std::string cuSide(const tagSEGMENT* segment)
    {
        // Separators are written before an entry unless it is the first, so an adapter without
        // interfaces still shows as its name and a colon.
        std::string text;
        for (int32_t a = 0; a < vla_size(segment->vlaCAs); ++a) {
            const auto* ca = at<tagCA>(segment->vlaCAs, a);
            text += (a > 0 ? "|" : "") + std::string(ca->szName) + ":";
            for (int32_t k = 0; k < vla_size(ca->vlaCuInts); ++k) {
                const auto* cuInt = at<tagCUINT>(ca->vlaCuInts, k);
                char said[16] = "";
                // A negative SAID means none and is left out of the text. Others appear in
                // hexadecimal without a prefix, so 0x10 reads "[10]".
                if (cuInt->lSAID >= 0)
                    std::snprintf(said, sizeof said, "[%x]", cuInt->lSAID);
                text += (k > 0 ? "," : "") + std::string(cuInt->szName) + said;
            }
        }
        return text;
    }

    // Gives the device side in the same form as cuSide, such as "P:p0,p1", but without SAIDs.
    static std::string devSide(const tagSEGMENT* segment)
    {
        std::string text;
        for (int32_t a = 0; a < vla_size(segment->vlaDAs); ++a) {
            const auto* da = at<tagDA>(segment->vlaDAs, a);
            text += (a > 0 ? "|" : "") + std::string(da->szName) + ":";
            for (int32_t k = 0; k < vla_size(da->vlaDevInts); ++k)
                text += (k > 0 ? "," : "") + std::string(at<tagDEVINT>(da->vlaDevInts, k)->szName);
        }
        return text;
    }

    // Controller 0 of two segments by default: S0 with channel adapters A
    // (a0, a1 with SAIDs 10 and 11; two by default and one not allowed) and
    // B (b0), both by default, and device adapter P (p0, p1, two by
    // default); S1 with C (c0, SAID 20) and Q (q0).
    void SetUp() override
    {
        PhysTest::SetUp();
        type_ = subsystemType();
        kwbtest::SubsysTypeBuilder(type_)
            .controller("C0")
            .segment("S0")
            .ca("A")
            .cuInt("a0", 0x10)
            .cuInt("a1", 0x11)
            .ca("B")
            .cuInt("b0")
            .da("P")
            .devInt("p0")
            .devInt("p1")
            .segment("S1")
            .ca("C")
            .cuInt("c0", 0x20)
            .da("Q")
            .devInt("q0");
        // The defaults and the flag are chosen so that the two ways of creating differ. Clearing
        // the flag of entry 0 forbids adapter "A" to have a single interface, which makes two the
        // smallest allowed number.
        type_->aCtrls[0].lDefault = 2;
        type_->aSegs[0].lDefaultCAs = 2;
        type_->aCAs[0].lDefault = 2;
        type_->aCuInts[0].lAllowed = 0;
        type_->aDAs[0].lDefault = 2;
    }

    tagSUBSYSTYPE* type_ = nullptr;
};

TEST_F(Creators, ASubsystemGetsTheDefaultCountsWithLabelsAndSAIDs)
{
    // The controller takes the given name "Box" and not the label "C0", while segments, adapters
    // and interfaces are named by their labels. The last argument, 5, arrives as the interface
    // type of the single interfaces.
    tagSUBSYSTEM* subsystem = subsystem_create(type_, "Box", "123", 5);
    ASSERT_EQ(vla_size(subsystem->vlaControllers), 1);
    auto* controller = at<tagCONTROLLER>(subsystem->vlaControllers, 0);
    EXPECT_STREQ(controller->szName, "Box");
    EXPECT_STREQ(controller->szSerial, "123");
    EXPECT_TRUE(onList(getOCLPCuOrphans(), controller));
    ASSERT_EQ(vla_size(controller->vlaSegments), 2);
    auto* s0 = at<tagSEGMENT>(controller->vlaSegments, 0);
    auto* s1 = at<tagSEGMENT>(controller->vlaSegments, 1);
    EXPECT_STREQ(s0->szName, "S0");
    EXPECT_EQ(cuSide(s0), "A:a0[10],a1[11]|B:b0");
    EXPECT_EQ(devSide(s0), "P:p0,p1");
    EXPECT_EQ(cuSide(s1), "C:c0[20]");
    EXPECT_EQ(devSide(s1), "Q:q0");
    EXPECT_EQ(at<tagCUINT>(at<tagCA>(s0->vlaCAs, 0)->vlaCuInts, 0)->cm.lInterfaceType, 5);
}

TEST_F(Creators, TheMinimumFormTakesTheFirstAllowedCounts)
{
    // Adapter "B" is missing because one channel adapter is allowed, and "P" has only p0 although
    // its default is two. Adapter "A" still has two interfaces, since one is not allowed. The
    // number of segments is not reduced and stays at two.
    tagSUBSYSTEM* subsystem = subsystem_createMinimum(type_, "Box", "", 2);
    auto* controller = at<tagCONTROLLER>(subsystem->vlaControllers, 0);
    ASSERT_EQ(vla_size(controller->vlaSegments), 2);
    EXPECT_EQ(cuSide(at<tagSEGMENT>(controller->vlaSegments, 0)), "A:a0[10],a1[11]");
    EXPECT_EQ(devSide(at<tagSEGMENT>(controller->vlaSegments, 0)), "P:p0");
    EXPECT_TRUE(onList(getOCLPCuOrphans(), controller));
}

TEST_F(Creators, ALinkageControllerHasTwoSerialSegmentsOfTheDefaultUnitType)
{
    // The built-in type has to exist before the controller is created, because the controller is
    // built from a type that is looked up and not passed in.
    tagSUBSYSTYPE* builtIn = subsystp_createDefault();
    tagCONTROLLER* controller = subsystem_createLinkageController();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->lpSubsystem->lpSubsysType, builtIn);
    EXPECT_STREQ(controller->szName, "");
    ASSERT_EQ(vla_size(controller->vlaSegments), 2);
    for (int32_t s = 0; s < 2; ++s) {
        auto* segment = at<tagSEGMENT>(controller->vlaSegments, s);
        // The built-in type has one segment: the second has no labels.
        EXPECT_EQ(cuSide(segment), s == 0 ? ":A" : ":");
        // The text ":A" is an adapter without a name that has an interface "A". In the second
        // segment the interface has no name either, which leaves ":", and the line below still
        // reaches it.
        EXPECT_EQ(devSide(segment), s == 0 ? ":A" : ":");
        const auto* cuInt = at<tagCUINT>(at<tagCA>(segment->vlaCAs, 0)->vlaCuInts, 0);
        EXPECT_EQ(cuInt->lSAID, -1);
        EXPECT_EQ(cuInt->cm.lInterfaceType, 2);
    }
}

TEST_F(Creators, ALinkageControllerNeedsATypeOfTheDefaultUnitType)
{
    // The type from SetUp exists but does not serve as a substitute, so the creation ends in a
    // fatal error, which arrives here as an exception.
    EXPECT_THROW(subsystem_createLinkageController(), kwbtest::FatalEnd);
}

TEST_F(Creators, AStringGetsTheDefaultUnitsAndEveryInterface)
{
    // The default is raised to 3 so that the number of units can be told from a fixed number.
    // Interfaces do not follow a default: the string gets all four, and the changed label "Bee"
    // shows that names are read from the type at creation.
    tagSTRINGTYPE* type = stringtp_createDefault();
    type->lDefaultUnits = 3;
    std::strcpy(type->aInts[1].szLabel, "Bee");
    tagHOS* hos = hos_create(type, "Disks");
    EXPECT_STREQ(hos->szName, "Disks");
    EXPECT_EQ(hos->lpStringType, type);
    ASSERT_EQ(vla_size(hos->vlaUnits), 3);
    EXPECT_STREQ(at<tagUNIT>(hos->vlaUnits, 2)->szName, "");
    ASSERT_EQ(vla_size(hos->vlaHosInts), 4);
    std::vector<std::string> labels;
    for (int32_t i = 0; i < 4; ++i)
        labels.push_back(at<tagHOSINT>(hos->vlaHosInts, i)->szName);
    EXPECT_EQ(labels, (std::vector<std::string>{"A", "Bee", "C", "D"}));
    EXPECT_TRUE(onList(getOCLHosOrphans(), hos));
}

TEST_F(Creators, ADamagedTypeBuildsNoMoreThanItsTablesHold)
{
    // Taken at face value these counts would ask for more than two thousand million units and
    // interfaces. The creator must stop at 32 of each, the size of the tables in the type.
    tagSTRINGTYPE* type = stringtp_createDefault();
    type->lUnitCount = 0x7FFFFFFF;
    type->lDefaultUnits = 0x7FFFFFFF;
    type->lIntCount = 0x7FFFFFFF;
    tagHOS* hos = hos_create(type, "Big");
    EXPECT_EQ(vla_size(hos->vlaUnits), 32);
    EXPECT_EQ(vla_size(hos->vlaHosInts), 32);
}

} // namespace
