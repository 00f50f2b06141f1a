/*
 * Checks the matrix that tells, for every two ports of a director, whether routes use the pair, in
 * what way, and whether it is permitted. Setting a director computes the matrix from the routes in
 * the model, and later queries read the stored bits. A change to the port configuration is seen
 * only after setDirty, which either renews one pair or leaves the whole matrix to be computed at
 * the next query. initCount tells the full computations apart from such single updates, and
 * implied sockets are derived from the used pairs.
 */
#include "di/cmatrix.h"

#include <gtest/gtest.h>

#include "di/dirsoc.h"
#include "hi/hswitch.h"
#include "route_fixture.h"
#include "support/assert_hook.h"
#include "support/host_model.h"

namespace {

// Two fibre-channel directors, 1 chained at 12 to 40 of 2. Unmanaged c1
// and managed c2 enter 1 and cross 2 from 40 to link 30; managed c3 enters
// 2 at 32 towards 30; managed Tambo d enters 2 at 33, dedicated to link 31.
class Matrix : public kwbtest::RouteModel {
protected:
    void SetUp() override
    {
        RouteModel::SetUp();
        first = director(1, {0x10, 0x11, 0x12}, "6512");
        dir = director(2, {0x40, 0x30, 0x31, 0x32, 0x33}, "6512");
        visualise(first);
        // The configuration of the second director is kept because a test changes port states in
        // it.
        config = visualise(dir);
        chain(dirPort(first, 0x12), dirPort(dir, 0x40));
        linkToTarget(dir, 0x30, 0);
        linkToTarget(dir, 0x31, 1);
        tagHCHPID* c1 = chpid(14, 2);
        tagHCHPID* c2 = chpid(14, 2);
        tagHCHPID* c3 = chpid(14, 2);
        tagHCHPID* d = chpid(3);
        c2->eManaged = 'Y';
        c3->eManaged = 'Y';
        d->eManaged = 'Y';
        entryOf(c1, first, 0x10);
        entryOf(c2, first, 0x11);
        entryOf(c3, dir, 0x32);
        entryOf(d, dir, 0x33);
        dedicate(dir, 0x33, 0x31);
        for (tagHCHPID* c : {c1, c2, c3})
            attach(c, cu, 0x30);
        // The unit is bound to segment 1 of the target, the index that link 31 was connected with,
        // so this route leaves through the dedicated port.
        attach(d, boundCu(segment(target, 1)));
    }
    void TearDown() override
    {
        // Switch types are loaded by one test and would otherwise stay for those that follow.
        kwbtest::loadSwitchTypes({});
        RouteModel::TearDown();
    }
    // The ports of the sockets that cMatrix_impliedDirSocSet gives for the
    // socket of one port.
    static std::vector<int32_t> impliedPorts(ConnectionMatrix* matrix, int32_t port)
    {
        // The output list starts empty, and the returned count must agree with its size. The ports
        // are reported in list order, so callers check the order too.
        OCL given = ocl_add(ocl_new(1), reinterpret_cast<intptr_t>(matrix->getDirSoc(port)));
        OCL out = ocl_new(4);
        const int32_t count = cMatrix_impliedDirSocSet(matrix, given, &out);
        std::vector<int32_t> ports;
        for (int32_t i = 0; i < ocl_size(out); ++i)
            ports.push_back(reinterpret_cast<const tagDIRSOC*>(ocl_at(out, i))->lPortNum);
        EXPECT_EQ(count, static_cast<int32_t>(ports.size()));
        ocl_del(given);
        ocl_del(out);
        return ports;
    }

    tagDIR* first = nullptr;
    tagDIR* dir = nullptr;
    tagPORTCONFIGSET* config = nullptr;
};

TEST_F(Matrix, EachPairTellsHowTheRoutesUseIt)
{
    ConnectionMatrix matrix(false, true);
    matrix.setDir(dir);
    struct Case {
        int32_t a, b;
        bool dynamic, dedicated, managedOnly;
    } cases[] = {
        {0x40, 0x30, true, false, false}, // from a managed and an unmanaged CHPID
        {0x32, 0x30, true, false, true},  // from a managed CHPID only
        {0x33, 0x31, false, true, false}, // dedicated, though from a managed CHPID
        {0x40, 0x31, false, false, false}, {0x32, 0x33, false, false, false},
    };
    for (const Case& c : cases) {
        const bool used = c.dynamic || c.dedicated;
        // Each pair is asked both ways round, since callers may name the ports in either order.
        for (auto [a, b] : {std::pair{c.a, c.b}, std::pair{c.b, c.a}}) {
            EXPECT_EQ(matrix.isUsedDynamic(a, b), c.dynamic) << a << "-" << b;
            EXPECT_EQ(matrix.isUsedDedicated(a, b), c.dedicated) << a << "-" << b;
            // The managed-only answer counts only together with dynamic use. Pair 33-31 comes from
            // a managed CHPID but is dedicated, so the combination is false.
            EXPECT_EQ(matrix.isManagedOnly(a, b) && matrix.isUsedDynamic(a, b), c.managedOnly) << a << "-" << b;
            EXPECT_EQ(matrix.isPermitted(a, b), used) << a << "-" << b;
            EXPECT_EQ(matrix.isOnDefinedRoute(a, b), used) << a << "-" << b;
        }
    }
    // All the queries above were answered from the one computation in setDir.
    EXPECT_EQ(matrix.initCount(), 1);
}

TEST_F(Matrix, EveryBitIsSymmetricAndOnlyThisDirectorsHopsCount)
{
    ConnectionMatrix matrix(false, true);
    matrix.setDir(dir);
    ConnectionMatrix entry(false, true);
    entry.setDir(first);
    int32_t used = 0;
    for (int32_t a = 0; a < CMATRIX_PORTS; ++a)
        for (int32_t b = 0; b < CMATRIX_PORTS; ++b) {
            ASSERT_EQ(matrix.isUsedDynamic(a, b), matrix.isUsedDynamic(b, a));
            ASSERT_EQ(matrix.isUsedDedicated(a, b), matrix.isUsedDedicated(b, a));
            ASSERT_EQ(matrix.isPermitted(a, b), matrix.isPermitted(b, a));
            ASSERT_EQ(matrix.isManagedOnly(a, b), matrix.isManagedOnly(b, a));
            ASSERT_EQ(matrix.isOnDefinedRoute(a, b), matrix.isOnDefinedRoute(b, a));
            // Counts ordered pairs: 40-30, 32-30 and 33-31 appear twice each, which makes six.
            used += matrix.isUsed(a, b) ? 1 : 0;
            if (entry.isUsed(a, b)) {
                // Exactly one of the two ports has to be 12. This also rules out a port paired
                // with itself.
                EXPECT_TRUE((a == 0x12) != (b == 0x12)) << "the entry director's pairs lead to its chained port";
            }
        }
    EXPECT_EQ(used, 6) << "three pairs, both ways";
    EXPECT_TRUE(entry.isUsedDynamic(0x10, 0x12));
    EXPECT_TRUE(entry.isUsedDynamic(0x11, 0x12));
}

TEST_F(Matrix, ADirectorWithoutRoutesHasNoUsedPermittedOrDefinedPair)
{
    tagDIR* idle = director(3, {0x50, 0x51}, "6512");
    // Having a configuration is not enough: without a route, no pair may come out as permitted.
    visualise(idle);
    ConnectionMatrix matrix(true, true);
    matrix.setDir(idle);
    for (int32_t a = 0; a < CMATRIX_PORTS; ++a)
        for (int32_t b = 0; b < CMATRIX_PORTS; ++b)
            ASSERT_FALSE(matrix.isUsed(a, b) || matrix.isPermitted(a, b) || matrix.isOnDefinedRoute(a, b));
}

TEST_F(Matrix, ADirtyPairIsReevaluatedOnlyWhereItMatters)
{
    ConnectionMatrix matrix(false, true);
    matrix.setDir(dir);
    matrix.setDir(dir);
    EXPECT_EQ(matrix.initCount(), 1) << "the same director again is not recomputed";

    portConfigSet_setPortConnectionState(config, 0x32, 0x30, 'P');
    // The stored bit still answers, although the configuration already prohibits the pair.
    EXPECT_TRUE(matrix.isPermitted(0x32, 0x30)) << "until the owner tells";
    matrix.setDirty(0x32, 0x30);
    // Reported as 32-30 and asked as 30-32: renewing a pair has to update both directions.
    EXPECT_FALSE(matrix.isPermitted(0x30, 0x32));
    portConfigSet_setPortConnectionState(config, 0x32, 0x30, 'A');
    matrix.setDirty(0x30, 0x32);
    EXPECT_TRUE(matrix.isPermitted(0x32, 0x30));
    // No route uses 32-31, so there is nothing to evaluate and it stays not permitted.
    matrix.setDirty(0x32, 0x31);
    EXPECT_FALSE(matrix.isPermitted(0x32, 0x31)) << "an unused pair is not touched";
    EXPECT_EQ(matrix.initCount(), 1);

    matrix.setDirty(0x40, 0x30);
    EXPECT_EQ(matrix.initCount(), 1) << "a chained port only makes the matrix stale";
    EXPECT_TRUE(matrix.isUsedDynamic(0x40, 0x30));
    // The query in between did the computing, not setDirty, which left the count at 1.
    EXPECT_EQ(matrix.initCount(), 2);

    // Without a director the matrix drops its state and computes nothing. The two calls that
    // follow add one computation each, from 2 to 4, even though dir had been computed before.
    matrix.setDir(nullptr);
    EXPECT_INTERNAL_FAILURE(matrix.isUsed(0x40, 0x30));
    matrix.setDir(first);
    matrix.setDir(dir);
    EXPECT_EQ(matrix.initCount(), 4) << "another director is computed at once";
}

TEST_F(Matrix, ImpliedSocketsFollowUsedPairsButNeverTheInternalPort)
{
    ConnectionMatrix matrix(false, true);
    matrix.setDir(dir);
    // The search goes on from each port found: 40 is used with 30, and 30 with 32. The given port
    // comes first, then the others as they are reached.
    EXPECT_EQ(impliedPorts(&matrix, 0x40), (std::vector<int32_t>{0x40, 0x30, 0x32}));
    EXPECT_EQ(impliedPorts(&matrix, 0x33), (std::vector<int32_t>{0x33, 0x31}));
    // Makes 32 the internal port of this switch type. The matrix is not set again, so the internal
    // port is looked up when the implied sockets are asked for.
    kwbtest::loadSwitchTypes({{"6512", "", 0x32, 'Y'}});
    EXPECT_EQ(impliedPorts(&matrix, 0x40), (std::vector<int32_t>{0x40, 0x30}));
    // Only ports reached on the way are left out for being internal; a given one stays and is
    // followed to 30 and 40.
    EXPECT_EQ(impliedPorts(&matrix, 0x32), (std::vector<int32_t>{0x32, 0x30, 0x40}))
        << "given, the internal port is taken";
}

TEST_F(Matrix, WrongPortsAndAMissingDirectorAreInternalFailures)
{
    ConnectionMatrix none(false, true);
    // Port 0 is a valid number, so the missing director alone is the reason to fail.
    EXPECT_INTERNAL_FAILURE(none.isUsedDynamic(0, 0));
    ConnectionMatrix matrix(false, true);
    matrix.setDir(dir);
    // One value just past each end of the range, once as the first port and once as the second.
    for (auto [a, b] : {std::pair{256, 0}, std::pair{0, -1}}) {
        EXPECT_INTERNAL_FAILURE(matrix.isUsedDedicated(a, b));
        EXPECT_INTERNAL_FAILURE(matrix.setDirty(a, b));
    }
    // The number lies within the matrix, but the director has no such port.
    EXPECT_INTERNAL_FAILURE(matrix.getDirSoc(0x99)) << "no host port";
    OCL notEmpty = ocl_add(ocl_new(1), 0);
    EXPECT_INTERNAL_FAILURE(cMatrix_impliedDirSocSet(&matrix, nullptr, &notEmpty));
    ocl_del(notEmpty);
}

} // namespace
