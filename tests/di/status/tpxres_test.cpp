// The resource model: resource types, identifiers and their texts, string
// maps, and the cached resources that load their contained resources,
// details and metrics from the server stand-in.
#include "di/tpxres.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "di/tpxclient.h"
#include "support/imt_text.h"
#include "tpx_fixture.h"

namespace {

using kwbtest::thrownMessage;

TEST(TpxResourceType, ThirtyThreeTypesByIdWithTheirNames)
{
    // The position of a row is the id the type must have, so the order of the rows matters. A null
    // shortName means that no short form is checked for that type.
    const struct {
        const TpxResourceType& type;
        const char* name;
        const char* shortName;
    } types[] = {
        {TpxResourceType::CLOWDER, "CLOWDER", nullptr},
        {TpxResourceType::KRQ_IMAGE, "KRQ_IMAGE", "KRQIMAGE"},
        {TpxResourceType::IO_SUBSYSTEM, "I/O_SUBSYSTEM", "IOSUB"},
        {TpxResourceType::ALL_SSIDS, "ALL_SSIDS", "ALLSSID"},
        {TpxResourceType::SSID, "SSID", nullptr},
        {TpxResourceType::ALL_LCUS, "ALL_LCUS", "ALLLCU"},
        {TpxResourceType::LOGICAL_CONTROL_UNIT, "LOGICAL_CONTROL_UNIT", "LCU"},
        {TpxResourceType::ALL_CHANNELS, "ALL_CHANNELS", "ALLCHAN"},
        {TpxResourceType::CHANNEL_PATH, "CHANNEL_PATH", "CHANNEL"},
        {TpxResourceType::ALL_VOLUMES, "ALL_VOLUMES", "ALLVOL"},
        {TpxResourceType::VOLUME, "VOLUME", nullptr},
        {TpxResourceType::MORSK, "MORSK", nullptr},
        {TpxResourceType::AGGREGATE, "AGGREGATE", "AGGREGAT"},
        {TpxResourceType::FILESYSTEM, "FILESYSTEM", "FILESYS"},
        {TpxResourceType::PROCESSOR, "PROCESSOR", "PROC"},
        {TpxResourceType::STORAGE, "STORAGE", nullptr},
        {TpxResourceType::AUXILIARY_STORAGE, "AUXILIARY_STORAGE", "AUX"},
        {TpxResourceType::CENTRAL_STORAGE, "CENTRAL_STORAGE", "CENTRAL"},
        {TpxResourceType::CSA, "CSA", nullptr},
        {TpxResourceType::SQA, "SQA", nullptr},
        {TpxResourceType::ECSA, "ECSA", nullptr},
        {TpxResourceType::ESQA, "ESQA", nullptr},
        {TpxResourceType::EXPANDED_STORAGE, "EXPANDED_STORAGE", "EXPANDED"},
        {TpxResourceType::ENQUEUE, "ENQUEUE", nullptr},
        {TpxResourceType::OPERATOR, "OPERATOR", nullptr},
        {TpxResourceType::SW_SUBSYSTEMS, "SW_SUBSYSTEMS", "SWSUB"},
        {TpxResourceType::TEW, "TEW", nullptr},
        {TpxResourceType::VELDA, "VELDA", nullptr},
        {TpxResourceType::BRANT, "BRANT", nullptr},
        {TpxResourceType::CPC, "CPC", nullptr},
        {TpxResourceType::LPAR, "LPAR", nullptr},
        {TpxResourceType::COUPLING_FACILITY, "COUPLING_FACILITY", "CF"},
        {TpxResourceType::CF_STRUCTURE, "CF_STRUCTURE", "CFSTRUC"},
    };
    // The loop below indexes up to 32 without a check of its own, so a shorter table has to stop
    // the test here.
    ASSERT_EQ(std::size(types), 33u);
    for (int id = 0; id < 33; ++id) {
        const auto& t = types[id];
        EXPECT_EQ(t.type.id(), id);
        EXPECT_EQ(t.type.name(), t.name);
        // The addresses are compared: a lookup by long or short name must return the one shared
        // object of the type, not an equal copy.
        EXPECT_EQ(&TpxResourceType::getTypeFor(t.name), &t.type);
        if (t.shortName != nullptr) {
            EXPECT_EQ(&TpxResourceType::getTypeFor(t.shortName), &t.type) << t.shortName;
        }
    }
    EXPECT_TRUE(TpxResourceType::PROCESSOR.equals(TpxResourceType::getTypeFor("PROC")));
    EXPECT_FALSE(TpxResourceType::PROCESSOR.equals(TpxResourceType::LPAR));
    EXPECT_EQ(thrownMessage<TpxResourceException>([] { TpxResourceType::getTypeFor("nope"); }),
              "Unknown TPX resource type: nope");
    // Names are matched with their case: PROC is found above, proc is not.
    EXPECT_EQ(thrownMessage<TpxResourceException>([] { TpxResourceType::getTypeFor("proc"); }),
              "Unknown TPX resource type: proc");
}

class TpxIdentifierTest : public kwbtest::ObjsStartedTest {};

TEST_F(TpxIdentifierTest, TextOfQualifierNameAndType)
{
    // The short type name is accepted on input, but the id is written with the long one, so PROC
    // comes back as PROCESSOR.
    std::unique_ptr<TpxResourceIdentifier> id(TpxResourceIdentifier::newInstance("SYS1,CPU1,PROC"));
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->getHlq(), "SYS1");
    EXPECT_EQ(id->getName(), "CPU1");
    EXPECT_EQ(&id->getType(), &TpxResourceType::PROCESSOR);
    EXPECT_EQ(id->getId(), "SYS1,CPU1,PROCESSOR");
    EXPECT_EQ(id->getTypeText(), "PROCESSOR");

    // Qualifier and name may be empty as long as both commas are there.
    std::unique_ptr<TpxResourceIdentifier> empty(TpxResourceIdentifier::newInstance(",,LPAR"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getId(), ",,LPAR");
    // Two, four or one part instead of three give a null pointer and no exception.
    for (const char* text : {"SYS1,CPU1", "A,B,PROCESSOR,1", "", "PROCESSOR"})
        EXPECT_EQ(TpxResourceIdentifier::newInstance(text), nullptr) << text;

    // Where getTypeFor throws for an unknown type, newInstance returns null, and the message of
    // the exception ends up in the trace text.
    EXPECT_EQ(TpxResourceIdentifier::newInstance("SYS1,CPU1,processor"), nullptr);
    const std::string trace = kwbtest::imtText();
    EXPECT_NE(trace.find("TpxResourceIdentifier::newInstance(string) - Unknown TPX resource type: processor"),
              std::string::npos)
        << trace;

    // The id follows every change, a copy has its own.
    TpxResourceIdentifier copy(*id);
    // The copy was taken before these changes, so its unchanged id further down shows that the two
    // share no text.
    id->setHlq("SYS2");
    id->setName(std::string("CH1"));
    id->setType(TpxResourceType::CHANNEL_PATH);
    EXPECT_EQ(id->getId(), "SYS2,CH1,CHANNEL_PATH");
    EXPECT_EQ(id->toString(), id->getId());
    EXPECT_EQ(copy.getId(), "SYS1,CPU1,PROCESSOR");
}

TEST(TpxStringMap, PairsInTheirOrderWithRepeatedKeys)
{
    TpxStringMap map;
    map.add("k", "1");
    map.add("j", "2");
    map.add("k", "3");
    EXPECT_EQ(map.size(), 3);
    bool found = false;
    // With a repeated key, find returns the value added first, here 1; the later 3 can be reached
    // by its index 2.
    EXPECT_EQ(map.find("k", &found), "1");
    EXPECT_TRUE(found);
    EXPECT_EQ(map.keyAt(2), "k");
    EXPECT_EQ(map.valueAt(2, &found), "3");
    EXPECT_TRUE(found);
    // The valid indices are 0 to 2, so these are the nearest ones outside at either end. An empty
    // string could also be a stored value, which is why the found flag is checked as well.
    for (int outside : {-1, 3}) {
        EXPECT_EQ(map.keyAt(outside, &found), "");
        EXPECT_FALSE(found);
        EXPECT_EQ(map.valueAt(outside, &found), "");
        EXPECT_FALSE(found);
    }
    // Keys are compared with their case, so K does not find k.
    EXPECT_EQ(map.find("K", &found), "");
    EXPECT_FALSE(found);
    map.clear();
    EXPECT_EQ(map.size(), 0);
}

class TpxResourceTest : public kwbtest::TpxTest {
protected:
    // The identifier is freed on return while the tests go on using the resource, so the resource
    // must not depend on it. The caller does not own the returned pointer and must not delete it.
    TpxResource* resource(const char* text)
    {
        std::unique_ptr<TpxResourceIdentifier> id(TpxResourceIdentifier::newInstance(text));
        return TpxResource::getResource(id.get(), client());
    }
    // The identifiers are turned into texts so that the lists can be compared by content instead
    // of by address.
    static std::vector<std::string> ids(const std::vector<TpxResourceIdentifier*>& list)
    {
        std::vector<std::string> texts;
        for (const TpxResourceIdentifier* id : list)
            texts.push_back(id->getId());
        return texts;
    }
    // A vector of pairs keeps the order and the repeated keys, both of which a std::map would
    // lose.
    static std::vector<std::pair<std::string, std::string>> pairs(const TpxStringMap& map)
    {
        std::vector<std::pair<std::string, std::string>> all;
        for (int i = 0; i < map.size(); ++i)
            all.emplace_back(map.keyAt(i), map.valueAt(i));
        return all;
    }
};

TEST_F(TpxResourceTest, LoadsContainedDetailsAndMetricsOnce)
{
    // Each bracketed line is a request path with its query, and the lines after it are the answer.
    // The data mixes good lines with a repeated resource, an unknown type, missing values and an
    // empty key.
    serve("[/dxr/config/contained.txt?resource=S,I,KRQ_IMAGE]\n"
          "line S,N,VOLUME,12\nline S,N,VOLUME\nline S,L,LCU,3\nline S,X,nosuch,1\nline S,M,VOLUME,1\n"
          "[/dxr/config/details.txt?resource=S,I,KRQ_IMAGE]\n"
          "line k,v\nline k2\nline k3,\nline ,v\nline k,w,x\n"
          "[/dxr/config/listmetrics.txt?resource=S,I,KRQ_IMAGE]\nline 8D10,Rate\n");
    TpxResource* image = resource("S,I,KRQIMAGE");
    // The short and the long type name lead to the same cached object, because both texts give the
    // same id.
    EXPECT_EQ(resource("S,I,KRQ_IMAGE"), image);
    EXPECT_EQ(image->toString(), "S,I,KRQ_IMAGE");

    // Five lines leave three resources: the second S,N,VOLUME is dropped as a repeat although it
    // lacks the fourth field, and the line of type nosuch is skipped without failing the rest. LCU
    // is stored under its long name.
    EXPECT_EQ(ids(image->getContained()),
              (std::vector<std::string>{"S,N,VOLUME", "S,L,LOGICAL_CONTROL_UNIT", "S,M,VOLUME"}));
    EXPECT_EQ(ids(image->getContainedOfType(TpxResourceType::VOLUME)),
              (std::vector<std::string>{"S,N,VOLUME", "S,M,VOLUME"}));
    EXPECT_EQ(image->getContainedOfType(TpxResourceType::CPC).size(), 0u);
    // A line is split at its first comma, so k,w,x gives the value w,x. Without a comma, or with
    // nothing after it, the value is empty; the line with an empty key is dropped. The second k
    // stays, as details may repeat a key.
    EXPECT_EQ(pairs(image->getDetails()),
              (std::vector<std::pair<std::string, std::string>>{{"k", "v"}, {"k2", ""}, {"k3", ""}, {"k", "w,x"}}));
    image->getDetails();
    // One call of getContained and two of getContainedOfType were served by a single request.
    EXPECT_EQ(logged("GET /dxr/config/contained.txt"), 1);
    EXPECT_EQ(logged("GET /dxr/config/details.txt"), 1);

    // With false the loaded metrics are used again, so two calls cost one request; true asks the
    // server anew and raises the count to 2.
    EXPECT_EQ(image->getMetrics(false).find("8D10"), "Rate");
    image->getMetrics(false);
    EXPECT_EQ(logged("GET /dxr/config/listmetrics.txt"), 1);
    image->getMetrics(true);
    EXPECT_EQ(logged("GET /dxr/config/listmetrics.txt"), 2);
}

TEST_F(TpxResourceTest, FailedLoadIsAskedAgain)
{
    // This section names the path without a query and still answers the request for the resource.
    serve("[/dxr/config/contained.txt]\nstatus 404\nline DXR0404E Gone\n");
    TpxResource* image = resource("S,I,KRQ_IMAGE");
    for (int round = 1; round <= 2; ++round) {
        EXPECT_EQ(thrownMessage<TpxWbrMessageException>([&] { image->getContained(); }), "DXR0404E Gone");
        // The count rises with each round, so a failed load is not remembered as an empty list,
        // and the next call asks again.
        EXPECT_EQ(logged("GET /dxr/config/contained.txt"), round);
    }
}

TEST_F(TpxResourceTest, ContainedListOfAHundredThousandLines)
{
    // Each name is different, so no line may be dropped as a repeat. A repeat check that walked
    // the list for every line would need about five billion comparisons here.
    std::string table = "[/dxr/config/contained.txt]\n";
    for (int i = 0; i < 100000; ++i)
        table += "line S,V" + std::to_string(i) + ",VOLUME,1\n";
    serve(table);
    std::vector<TpxResourceIdentifier*> all = resource("S,I,KRQ_IMAGE")->getContained();
    ASSERT_EQ(all.size(), 100000u);
    // The last line of the answer is also the last entry, so the order of the server is kept to
    // the end.
    EXPECT_EQ(all.back()->getId(), "S,V99999,VOLUME");
}

} // namespace
