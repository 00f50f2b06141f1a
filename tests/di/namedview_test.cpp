/*
 * Builds named view and matrix set records through the undo layer and checks which of them the
 * lookup, listing and sorting code returns. A small helper makes a view with its name and two
 * marks, and the tests compare record pointers, so identity and order count as well as content.
 * Lists are passed by handle where the callee fills them and by value where it sorts them.
 */
#include "di/namedview.h"

#include <gtest/gtest.h>

#include <vector>

#include "di/sort.h"
#include "objs/undo.h"
#include "plat/text.h"
#include "support/pools_fixture.h"
#include "type_list.h"

namespace {

class NamedViews : public kwbtest::PoolsTest {
protected:
    // The record counts as soon as it exists, so a test may drop the returned pointer and still
    // have the view found.
    static tagNAMEDVIEW* view(const char* name, int32_t initial = 0, int32_t previous = 0)
    {
        auto* made = reinterpret_cast<tagNAMEDVIEW*>(undo_saveNew(TYPE_NAMEDVIEW));
        lstrcpyn(made->szName, name, sizeof made->szName);
        made->lInitial = initial;
        made->lPrevious = previous;
        return made;
    }
};

TEST_F(NamedViews, TheUserViewsLeaveOutTheInitialAndThePreviousView)
{
    tagNAMEDVIEW* first = view("first");
    view("*InitialView*", 1);
    view("*PreviousView*", 0, 1);
    tagNAMEDVIEW* second = view("second");
    kwbtest::TypeList list;
    EXPECT_EQ(namedView_allUserViews(list.handle()), 2);
    EXPECT_EQ(list.records<tagNAMEDVIEW>(), (std::vector<tagNAMEDVIEW*>{first, second}));
}

TEST_F(NamedViews, ASpecialViewIsFoundByItsMarkAndOnlyUnderItsSpecialName)
{
    EXPECT_EQ(findSpecialView(getPreviousViewName()), nullptr);
    view(getPreviousViewName()); // a user view of that name is no previous view
    tagNAMEDVIEW* initial = view("start", 1);
    tagNAMEDVIEW* previous = view("back", 0, 1);
    // A second view with the same mark: the lookup must return the one made first.
    view("back again", 0, 1);
    EXPECT_STREQ(getInitialViewName(), "*InitialView*");
    EXPECT_STREQ(getPreviousViewName(), "*PreviousView*");
    EXPECT_EQ(findSpecialView(getInitialViewName()), initial);
    EXPECT_EQ(findSpecialView(getPreviousViewName()), previous);
    EXPECT_EQ(findSpecialView("back"), nullptr);
}

TEST_F(NamedViews, ViewsAndMatrixSetsSortMostRecentlyUsedFirstBySignedStamps)
{
    // The negative stamp tells signed from unsigned comparison: read as unsigned, -7 would be
    // 4294967289 and come first instead of last.
    const int32_t stamps[] = {5, -7, 30, 12};
    kwbtest::TypeList views;
    kwbtest::TypeList sets;
    for (int32_t stamp : stamps) {
        tagNAMEDVIEW* made = view("v");
        made->lLastUse = stamp;
        *views.handle() = ocl_add(*views.handle(), reinterpret_cast<intptr_t>(made));
        auto* set = reinterpret_cast<tagMATRIXSET*>(undo_saveNew(TYPE_MATRIXSET));
        set->lTimeStamp = stamp;
        *sets.handle() = ocl_add(*sets.handle(), reinterpret_cast<intptr_t>(set));
    }
    // The sorts receive the list and not its handle, so they have to reorder it in place for the
    // records read back below to show the new order.
    sort_namedViewsMRU(*views.handle());
    sort_matrixSetsMRU(*sets.handle());
    std::vector<int32_t> viewOrder;
    for (tagNAMEDVIEW* v : views.records<tagNAMEDVIEW>())
        viewOrder.push_back(v->lLastUse);
    std::vector<int32_t> setOrder;
    for (tagMATRIXSET* s : sets.records<tagMATRIXSET>())
        setOrder.push_back(s->lTimeStamp);
    EXPECT_EQ(viewOrder, (std::vector<int32_t>{30, 12, 5, -7}));
    EXPECT_EQ(setOrder, viewOrder);
}

} // namespace
