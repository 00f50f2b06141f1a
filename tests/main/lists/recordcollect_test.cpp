/*
 * Makes a few records by hand in each test, collects them by the name of their kind and checks
 * which are listed. Several kinds share one record type and are told apart by a field or by what
 * the record is connected to. The lists are compared as a whole, so their order counts too.
 */
#include <gtest/gtest.h>

#include <vector>

#include "main/recordtype.h"
#include "recordcollect_fixture.h"

namespace liststest {
namespace {

TEST_F(RecordCollectTest, PoolKindsSkipFreeRecordsAndFollowTheListableRules)
{
    auto* kept = make<tagHDEV>(TYPE_HDEV);
    op_delete(record_header(make<tagHDEV>(TYPE_HDEV)));
    EXPECT_EQ(collect("Device"), std::vector<const void*>{kept});

    // Only ports marked as installed are listed.
    auto* installed = make<tagHPORT>(TYPE_HPORT);
    installed->eInstalled = 'Y';
    make<tagHPORT>(TYPE_HPORT)->eInstalled = 'N';
    EXPECT_EQ(collect("Port"), std::vector<const void*>{installed});

    auto* cabinet = make<tagCABINET>(TYPE_CABINET);
    auto* box = make<tagCABINET>(TYPE_CABINET);
    // Cabinets and general boxes are the same record type; this field alone decides under which
    // kind a record appears.
    box->lGeneralBox = 1;
    EXPECT_EQ(collect("Cabinet"), std::vector<const void*>{cabinet});
    EXPECT_EQ(collect("General Box"), std::vector<const void*>{box});
}

TEST_F(RecordCollectTest, ConnectorsByKindConnectionAndCabinet)
{
    auto* cabinet = make<tagCABINET>(TYPE_CABINET);
    auto* box = make<tagCABINET>(TYPE_CABINET);
    box->lGeneralBox = 1;
    auto* panel = make<tagPANEL>(TYPE_PANEL);
    panel->lpCabinet = cabinet;
    auto* boxPanel = make<tagPANEL>(TYPE_PANEL);
    boxPanel->lpCabinet = box;

    auto* patchport = make<tagCONNECTOR>(TYPE_CONNECTOR);
    // Kind 1 is a patchport or a general box port, depending on the cabinet that holds its panel.
    patchport->wKind = 1;
    patchport->lpPanel = panel;
    patchport->lpUpper = record_header(cabinet); // connected, and still no converter
    auto* boxPort = make<tagCONNECTOR>(TYPE_CONNECTOR);
    boxPort->wKind = 1;
    boxPort->lpPanel = boxPanel;
    auto* connected = make<tagCONNECTOR>(TYPE_CONNECTOR);
    connected->wKind = 6537;
    connected->lpUpper = record_header(cabinet);
    // A converter without an upper connection: not listed as "Converter", yet among the owners of
    // user fields.
    auto* loose = make<tagCONNECTOR>(TYPE_CONNECTOR);
    loose->wKind = 6538;

    EXPECT_EQ(collect("Converter"), std::vector<const void*>{connected});
    EXPECT_EQ(collect("Patchport"), std::vector<const void*>{patchport});
    EXPECT_EQ(collect("General Box Port"), std::vector<const void*>{boxPort});
    // Both converter kinds carry user fields, connected or not; patchports none.
    std::vector<const void*> userFieldObjects = collectUserFields();
    std::vector<const void*> expected = {cabinet, box, connected, loose};
    EXPECT_EQ(userFieldObjects, expected);
}

TEST_F(RecordCollectTest, KindsTheirDialogsSupply)
{
    // These kinds collect nothing without failing, while the two below are internal failures.
    EXPECT_TRUE(collect("MCF").empty());
    EXPECT_TRUE(collect("Configuration Package").empty());
    EXPECT_TRUE(collect("TWIL Connection").empty());
    // Made here instead of through collect(), so that the list can be deleted after the failing
    // calls.
    OCL list = ocl_new(0);
    EXPECT_INTERNAL_FAILURE(RecordType::find("Assign Cable")->collectObjects(&list));
    EXPECT_INTERNAL_FAILURE(RecordType::find("Operating System")->collectObjects(&list));
    ocl_del(list);
}

} // namespace
} // namespace liststest
