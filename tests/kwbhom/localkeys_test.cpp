// The records the host keys do not name (switch and port configurations,
// generics) kept in the UPKO store under keys of the stand-in's own: apart
// by every field of their key, through the store's file, and refused when
// shorter than their key fields.
#include "hom_fixture.h"

namespace kwbtest {
namespace {

HomRecord keyed(const char* type, uint32_t size, uint32_t at12, uint32_t at16, const char* text16)
{
    HomRecord r = UpkoBuilder::record(type, size);
    UpkoBuilder::number(r, 12, at12);
    if (text16 != nullptr)
        UpkoBuilder::text(r, 16, 8, text16);
    else
        UpkoBuilder::number(r, 16, at16);
    return r;
}

TEST(LocalKeys, RecordsApartByAnyKeyFieldAreKeptApartAndSurviveTheFile)
{
    HomStore store;
    HomUpko& upko = store.define("SYS1.KEYS");
    HomRecord a = keyed("SCI ", 88, 0, 1, nullptr);
    UpkoBuilder::text(a, 8, 8, "A");
    HomRecord b = a;
    UpkoBuilder::number(b, 16, 2); // another switch
    HomRecord c = a;
    UpkoBuilder::text(c, 8, 8, "B"); // another id
    HomRecord p = keyed("PCI ", 320, 1, 0, "A");
    HomRecord q = p;
    UpkoBuilder::number(q, 8, 5); // another port
    HomRecord g = UpkoBuilder::record("GGI ", 56);
    UpkoBuilder::text(g, 8, 8, "3390");
    UpkoBuilder::text(g, 16, 8, "OS1");
    std::string error;
    for (const HomRecord* r : {&a, &b, &c, &a, &p, &q, &g})
        ASSERT_TRUE(HomStore::put(upko, r->data(), static_cast<uint32_t>(r->size()), error)) << error;
    EXPECT_EQ(upko.families["SCI "].size(), 3u);
    EXPECT_EQ(upko.families["PCI "].size(), 2u);
    EXPECT_EQ(upko.families["GGI "].size(), 1u);

    const std::vector<uint8_t> image = store.image();
    HomStore read;
    ASSERT_TRUE(read.read(image.data(), image.size(), error)) << error;
    EXPECT_TRUE(read == store);

    HomRecord shortPci = UpkoBuilder::record("PCI ", 20);
    EXPECT_FALSE(HomStore::put(upko, shortPci.data(), 20, error));
}

} // namespace
} // namespace kwbtest
