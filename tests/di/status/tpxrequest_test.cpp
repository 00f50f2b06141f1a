// Performance requests: the nine request types, the class each type makes
// and the URL paths that the browser is given.
#include "di/tpxrequest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "di/tpxres.h"
#include "perf/dxrquery.h"

namespace {

TEST(TpxRequestType, NineTypesOnTheServerPathsOfTheirIndices)
{
    // EXPECT_EQ and EXPECT_STREQ below pair these entries with indices by position, so a type
    // added or moved here needs the same change there.
    const TpxRequestType* types[] = {
        &TpxRequestType::ROOT,        &TpxRequestType::CONTAINED,       &TpxRequestType::DETAILS,
        &TpxRequestType::LISTMETRICS, &TpxRequestType::PERFORM,         &TpxRequestType::CONTAINED_TXT,
        &TpxRequestType::DETAILS_TXT, &TpxRequestType::LISTMETRICS_TXT, &TpxRequestType::PERFORM_TXT,
    };
    // The text variants of 2, 3 and 4 lie 20 higher, but PERFORM goes from 9 to 28, so no single
    // offset leads from a type to its text variant.
    const int indices[] = {0, 2, 4, 3, 9, 22, 24, 23, 28};
    for (size_t i = 0; i < std::size(types); ++i) {
        EXPECT_EQ(types[i]->getType(), indices[i]);
        EXPECT_STREQ(types[i]->getUrlPart(), pathNames[indices[i]]);
    }
    // The loop compares with pathNames itself and would pass with a wrong entry in that table;
    // this literal pins one path independently.
    EXPECT_STREQ(TpxRequestType::CONTAINED_TXT.getUrlPart(), "/dxr/config/contained.txt");
    EXPECT_FALSE(TpxRequestType::CONTAINED.equals(TpxRequestType::CONTAINED_TXT));
    const TpxRequestType& same = TpxRequestType::CONTAINED;
    EXPECT_TRUE(same.equals(TpxRequestType::CONTAINED));
}

TEST(TpxRequest, EachTypeMakesTheRequestOfItsClass)
{
    TpxResourceIdentifier id("SYS1", "CPU1", TpxResourceType::PROCESSOR);
    // std::type_info cannot be copied, so the rows hold references; typeid objects live until the
    // program ends.
    const struct {
        const TpxRequestType& type;
        const std::type_info& made;
    } cases[] = {
        {TpxRequestType::ROOT, typeid(TpxRootRequest)},
        {TpxRequestType::CONTAINED, typeid(TpxContainedRequest)},
        {TpxRequestType::CONTAINED_TXT, typeid(TpxContainedRequest)},
        {TpxRequestType::DETAILS, typeid(TpxDetailsRequest)},
        {TpxRequestType::DETAILS_TXT, typeid(TpxDetailsRequest)},
        {TpxRequestType::LISTMETRICS, typeid(TpxListmetricsRequest)},
        {TpxRequestType::LISTMETRICS_TXT, typeid(TpxListmetricsRequest)},
        {TpxRequestType::PERFORM, typeid(TpxPerformRequest)},
        {TpxRequestType::PERFORM_TXT, typeid(TpxPerformRequest)},
    };
    for (const auto& c : cases) {
        std::unique_ptr<TpxRequest> request(TpxRequest::newRequest(&id, c.type));
        // Applied to a reference to a polymorphic object, typeid yields the class that was really
        // made, not TpxRequest.
        const TpxRequest& made = *request;
        EXPECT_EQ(typeid(made), c.made) << c.type.getUrlPart();
        EXPECT_TRUE(request->getRequestType()->equals(c.type)) << c.type.getUrlPart();
        // The root request drops the identifier it was given. The others hand back the same
        // address, not a copy, so the identifier has to outlive the request.
        EXPECT_EQ(request->getResourceIdentifier(), c.type.equals(TpxRequestType::ROOT) ? nullptr : &id);
    }
}

TEST(TpxRequest, UrlPathsWithTheirQueries)
{
    std::unique_ptr<TpxResourceIdentifier> id(TpxResourceIdentifier::newInstance("SYS1,CPU1,PROCESSOR"));
    std::unique_ptr<TpxRequest> metrics(TpxRequest::newRequest(id.get(), TpxRequestType::LISTMETRICS));
    EXPECT_EQ(metrics->getUrlPath(), "/dxr/listmetrics.xml?resource=SYS1,CPU1,PROCESSOR");
    std::unique_ptr<TpxRequest> root(TpxRequest::newRequest(id.get(), TpxRequestType::ROOT));
    EXPECT_EQ(root->getUrlPath(), "/dxr/root.xml");

    TpxPerformRequest perform(id.get(), true);
    perform.setMetricId("8D10");
    // Filter, workscope and range are still unset here and leave no empty parameters in the path.
    EXPECT_EQ(perform.getUrlPath(), "/dxr/perform.xml?resource=SYS1,CPU1,PROCESSOR&id=8D10");
    perform.setFilter("a&b=c");
    perform.setWorkscope("W S");
    perform.setRange("1#2");
    // Values are form-encoded: & becomes %26, = becomes %3D, # becomes %23 and a space becomes a
    // plus sign.
    EXPECT_EQ(perform.getUrlPath(),
              "/dxr/perform.xml?resource=SYS1,CPU1,PROCESSOR&id=8D10&filter=a%26b%3Dc&workscope=W+S&range=1%232");

    // Whatever the texts hold, they stay values of their own parameter.
    id->setName("X&resource=Y/Z");
    // The request was made before the name changed, so the path is built from the identifier at
    // each call. The commas between the three parts stay as they are, while the name is encoded.
    EXPECT_EQ(metrics->getUrlPath(), "/dxr/listmetrics.xml?resource=SYS1,X%26resource%3DY%2FZ,PROCESSOR");
}

} // namespace
