// The fibre-link check's finer rules of a link's two ends and its middle,
// each broken on a small model of one link, and the same links built right.
#include <algorithm>
#include <functional>

#include <plat/msgbox.h>

#include "di/cmint.h"
#include "di/connector.h"
#include "di/join.h"
#include "di/newdel.h"
#include "hi/chpidtype.h"
#include "main/validat.h"
#include "objs/op.h"
#include "objs/records_dir.h"
#include "objs/records_host.h"
#include "objs/records_phys.h"
#include "objs/vla.h"
#include "support/cable_hang.h"
#include "support/large_install.h"
#include "support/sample_file.h"
#include "validate_fixture.h"

namespace {

// Checks validat_fiberLinks against small models built by hand, then against two whole
// installations. In the first test each case builds its records and one link over them, runs the
// check, compares its result and the box it shows, and deletes the link before the next case. The
// check takes no argument and works on the store, so the records a test leaves there matter to
// what follows. The director and its port numbers are shared by the cases of one test.
class FiberLinkTest : public maintest::ValidateTest {
protected:
    // A link over the members, top first, owned by the last.
    static tagTAMBOLINK* linkOf(std::initializer_list<void*> members)
    {
        // The list must name at least one member, because the last is read at end() - 1. The
        // members come as void pointers, so the record given last must begin with its tagCMINT for
        // the cast to reach lpTamboLink.
        auto* link = reinterpret_cast<tagTAMBOLINK*>(undo_saveNew(TYPE_TAMBOLINK));
        link->vlaMembers = vla_saveNew(4);
        for (void* m : members)
            vla_append(link->vlaMembers, reinterpret_cast<intptr_t>(m));
        static_cast<tagCMINT*>(*(members.end() - 1))->lpTamboLink = link;
        return link;
    }
    static tagPATH* serialPath() { return path_saveNew(1, INTTYPE_SERIAL); }
    static tagCUINT* cuInt(int32_t type)
    {
        tagCUINT* cuInt = cuInt_saveNew();
        cmInt_setType(&cuInt->cm, type);
        return cuInt;
    }
    // The first call makes the director and later calls reuse it, each with the next port number.
    // Deleting a link does not take its ports back, so the number must keep rising: the converter
    // cases take 0x10 and 0x11, the director pair 0x12 and 0x13, the patchport case 0x14.
    tagDIRPORT* dirPort()
    {
        if (dir_ == nullptr) {
            // Named by its switch.
            dir_ = dir_saveNew();
            dir_->lpHSwitch = reinterpret_cast<tagHSWITCH*>(undo_saveNew(TYPE_HSWITCH));
            dir_->lpHSwitch->ulSwitchNum = 0x21;
        }
        return reinterpret_cast<tagDIRPORT*>(dirSoc_create(nextPort_++, dir_)->lpDirPL);
    }

private:
    tagDIR* dir_ = nullptr;
    int32_t nextPort_ = 0x10;
};

TEST_F(FiberLinkTest, EachEndAndMiddleRuleIsToldWithTheLinksObjectsAndTheLinksBuiltRightPass)
{
    struct Case {
        const char* what;
        // Building is put off until the case's turn in the loop, so that a broken link is not in
        // the store while another case is checked.
        std::function<tagTAMBOLINK*()> build;
        const char* finding; // null: the link passes
    };
    const Case cases[] = {
        {"a converter on top open below",
         [&] {
             tagCONNECTOR* converter = connector_saveNew(CONNECTOR_PARALLEL_TO_SERIAL);
             kwbtest::hangCableEnd(path_saveNew(2, INTTYPE_PARALLEL), converter);
             tagDIRPORT* port = dirPort();
             // The port only names the converter as the object above it. No cable end is hung
             // between them, which leaves the converter cabled on its upper side alone; the next
             // case differs just here.
             cmInt_setSuperObj(port, converter);
             return linkOf({converter, port});
         },
         "The fiber link begins at a converter not connected on both sides"},
        {"a converter on top connected on both sides",
         [&] {
             tagCONNECTOR* converter = connector_saveNew(CONNECTOR_PARALLEL_TO_SERIAL);
             kwbtest::hangCableEnd(path_saveNew(2, INTTYPE_PARALLEL), converter);
             tagDIRPORT* port = dirPort();
             kwbtest::hangCableEnd(converter, port);
             return linkOf({converter, port});
         },
         nullptr},
        {"the upper CU interface of a pair hanging from nothing",
         [] {
             tagCUINT* upper = cuInt(INTTYPE_SERIAL);
             tagCUINT* lower = cuInt(INTTYPE_SERIAL);
             // Only the lower interface gets an object above it. The upper one, first in the link,
             // has none, and that is the finding.
             cmInt_setSuperObj(lower, upper);
             return linkOf({upper, lower});
         },
         "The fiber link begins at a CU interface without a cable source"},
        {"the upper CU interface of a pair owning the link",
         [] {
             tagCUINT* upper = cuInt(INTTYPE_SERIAL);
             tagCUINT* lower = cuInt(INTTYPE_SERIAL);
             cmInt_setSuperObj(lower, upper);
             // Gives the upper interface something above it, so that the missing cable source is
             // not what is told. The loop alone passes, as the next case shows.
             cmInt_setSuperObj(upper, lower);
             tagTAMBOLINK* link = linkOf({upper, lower});
             // The link now has two owners, its first member as well as its last, and this alone
             // makes the finding.
             upper->cm.lpTamboLink = link;
             return link;
         },
         "The fiber link begins at a CU interface with a link of its own"},
        {"a pair of CU interfaces whose chain loops back",
         [] {
             tagCUINT* upper = cuInt(INTTYPE_SERIAL);
             tagCUINT* lower = cuInt(INTTYPE_SERIAL);
             cmInt_setSuperObj(lower, upper);
             cmInt_setSuperObj(upper, lower);
             return linkOf({upper, lower});
         },
         nullptr},
        {"the upper director port of a pair owning the link",
         [&] {
             tagDIRPORT* upper = dirPort();
             tagDIRPORT* lower = dirPort();
             // The path gives the upper port a cable source but is not a member, so the link still
             // begins at the port.
             kwbtest::hangCableEnd(serialPath(), upper);
             cmInt_setSuperObj(lower, upper);
             tagTAMBOLINK* link = linkOf({upper, lower});
             upper->cm.lpTamboLink = link;
             return link;
         },
         "The fiber link begins at a director port with a link of its own"},
        {"a patchport open below",
         [&] {
             tagPATH* path = serialPath();
             tagCONNECTOR* patchport = connector_saveNew(CONNECTOR_PATCHPORT);
             kwbtest::hangCableEnd(path, patchport);
             tagDIRPORT* port = dirPort();
             // As with the open converter, the port names the patchport without a cable end hung
             // from it. The patchport is neither first nor last here, so the rule for the middle
             // of a link applies.
             cmInt_setSuperObj(port, patchport);
             return linkOf({path, patchport, port});
         },
         "The fiber link has an incomplete connector"},
        {"a converter at the bottom open below",
         [] {
             tagPATH* path = serialPath();
             tagCONNECTOR* converter = connector_saveNew(CONNECTOR_SERIAL_TO_PARALLEL);
             kwbtest::hangCableEnd(path, converter);
             // The converter is last and therefore owns the link, with nothing hung below it.
             return linkOf({path, converter});
         },
         "The fiber link ends at a converter not connected on both sides"},
        {"a parallel CU interface at the bottom",
         [] {
             tagPATH* path = serialPath();
             tagCUINT* bottom = cuInt(INTTYPE_PARALLEL);
             kwbtest::hangCableEnd(path, bottom);
             return linkOf({path, bottom});
         },
         "The fiber link ends at a CU interface that is not serial"},
        {"a serial CU interface below a patchport",
         [] {
             tagPATH* path = serialPath();
             tagCONNECTOR* patchport = connector_saveNew(CONNECTOR_PATCHPORT);
             kwbtest::hangCableEnd(path, patchport);
             tagCUINT* bottom = cuInt(INTTYPE_SERIAL);
             kwbtest::hangCableEnd(patchport, bottom);
             return linkOf({path, patchport, bottom});
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tagTAMBOLINK* link = c.build();
        // The log of boxes grows over all cases, so each case counts from where the former one
        // stopped.
        const size_t shownBefore = boxes().size();
        if (c.finding != nullptr)
            user.answerBox(IDOK);
        EXPECT_EQ(validat_fiberLinks(), c.finding == nullptr);
        const std::vector<std::string> shown = boxes();
        // Stops the test when the count is wrong, since back() below needs at least one box.
        ASSERT_EQ(shown.size(), shownBefore + (c.finding != nullptr ? 1 : 0));
        if (c.finding != nullptr) {
            const std::string& box = shown.back();
            // The quote mark is searched for together with the text, so the finding has to stand
            // at the start of the quoted message.
            EXPECT_NE(box.find(std::string("\"") + c.finding), std::string::npos) << box;
            // The finding, an empty line, and a line for each object of the link.
            const size_t lines = static_cast<size_t>(std::count(box.begin(), box.end(), '\n')) + 1;
            // The open patchport's link has three members, so its box has 2 + 3 = 5 lines, which
            // is four line breaks and the one added above.
            EXPECT_EQ(lines, 2 + static_cast<size_t>(vla_size(link->vlaMembers))) << box;
        }
        // A link left in the store would be checked again with the next case and spoil its result.
        op_delete(&link->hdr);
    }
}

// Models that hold together, with fibre links through patchports and
// converters: every link passes silently.
TEST_F(FiberLinkTest, TheBundledSampleAndTheLargeInstallationPass)
{
    ASSERT_TRUE(kwbtest::readSampleFile());
    // Without a link in the store the check would have nothing to refuse, and its passing would
    // prove nothing.
    ASSERT_GT(op_countObjs(TYPE_TAMBOLINK), 0);
    EXPECT_TRUE(validat_fiberLinks());

    // The sample's records go before the second model is built, so that the next check sees the
    // large installation alone. The built-in CHPID types are created again in the new pools first.
    op_freePools();
    op_allocPools();
    chpidTypeSet_createBuiltIn();
    kwbtest::HostModel host;
    kwbtest::LargeInstallationOptions options;
    options.patchports = true;
    options.daisyChains = true;
    kwbtest::buildLargeInstallation(host, 1, options);
    ASSERT_GT(op_countObjs(TYPE_TAMBOLINK), 0);
    EXPECT_TRUE(validat_fiberLinks());
    // Covers both models, as the log is not emptied between them.
    EXPECT_TRUE(boxes().empty());
}

} // namespace
