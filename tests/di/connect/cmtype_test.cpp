/*
 * Changes the type of an interface that hangs below a source and checks that the converter above
 * it and its serial link follow. A test first builds a source, then hangs an interface from it in
 * the state its type needs there, and only then changes the type. The cmInt_canChangeTo checks
 * only answer yes or no, while the cmInt_changeTypeTo actions report whether something had to be
 * adapted and raise an internal failure when the change is refused. Several tests run both on the
 * same arrangement, so that check and action must agree.
 */
#include "di/cmtype.h"

#include <gtest/gtest.h>

#include <string>

#include "chain_fixture.h"
#include "di/dirsoc.h"
#include "di/tambolink.h"
#include "di_fixture.h"
#include "objs/msgcat.h"
#include "objs/op.h"
#include "plat/msgbox.h"
#include "support/scripted_user.h"

namespace {

class TypeChanges : public kwbtest::ChainOn<kwbtest::DiTest> {
protected:
    enum Source { DirectorLink, CrossbarLink, ParallelPath, SerialPath };

    static tagHEADER* source(Source kind)
    {
        switch (kind) {
        case DirectorLink: {
            tagDIRSOC* socket = dirSoc_create(0x21, dir_saveNew());
            dirSoc_setGender(socket, TYPE_DIRLINK);
            return socket->lpDirPL;
        }
        case CrossbarLink:
            return hdr(undo_saveNew(TYPE_LINK));
        case ParallelPath:
            return hdr(path(0x10, INTTYPE_PARALLEL));
        case SerialPath:
            return hdr(path(0x10, INTTYPE_SERIAL));
        }
        return nullptr;
    }

    // A CU interface of the type hanging from the source as the connect
    // engine leaves it: through the converter its type needs there.
    static tagCUINT* connected(tagHEADER* top, int32_t type)
    {
        tagCUINT* c = cuInt(type);
        addHead(top, c);
        const bool serialSource = top->type == TYPE_DIRLINK ||
                                  (top->type == TYPE_PATH && reinterpret_cast<tagPATH*>(top)->lInterfaceType == 2);
        // The converter is named from top to bottom, so a parallel interface below a serial source
        // gets serial-to-parallel. The last branch is left with serial below serial, which needs a
        // serial link instead; parallel below parallel needs nothing.
        if (serialSource && type == INTTYPE_PARALLEL)
            cmInt_addConverter(c, CONNECTOR_SERIAL_TO_PARALLEL);
        else if (!serialSource && type == INTTYPE_SERIAL)
            cmInt_addConverter(c, CONNECTOR_PARALLEL_TO_SERIAL);
        else if (type == INTTYPE_SERIAL)
            tamboLink_build(&c->cm);
        return c;
    }

    // Looks only at the object directly above, so 0 means that no converter is the immediate
    // neighbour.
    static uint16_t kindAbove(const tagCUINT* c)
    {
        return physObj_isConverter(c->lpSuper) ? reinterpret_cast<tagCONNECTOR*>(c->lpSuper)->wKind : 0;
    }
};

TEST_F(TypeChanges, EachSourceGetsOrLosesItsConverter)
{
    struct Case {
        const char* what;
        Source source;
        int32_t to;
        uint16_t before; // converter kind above, 0 none
        uint16_t after;
        bool linked; // the CU interface owns a serial link afterwards
    } cases[] = {
        {"serial below a director link", DirectorLink, INTTYPE_SERIAL, 6537, 0, true},
        {"serial below a parallel path", ParallelPath, INTTYPE_SERIAL, 0, 6538, true},
        {"serial below a serial path", SerialPath, INTTYPE_SERIAL, 6537, 0, true},
        {"parallel below a director link", DirectorLink, INTTYPE_PARALLEL, 0, 6537, false},
        {"parallel below a crossbar link", CrossbarLink, INTTYPE_PARALLEL, 6538, 0, false},
        {"parallel below a parallel path", ParallelPath, INTTYPE_PARALLEL, 6538, 0, false},
        {"parallel below a serial path", SerialPath, INTTYPE_PARALLEL, 0, 6537, false},
    };
    for (const Case& k : cases) {
        tagHEADER* top = source(k.source);
        // Each row starts from the opposite type. The first row ends serial below a director link,
        // so it starts parallel with the converter 6537 above it, and the change must remove that
        // converter and build the link.
        const int32_t from = k.to == INTTYPE_SERIAL ? INTTYPE_PARALLEL : INTTYPE_SERIAL;
        tagCUINT* c = connected(top, from);
        ASSERT_EQ(kindAbove(c), k.before) << k.what;
        const int32_t adapted = k.to == INTTYPE_SERIAL ? cmInt_changeTypeToSerial(c) : cmInt_changeTypeToParallel(c);
        EXPECT_EQ(adapted, 1) << k.what;
        EXPECT_EQ(c->cm.lInterfaceType, k.to) << k.what;
        EXPECT_EQ(kindAbove(c), k.after) << k.what;
        // The logical superior is looked up past a converter, so it must be the source whether one
        // was just added or removed.
        EXPECT_EQ(cableSrc_logSuper(c->lpSuper), top) << k.what;
        EXPECT_EQ(c->cm.lpTamboLink != nullptr, k.linked) << k.what;
        EXPECT_EQ(k.to == INTTYPE_SERIAL ? cmInt_changeTypeToSerial(c) : cmInt_changeTypeToParallel(c), 0)
            << k.what << ": nothing more to do";
    }
}

TEST_F(TypeChanges, BelowACrossbarLinkAnInterfaceStaysParallel)
{
    // The action for this pair exists, but the check refuses it first.
    tagCUINT* c = connected(source(CrossbarLink), INTTYPE_PARALLEL);
    EXPECT_FALSE(cmInt_canChangeToSerial(c, nullptr));
    EXPECT_INTERNAL_FAILURE(cmInt_changeTypeToSerial(c));
}

TEST_F(TypeChanges, ADaisyChainOnASerialPathKeepsItsParallelInterface)
{
    tagHEADER* p = source(SerialPath);
    tagCUINT* first = connected(p, INTTYPE_PARALLEL);
    // The second interface on the same path makes this a daisy chain, and that blocks the change:
    // the next test succeeds with the same source and type but one interface.
    connected(p, INTTYPE_PARALLEL);
    EXPECT_FALSE(cmInt_canChangeToSerial(first, nullptr)) << "silently without a window";

    char expected[RINGSTRING_SIZE];
    std::snprintf(expected, sizeof expected, RingString(3365), name(first).c_str());
    kwbtest::ScriptedUser user;
    plat_clearUserLog();
    user.answerBox(IDOK, {std::string(expected), kAppName, MB_OK | MB_ICONERROR, mainWindow()});
    EXPECT_FALSE(cmInt_canChangeToSerial(first, mainWindow()));
    EXPECT_EQ(user.log(PlatLogKind::Beep), (std::vector<std::string>{"beep 0x0"}));
    EXPECT_EQ(first->cm.lInterfaceType, INTTYPE_PARALLEL);
    EXPECT_INTERNAL_FAILURE(cmInt_changeTypeToSerial(first));
}

TEST_F(TypeChanges, OnASingleChainTheConverterGoesAndTheLinkIsBuilt)
{
    tagHEADER* p = source(SerialPath);
    tagCUINT* c = connected(p, INTTYPE_PARALLEL);
    EXPECT_TRUE(cmInt_canChangeToSerial(c, nullptr));
    EXPECT_EQ(cmInt_changeTypeToSerial(c), 1);
    EXPECT_EQ(c->lpSuper, p);
    // No connector is left in the store, so the converter was deleted and not merely unlinked.
    EXPECT_EQ(op_countObjs(TYPE_CONNECTOR), 0);
    ASSERT_NE(c->cm.lpTamboLink, nullptr);
    EXPECT_EQ(kwbtest::PhysTest::elements<tagHEADER>(c->cm.lpTamboLink->vlaMembers),
              (std::vector<tagHEADER*>{p, hdr(c)}));
}

TEST_F(TypeChanges, OtherTypesOnlyWithoutAnUpperObject)
{
    tagCUINT* loose = cuInt(INTTYPE_SERIAL);
    EXPECT_TRUE(cmInt_canChangeToOther(loose, nullptr));
    // The 0 means that nothing had to be adapted, not that the call was refused: the type does
    // change.
    EXPECT_EQ(cmInt_changeTypeToOther(loose, INTTYPE_IOC), 0);
    EXPECT_EQ(loose->cm.lInterfaceType, INTTYPE_IOC);
    EXPECT_TRUE(cmInt_canChangeToSerial(loose, nullptr));
    EXPECT_TRUE(cmInt_canChangeToParallel(loose, nullptr));

    tagCUINT* hung = connected(source(SerialPath), INTTYPE_SERIAL);
    EXPECT_FALSE(cmInt_canChangeToOther(hung, nullptr));
    EXPECT_INTERNAL_FAILURE(cmInt_changeTypeToOther(hung, INTTYPE_IOC));
    // The type is written directly because the action has just refused it. This gives a hung
    // interface of another type, which may become neither serial nor parallel.
    hung->cm.lInterfaceType = INTTYPE_INTERNAL;
    EXPECT_FALSE(cmInt_canChangeToSerial(hung, nullptr));
    EXPECT_FALSE(cmInt_canChangeToParallel(hung, nullptr));
}

TEST_F(TypeChanges, ASerialInterfaceBelowAPatchportNeedsASerialSource)
{
    struct Case {
        Source source;
        bool allowed;
    } cases[] = {{DirectorLink, true}, {SerialPath, true}, {ParallelPath, false}, {CrossbarLink, false}};
    for (const Case& k : cases) {
        tagCUINT* c = cuInt(INTTYPE_SERIAL);
        // The patchport is the direct neighbour of the interface, so the answer has to come from
        // the source further up.
        tagCONNECTOR* pp = connectorBetween(CONNECTOR_PATCHPORT, nullptr, c);
        addHead(source(k.source), pp);
        EXPECT_EQ(cmInt_canChangeToParallel(c, nullptr), k.allowed) << k.source;
    }
}

} // namespace
