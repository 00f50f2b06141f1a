// The set builders' membership index: the answers it gives are those of a
// search of the list, also when others append to the list, nested builders
// add to it or it shrinks while a builder stands; and on the large
// installation the machines' paths and the controllers' connected
// interfaces come as the model holds them.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "di/cmint.h"
#include "di/pcuquery.h"
#include "di/relsets.h"
#include "objs/set.h"
#include "phys_model.h"
#include "relset.h"
#include "support/large_install.h"
#include "type_list.h"

namespace {

class RelIndexTest : public kwbtest::PhysModelTest {
protected:
    // Fake records: only their values are compared.
    static const void* value(intptr_t n) { return reinterpret_cast<const void*>(n * 16); }
    static std::vector<intptr_t> contents(const kwbtest::TypeList& list)
    {
        std::vector<intptr_t> out;
        for (intptr_t v : list.values())
            out.push_back(v / 16);
        return out;
    }
    static void addRange(RelList& out, intptr_t from, intptr_t to)
    {
        for (intptr_t n = from; n < to; ++n)
            out.add(value(n));
    }
    static std::vector<intptr_t> range(intptr_t from, intptr_t to)
    {
        std::vector<intptr_t> out;
        for (intptr_t n = from; n < to; ++n)
            out.push_back(n);
        return out;
    }
};

TEST_F(RelIndexTest, ALongListTakesEachValueOnceInFirstAddedOrder)
{
    kwbtest::TypeList list;
    RelList out(list.handle());
    addRange(out, 0, 100);
    for (intptr_t n = 99; n >= 0; --n)
        out.add(value(n));
    out.add(value(100));
    EXPECT_EQ(contents(list), range(0, 101));
}

TEST_F(RelIndexTest, WhatOthersAppendOrNestedBuildersAddIsNotAddedTwice)
{
    kwbtest::TypeList list;
    RelList out(list.handle());
    addRange(out, 0, 50);
    // Appended past the builder, as a plain list operation would.
    *list.handle() = ocl_add(*list.handle(), reinterpret_cast<intptr_t>(value(50)));
    {
        RelList nested(list.handle());
        nested.add(value(51));
        nested.add(value(10));
        RelList appended(list.handle(), RelList::APPEND);
        appended.add(value(52));
    }
    addRange(out, 0, 53);
    EXPECT_EQ(contents(list), range(0, 53));
}

TEST_F(RelIndexTest, AListThatShrankIsTakenInAnew)
{
    kwbtest::TypeList list;
    RelList out(list.handle());
    addRange(out, 0, 40);
    for (intptr_t n = 0; n < 10; ++n)
        *list.handle() = set_remove(*list.handle(), reinterpret_cast<intptr_t>(value(n)));
    addRange(out, 0, 40);
    std::vector<intptr_t> expected = range(10, 40);
    for (intptr_t n = 0; n < 10; ++n)
        expected.push_back(n);
    EXPECT_EQ(contents(list), expected);
}

// Every path of each machine, the physical ones first, each once; and each
// controller's interfaces with a logical upper end counted.
TEST_F(RelIndexTest, OnTheLargeInstallationPathsAndConnectedInterfacesAreTheModels)
{
    const kwbtest::LargeInstallation big = kwbtest::buildLargeInstallation(host, 1);
    for (const tagMACHINE* machine : big.machines) {
        std::vector<const tagPATH*> expected;
        std::set<const tagPATH*> seen;
        for (const tagVLA* paths : {machine->vlaPaths, machine->vlaFloatingPaths})
            for (int32_t i = 0; paths != nullptr && i < vla_size(paths); ++i) {
                const auto* path = reinterpret_cast<const tagPATH*>(vla_get(paths, i));
                if (seen.insert(path).second)
                    expected.push_back(path);
            }
        kwbtest::TypeList all;
        EXPECT_EQ(machine_pathAllSet(machine, all.handle()), static_cast<int32_t>(expected.size()));
        EXPECT_EQ(all.records<const tagPATH>(), expected);
    }
    int32_t connectedOverall = 0;
    for (const tagCONTROLLER* controller : big.controllers) {
        kwbtest::TypeList cuInts;
        controller_cuIntSet(controller, cuInts.handle());
        int32_t connected = 0;
        for (const tagCUINT* cuInt : cuInts.records<const tagCUINT>())
            connected += cmInt_logSuper(cuInt) != nullptr ? 1 : 0;
        EXPECT_EQ(controller_countConnectedCuInts(controller), connected);
        connectedOverall += connected;
    }
    EXPECT_GT(connectedOverall, 0);
}

} // namespace
