// The controller structure dialogs' tests on the bundled sample with the
// fake host at the call seam: controllers by name, their segments,
// adapters and interfaces by position, object-bar texts and the boxes a
// refusal shows.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "di/objbar.h"
#include "objs/msgcat.h"
#include "objs/op.h"
#include "objs/records_phys.h"
#include "objs/vla.h"
#include "procconn_fixture.h"
#include "support/pools_fixture.h"
#include "support/scripted_user.h"

namespace maintest {

class CtrlStructTest : public ProcConnTest {
protected:
    using Texts = std::vector<std::string>;

    void SetUp() override
    {
        ProcConnTest::SetUp();
        dropUnits();
    }
    void TearDown() override
    {
        EXPECT_EQ(user.pending(), 0u) << "a step of the script was not taken";
        ProcConnTest::TearDown();
    }

    template <class T> static T* at(const tagVLA* list, int32_t i) { return reinterpret_cast<T*>(vla_get(list, i)); }
    static tagCONTROLLER* controllerNamed(const char* name)
    {
        for (tagHEADER* r : op_recordsOf(TYPE_CONTROLLER))
            if (std::strcmp(reinterpret_cast<tagCONTROLLER*>(r)->szName, name) == 0)
                return reinterpret_cast<tagCONTROLLER*>(r);
        return nullptr;
    }
    static tagSEGMENT* segmentOf(const tagCONTROLLER* controller, int32_t s)
    {
        return at<tagSEGMENT>(controller->vlaSegments, s);
    }
    // The segment's CU interfaces, adapter by adapter.
    static std::vector<tagCUINT*> cuIntsOf(const tagSEGMENT* segment)
    {
        std::vector<tagCUINT*> all;
        for (int32_t a = 0; a < vla_size(segment->vlaCAs); ++a) {
            const tagCA* ca = at<tagCA>(segment->vlaCAs, a);
            for (int32_t i = 0; i < vla_size(ca->vlaCuInts); ++i)
                all.push_back(at<tagCUINT>(ca->vlaCuInts, i));
        }
        return all;
    }
    static std::string bar(const void* object)
    {
        char text[RINGSTRING_SIZE] = {};
        objectBarText(object, text, sizeof text, 16);
        return text;
    }
    static kwbtest::BoxMatch box(const std::string& text)
    {
        return kwbtest::BoxMatch{text, std::nullopt, std::nullopt};
    }
    template <class Change> static void expectStoreUnchanged(Change change) { kwbtest::expectStoreUnchanged(change); }
};

} // namespace maintest
