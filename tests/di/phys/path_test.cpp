/*
 * Checks queries that start at a path or a segment and follow the cables around it: the number
 * text, the partner across a linkage controller and the director links above a segment. Each test
 * builds its own few objects with the fixture's helpers and cables them with addHead, the upper
 * object first.
 */
#include "di/path.h"

#include <gtest/gtest.h>

#include "chain_fixture.h"
#include "di/dirsoc.h"
#include "di/join2.h"
#include "di/pcu.h"
#include "di/relsets.h"
#include "objs/set.h"

namespace {

using PathQueries = kwbtest::ChainTest;

TEST_F(PathQueries, ThePhysicalNumberAndItsText)
{
    // A number of -1 marks a path without a physical number, and its text is NA.
    tagPATH* numbered = path(0x1A);
    tagPATH* floating = path(-1);
    EXPECT_FALSE(path_isNAPath(numbered));
    EXPECT_TRUE(path_isNAPath(floating));
    EXPECT_STREQ(path_szPhysicalNumber(numbered), "1A");
    EXPECT_STREQ(path_szPhysicalNumber(floating), "NA");
    EXPECT_TRUE(path_isSerial(numbered));
    EXPECT_FALSE(path_isParallel(numbered));
    // An interface passed off as a path must end in an internal failure, not in an answer.
    EXPECT_INTERNAL_FAILURE(path_isSerial(reinterpret_cast<tagPATH*>(cuInt())));
}

TEST_F(PathQueries, ALinkageJoinsTwoPathsAndTheFirstOwnsTheCable)
{
    tagCONTROLLER* linkage = twoSegments(true);
    tagPATH* first = path(0x10);
    tagPATH* second = path(0x20);
    addHead(second, cuIntOf(linkage, 1));
    EXPECT_EQ(path_getLinkageController(second), linkage);
    EXPECT_EQ(path_otherLinkagePath(second), nullptr) << "nothing on the other side yet";
    // A path alone on the linkage owns the cable. Once a path hangs on interface 0, ownership
    // moves to that one, although it was cabled later.
    EXPECT_EQ(path_getLinkageCableOwningPath(second), second);

    addHead(first, cuIntOf(linkage, 0));
    EXPECT_EQ(path_otherLinkagePath(second), first);
    EXPECT_EQ(path_otherLinkagePath(first), second);
    EXPECT_EQ(path_getLinkageCableOwningPath(second), first);
    EXPECT_EQ(path_getLinkageCableOwningPath(first), first);

    tagCONTROLLER* plain = twoSegments(false);
    tagPATH* other = path(0x30);
    addHead(other, cuIntOf(plain, 0));
    EXPECT_EQ(path_getLinkageController(other), nullptr);
    EXPECT_EQ(path_otherLinkagePath(other), nullptr);
    EXPECT_EQ(path_getLinkageCableOwningPath(other), nullptr);
    EXPECT_EQ(path_getLinkageController(path(0x40)), nullptr) << "nothing cabled";
}

TEST_F(PathQueries, TheDirectorLinksAboveASegment)
{
    tagCONTROLLER* c = twoSegments(false);
    tagDIRSOC* socket = dirSoc_create(0x21, dir_saveNew());
    dirSoc_setGender(socket, TYPE_DIRLINK);
    addHead(socket->lpDirPL, cuIntOf(c, 0));
    addHead(path(), cuIntOf(c, 1));
    OCL links = set_new(0);
    EXPECT_EQ(segment_dirLinkSet(reinterpret_cast<tagSEGMENT*>(vla_get(c->vlaSegments, 0)), &links), 1);
    EXPECT_EQ(ocl_at(links, 0), reinterpret_cast<intptr_t>(socket->lpDirPL));
    // The result is the size of the whole set, not the number added: segment 1 hangs on a path and
    // adds nothing, yet the answer is still 1.
    EXPECT_EQ(segment_dirLinkSet(reinterpret_cast<tagSEGMENT*>(vla_get(c->vlaSegments, 1)), &links), 1);
    ocl_del(links);
}

} // namespace
