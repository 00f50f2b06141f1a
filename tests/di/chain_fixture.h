// Cable chains built by hand, as the connect engine will build them: cable
// ends hung below their upper objects, connectors between, and the chain
// heads in their sources.
#pragma once

#include <string>

#include "di/cable.h"
#include "di/cmint.h"
#include "di/connector.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/objname.h"
#include "di/pcu.h"
#include "objs/msgcat.h"
#include "phys_fixture.h"
#include "support/objs_start.h"

namespace kwbtest {

// The builders over any fixture that starts the pools.
template <class Base> class ChainOn : public Base {
protected:
    void TearDown() override
    {
        connector_clearAllConnectorLists();
        Base::TearDown();
    }

    // The object directly above the cable end.
    static void setUpper(void* end, void* upper)
    {
        auto* object = static_cast<tagHEADER*>(upper);
        switch (static_cast<tagHEADER*>(end)->type) {
        case TYPE_CUINT:
            static_cast<tagCUINT*>(end)->lpSuper = object;
            break;
        case TYPE_PORT:
            static_cast<tagPORT*>(end)->lpSuper = object;
            break;
        case TYPE_DIRPORT:
            static_cast<tagDIRPORT*>(end)->lpSuper = object;
            break;
        case TYPE_CONNECTOR:
            static_cast<tagCONNECTOR*>(end)->lpUpper = object;
            break;
        case TYPE_HOSINT:
            static_cast<tagHOSINT*>(end)->lpDevInt = static_cast<tagDEVINT*>(upper);
            break;
        default:
            FAIL() << "no cable end";
        }
    }

    // A connector of the kind hung between upper (may be null) and lower.
    static tagCONNECTOR* connectorBetween(uint16_t kind, void* upper, void* lower)
    {
        tagCONNECTOR* c = connector_saveNew(kind);
        c->lpUpper = static_cast<tagHEADER*>(upper);
        c->lpLower = static_cast<tagHEADER*>(lower);
        if (lower != nullptr)
            setUpper(lower, c);
        return c;
    }

    // Appends the chain element whose top is `head` to the logical source.
    static void addHead(void* source, void* head)
    {
        logcableSrc_insertSubCmInt(source, head, logcableSrc_getnSubCmInts(source));
        setUpper(head, source);
    }

    static tagCUINT* cuInt(int32_t type = INTTYPE_SERIAL)
    {
        tagCUINT* c = cuInt_saveNew();
        c->cm.lInterfaceType = type;
        return c;
    }

    static tagPATH* path(int32_t number = 0x10, int32_t type = INTTYPE_SERIAL) { return path_saveNew(number, type); }

    static tagCABLE* cabled(void* end, const char* label, int16_t type, const char* length = "")
    {
        tagCABLE* cable = cable_saveNew(label, type, length);
        static_cast<tagCMINT*>(end)->lpCable = cable;
        return cable;
    }

    static std::string name(const void* object)
    {
        char text[RINGSTRING_SIZE];
        nameObjectBarText(object, text, sizeof text);
        return text;
    }
    static std::string shortName(const void* object)
    {
        char text[RINGSTRING_SIZE];
        shortNameObjectBarText(object, text, sizeof text);
        return text;
    }

    static tagHEADER* hdr(const void* record) { return const_cast<tagHEADER*>(static_cast<const tagHEADER*>(record)); }

    // A controller of two segments, each with one serial CU interface.
    static tagCONTROLLER* twoSegments(bool linkage)
    {
        tagCONTROLLER* c = controller_createInSubsystem(subsystem_saveNew(Base::subsystemType()), "L", "S");
        for (int s = 0; s < 2; ++s)
            cuInt_addToCA(CA_addToSegment(segment_createInController(c, "S"), "A"), "I", -1, INTTYPE_SERIAL);
        if (linkage)
            c->wFlags |= CONTROLLER_LINKAGE;
        return c;
    }
    static tagCUINT* cuIntOf(const tagCONTROLLER* c, int segment)
    {
        const auto* s = reinterpret_cast<const tagSEGMENT*>(vla_get(c->vlaSegments, segment));
        const auto* ca = reinterpret_cast<const tagCA*>(vla_get(s->vlaCAs, 0));
        return reinterpret_cast<tagCUINT*>(vla_get(ca->vlaCuInts, 0));
    }
};

class ChainTest : public ChainOn<PhysTest> {
protected:
    // The cable texts read the diagram's view mode from the settings.
    void SetUp() override
    {
        startObjs();
        PhysTest::SetUp();
    }
};

} // namespace kwbtest
