// The configuration packages of the open UPKO over the wire: added,
// connected and read back behind their packages with their counts, deleted
// with their members in one request, kept through the store's file, and
// refused naming the package record's field that is wrong.
#include "hi/rhali.h"
#include "hom_fixture.h"

namespace kwbtest {
namespace {

// Byte offsets in a package record. The last two are counts: kDpiObjects of the connected
// operating systems and kDpiContents of the processors.
constexpr uint32_t kDpiName = 8, kDpiUser = 48, kDpiUpko = 64, kDpiObjects = 164, kDpiContents = 168;
constexpr uint32_t kMsiField = 20;

HomRecord package(const char* name, const char* user = "PLAN1")
{
    HomRecord r = UpkoBuilder::record("DPI ", RH_DPI_SIZE);
    // Blanks fill everything after the 8-byte header, the two counts included. The server
    // therefore has to work out the counts itself, and an empty name or user reaches it as blanks.
    for (uint32_t i = 8; i < RH_DPI_SIZE; ++i)
        r[i] = ' ';
    UpkoBuilder::text(r, kDpiName, 8, name);
    UpkoBuilder::text(r, kDpiUser, 8, user);
    UpkoBuilder::text(r, kDpiUpko, 37, "SYS1.UPKO05");
    return r;
}

// A name list of the object code, as the package requests send one.
HomRecord names(uint32_t code, const std::vector<const char*>& entries)
{
    // The list has room for at least four entries, so one name still makes a record of 16 + 4 * 12
    // = 64 bytes. The number at offset 12 tells how many are in use.
    HomRecord r = UpkoBuilder::record("CII ", static_cast<uint32_t>(16 + 12 * std::max<size_t>(entries.size(), 4)));
    UpkoBuilder::number(r, 8, code);
    UpkoBuilder::number(r, 12, static_cast<uint32_t>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i)
        UpkoBuilder::text(r, static_cast<uint32_t>(16 + 12 * i), 8, entries[i]);
    return r;
}

// Fills a request block with the package name and, if given, one member to connect or disconnect.
// The returned function keeps the pointers and not copies of the text, so the strings must outlive
// the call; the tests pass literals.
HrbFill named(const char* package, uint32_t secondCode = 0, const char* second = nullptr)
{
    return [=](uint8_t* hrb) {
        rhCopyBlankPadded(reinterpret_cast<char*>(hrb + HRB_OBJ_NAME), package, HRB_NAME_LEN);
        if (second != nullptr) {
            le_put32(hrb + HRB_SOBJ_CODE, secondCode);
            rhCopyBlankPadded(reinterpret_cast<char*>(hrb + HRB_SOBJ_NAME), second, HRB_NAME_LEN);
        }
        hrb[HRB_INITCHANGE_FLAG] = 'Y';
    };
}

class PackagesTest : public HomTest {
protected:
    void SetUp() override
    {
        HomTest::SetUp();
        setUp();
        ASSERT_EQ(client_.openUpko("SYS1.IODF01", true).returnCode(), 0u);
    }
    // Reads all packages with their members behind them.
    HomAnswer getAll()
    {
        return client_.call(HRB_GET, HRB_DPI, {}, [](uint8_t* hrb) {
            le_put32(hrb + HRB_SCOPE, 4);
            setQualifier(hrb, 1, 95);
            setQualifier(hrb, 2, 96);
        });
    }
    // The field the waiting message names.
    std::string refusedField()
    {
        // Call this right after the refused request, since the next ordinary request drops the
        // waiting messages. The last message counts, and the name comes back blank-padded to 8
        // characters, as in "DPINAME ".
        const HomAnswer m = client_.call(HRB_MGET, HRB_MSG);
        return m.records.empty() ? "" : textAt(m.records.back(), kMsiField, 8);
    }
};

TEST_F(PackagesTest, MembersFollowTheirPackageWithTheCountsAndGoWithIt)
{
    // PKGB is added before PKGA, so the order checked below comes from sorting by name and not
    // from the order of adding.
    ASSERT_EQ(client_.call(HRB_ADD, HRB_DPI, {package("PKGB")}, named("PKGB")).returnCode(), 0u);
    const HomAnswer added = client_.call(HRB_ADD, HRB_DPI, {package("PKGA")}, named("PKGA"));
    ASSERT_EQ(added.returnCode(), 0u);
    ASSERT_EQ(added.records.size(), 1u);
    EXPECT_EQ(textAt(added.records[0], 107, 10), "2026-04-10") << "the host's date";
    // The first object in the request block, the others in name lists.
    ASSERT_EQ(client_
                  .call(HRB_CONNECT, HRB_DPI, {names(HRB_OPSYS, {"OS2"}), names(HRB_PROC, {"PROC1"})},
                        named("PKGA", HRB_OPSYS, "OS1"))
                  .returnCode(),
              0u);
    ASSERT_EQ(client_.call(HRB_CONNECT, HRB_DPI, {}, named("PKGB", HRB_PROC, "PROC1")).returnCode(), 0u);
    EXPECT_EQ(client_.call(HRB_CONNECT, HRB_DPI, {}, named("PKGB", HRB_PROC, "PROC1")).returnCode(), HOM_FAILED)
        << "a member twice";

    HomAnswer all = getAll();
    ASSERT_EQ(all.returnCode(), 0u);
    std::vector<std::string> order;
    // Type and name together give one 12-character key for each record, which lets a single
    // comparison check both grouping and order.
    for (const HomRecord& r : all.records)
        order.push_back(textAt(r, 0, 4) + textAt(r, 8, 8));
    EXPECT_EQ(order, (std::vector<std::string>{"DPI PKGA    ", "DOI OS1     ", "DOI OS2     ", "DCI PROC1   ",
                                               "DPI PKGB    ", "DCI PROC1   "}));
    EXPECT_EQ(le_get32(all.records[0].data() + kDpiObjects), 2u);
    EXPECT_EQ(le_get32(all.records[0].data() + kDpiContents), 1u);
    // A member record carries the name of its package at offset 48.
    EXPECT_EQ(textAt(all.records[1], 48, 8), "PKGA    ");

    ASSERT_EQ(client_.call(HRB_DISCONNECT, HRB_DPI, {}, named("PKGA", HRB_OPSYS, "OS2")).returnCode(), 0u);
    // The member is gone after the first request, so disconnecting it again is refused and not
    // ignored.
    EXPECT_EQ(client_.call(HRB_DISCONNECT, HRB_DPI, {}, named("PKGA", HRB_OPSYS, "OS2")).returnCode(), HOM_FAILED);
    ASSERT_EQ(client_.call(HRB_COMMIT, HRB_UPKO).returnCode(), 0u);

    // The store's file keeps them.
    std::string error;
    HomStore read;
    // The store is written to its file form and read into an empty one, and the two must compare
    // equal.
    const std::vector<uint8_t> image = server_.store().image();
    ASSERT_TRUE(read.read(image.data(), image.size(), error)) << error;
    EXPECT_TRUE(read == server_.store());

    // One deletion for both, each with its members.
    ASSERT_EQ(client_.call(HRB_DELETE, HRB_DPI, {names(HRB_DPI, {"PKGB"})}, named("PKGA")).returnCode(), 0u);
    EXPECT_TRUE(getAll().records.empty());
    HomUpko* upko = server_.store().find("SYS1.IODF01");
    // The member families are checked in the store itself, because a member left without its
    // package might not show up in the answer to a get.
    EXPECT_TRUE(upko->families["DOI "].empty());
    EXPECT_TRUE(upko->families["DCI "].empty());
}

TEST_F(PackagesTest, RefusalsNameTheFieldAndChangeNothing)
{
    ASSERT_EQ(client_.call(HRB_ADD, HRB_DPI, {package("PKGA")}, named("PKGA")).returnCode(), 0u);
    // Each case sends one record that must be refused, with the field its message has to name.
    const struct {
        const char* what;
        uint32_t function;
        HomRecord record;
        const char* field;
    } cases[] = {
        {"no target user", HRB_ADD, package("PKGB", ""), "DPITUSER"},
        {"a name there already", HRB_ADD, package("PKGA"), "DPINAME "},
        {"an update of none", HRB_UPDATE, package("PKGC"), "DPINAME "},
        {"no name", HRB_ADD, package(""), "DPINAME "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(client_.call(c.function, HRB_DPI, {c.record}, named("PKGB")).returnCode(), HOM_FAILED);
        EXPECT_EQ(refusedField(), c.field);
    }
    // A deletion naming one unknown package deletes none.
    EXPECT_EQ(client_.call(HRB_DELETE, HRB_DPI, {names(HRB_DPI, {"PKGX"})}, named("PKGA")).returnCode(), HOM_FAILED);
    // An unknown package is reported by the same field when connecting, although this request
    // carries no package record.
    EXPECT_EQ(client_.call(HRB_CONNECT, HRB_DPI, {}, named("PKGX", HRB_OPSYS, "OS2")).returnCode(), HOM_FAILED);
    EXPECT_EQ(refusedField(), "DPINAME ");
    const HomAnswer all = getAll();
    ASSERT_EQ(all.records.size(), 1u);
    // PKGA is the only package left, and it has gained no member from the refused requests.
    EXPECT_EQ(le_get32(all.records[0].data() + kDpiObjects), 0u);
}

} // namespace
} // namespace kwbtest
