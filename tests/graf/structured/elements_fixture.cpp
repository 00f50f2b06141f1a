/*
 * Puts up and takes down the sample plant, options and generator that the report element tests
 * share, prints report trees as comparable text, and rewires cabled paths on that plant. The
 * generator points at a limiter and the limiter at the options, so they are made from the options
 * up and dropped the other way round. The run mode is saved before it is changed and put back near
 * the end. The patching helpers work on whatever plant objects the set-up has left in the pools.
 */
#include "elements_fixture.h"

#include <vector>

#include "di/cable.h"
#include "di/cmint.h"
#include "di/find.h"
#include "di/relsets.h"
#include "hi/chpidtype.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/vla.h"

namespace kwbtest {
namespace {

// A child "cable" one level down with value C1 and attribute type=a gives a line of two blanks,
// then cable "C1" @type=a.
void dumpInto(const ReportNode& node, int depth, std::string& text)
{
    text.append(static_cast<size_t>(depth) * 2, ' ').append(node.name);
    if (!node.value.empty())
        text.append(" \"").append(node.value).append("\"");
    for (size_t i = 0; i < node.attributeNames.size(); ++i)
        text.append(" @").append(node.attributeNames[i]).append("=").append(node.attributeValues[i]);
    text.append("\n");
    for (const ReportNode* child : node.children)
        dumpInto(*child, depth + 1, text);
}

} // namespace

void ReportElementsTest::SetUp()
{
    PaintTest::SetUp();
    savedMode_ = getKWBMode();
    setKWBMode(KWBMODE_STANDALONE);
    reportOptions_resetForTest();
    reportOptions_createForTest();
    chpidTypeSet_createBuiltIn();
    plant_ = kwbplant::buildSamplePlant();
    PlacedModel::closeUnit();
    remakeGenerator();
}

void ReportElementsTest::TearDown()
{
    // The result is a plain pointer reached through the generator, so it has to be freed before
    // the generator goes.
    if (generator_)
        delete generator_->result;
    generator_.reset();
    limiter_.reset();
    reportOptions_resetForTest();
    setKWBMode(savedMode_);
    PaintTest::TearDown();
}

ReportGenerator& ReportElementsTest::remakeGenerator()
{
    if (generator_)
        delete generator_->result;
    generator_.reset();
    // The old generator is already gone here, because this assignment destroys the limiter it
    // pointed at.
    limiter_ = std::make_unique<ReportLimiter>(&options());
    generator_ = std::make_unique<ReportGenerator>(limiter_.get());
    return *generator_;
}

std::string ReportElementsTest::dump(const ReportNode& node, bool withNode)
{
    std::string text;
    if (withNode)
        dumpInto(node, 0, text);
    else
        for (const ReportNode* child : node.children)
            dumpInto(*child, 0, text);
    return text;
}

tagPATH* ReportElementsTest::path(size_t machine, int32_t number) const
{
    const tagVLA* paths = plant_.machines.at(machine)->vlaPaths;
    for (int32_t i = 0; i < vla_size(paths); ++i) {
        auto* found = reinterpret_cast<tagPATH*>(vla_get(paths, i));
        if (found->lNumber == number)
            return found;
    }
    // The failure is recorded but does not stop the test, so the caller goes on with a null path.
    ADD_FAILURE() << "no path " << number;
    return nullptr;
}

tagHCHPID* ReportElementsTest::chpid(size_t machine, int32_t number) const
{
    return path_findHChpid(path(machine, number));
}

tagCUINT* patchThroughTwoPatchports(tagPATH* direct)
{
    tagHEADER* end = patchEndThroughTwoPatchports(direct);
    EXPECT_EQ(end->type, TYPE_CUINT);
    return reinterpret_cast<tagCUINT*>(end);
}

tagHEADER* patchEndThroughTwoPatchports(tagPATH* direct)
{
    tagHEADER* interface = logcableSrc_getSubCmInt(direct, 0);
    OclTemplate<tagCONNECTOR> spare(4);
    obj_allSet(spare.getOclRef(), TYPE_CONNECTOR);
    std::vector<tagCONNECTOR*> free;
    // A connector with a neighbour above or below is in use, so taking it would break cabling of
    // the sample.
    for (tagCONNECTOR* connector : spare.toVector())
        if (connector->lpUpper == nullptr && connector->lpLower == nullptr && free.size() < 2)
            free.push_back(connector);
    EXPECT_EQ(free.size(), 2u);
    // The end is detached first, then the chain is built downwards as path, first connector,
    // second connector, end, with an upward reference set for each downward one.
    logcableSrc_removeSubCmInt(direct, interface);
    logcableSrc_insertSubCmInt(direct, free[0], 0);
    cmInt_setSuperObj(free[0], direct);
    free[0]->lpLower = &free[1]->cm.hdr;
    cmInt_setSuperObj(free[1], free[0]);
    free[1]->lpLower = interface;
    cmInt_setSuperObj(interface, free[1]);
    cable_assign(cable_saveNew("T1", CABLE_MM_JUMPER, "3"), free[0]);
    cable_assign(cable_saveNew("T2", CABLE_MM_JUMPER, "3"), free[1]);
    return interface;
}

} // namespace kwbtest
