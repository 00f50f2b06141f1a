// Mutated request buffers: byte flips, counts and lengths set to values at
// and beyond their limits, buffers cut short. Every one is answered with a
// request block or a remote return code, and none brings the server down.
// CI runs a few thousand; KWB_HOM_MUTATIONS=100000 runs the full count.
#include <cstdlib>
#include <random>

#include "hom_fixture.h"
#include "homwire.h"

namespace kwbtest {
namespace {

constexpr uint32_t DEFAULT_MUTATIONS = 4000;

uint32_t mutationCount()
{
    const char* text = std::getenv("KWB_HOM_MUTATIONS");
    const unsigned long n = text ? std::strtoul(text, nullptr, 10) : 0;
    return n > 0 && n <= 100000000ul ? static_cast<uint32_t>(n) : DEFAULT_MUTATIONS;
}

class MutationTest : public HomTest {
protected:
    // Requests of every kind the server serves, with records of fixed and
    // counted layouts.
    std::vector<std::vector<uint8_t>> seeds()
    {
        HomRecord cu = UpkoBuilder::record("CUI ", 124);
        UpkoBuilder::number(cu, 8, 0x4000);
        HomRecord exi = UpkoBuilder::record("EXI ", 56);
        UpkoBuilder::number(exi, 12, 8);
        UpkoBuilder::text(exi, 48, 8, "LISTCAT");
        HomRecord pli = UpkoBuilder::record("PLI ", 36);
        UpkoBuilder::number(pli, 16, 2);
        HomRecord ddi = UpkoBuilder::record("DDI ", 24);
        UpkoBuilder::number(ddi, 8, 2);
        HomRecord msi = homwire::messageRecord("a message", 1, 0);
        std::vector<uint8_t> transfer(32 + 1007, 0x89);
        std::fill(transfer.begin(), transfer.begin() + 1004, 0);
        transfer[0] = 7;
        be_put32(transfer.data() + 4, 32);
        be_put32(transfer.data() + 8, 32);
        const HrbFill upko = [](uint8_t* hrb) {
            setUpko(hrb, "SYS1.IODF01");
            hrb[HRB_INITCHANGE_FLAG] = 'Y';
        };
        return {
            transfer,
            client_.request(HRB_SETUP, HRB_SESSION, {HomClient::hsi()}),
            client_.request(HRB_OPEN, HRB_UPKO, {}, upko),
            client_.request(HRB_ADD, HRB_PCU, {cu, cu}),
            client_.request(HRB_UPDATE, HRB_DEV, {exi, pli, ddi, msi}),
            client_.request(HRB_GET, HRB_DEV, {}, {}, 300),
            client_.request(HRB_DGET, HRB_DATA),
            client_.request(HRB_MGET, HRB_MSG),
            client_.request(HRB_COMMIT, HRB_UPKO),
            client_.request(HRB_INT_TEST, HRB_PROC, {}, [](uint8_t* hrb) { setQualifier(hrb, 0, 89); }),
        };
    }

    // Offsets of the 32-bit counts and lengths of a request.
    static std::vector<uint32_t> lengthFields(const std::vector<uint8_t>& in)
    {
        std::vector<uint32_t> fields = {4, 8, 12, 256 + HRB_LENGTH, 256 + HRB_DATA_SIZE, 256 + HRB_DATA_NR};
        for (uint32_t at = 1004; in[0] == 6 && at + 8 <= in.size();) {
            const uint32_t length = be_get32(in.data() + at + 4);
            fields.push_back(at + 4);
            for (uint32_t f : {8u, 12u, 16u, 68u})
                if (f + 4 <= length && at + f + 4 <= in.size())
                    fields.push_back(at + f);
            if (length < 8)
                break;
            at += length;
        }
        return fields;
    }

    static void mutate(std::vector<uint8_t>& in, std::mt19937& random)
    {
        const auto pick = [&](uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(random); };
        switch (pick(3)) {
        case 0:
            for (uint32_t n = 1 + pick(8); n > 0; --n)
                in[pick(static_cast<uint32_t>(in.size()))] ^= static_cast<uint8_t>(1 + pick(255));
            break;
        case 1: {
            const std::vector<uint32_t> fields = lengthFields(in);
            const uint32_t at = fields[pick(static_cast<uint32_t>(fields.size()))];
            const uint32_t old = be_get32(in.data() + at);
            const uint32_t values[] = {0,       1,       7,          8,          old - 1,
                                       old + 1, old * 2, 0x7FFFFFFF, 0xFFFFFFFF, static_cast<uint32_t>(random())};
            be_put32(in.data() + at, values[pick(10)]);
            break;
        }
        default:
            in.resize(pick(static_cast<uint32_t>(in.size())));
        }
    }
};

TEST_F(MutationTest, EveryMutatedRequestIsAnsweredAndNoneCrashes)
{
    const std::vector<std::vector<uint8_t>> pristine = seeds();
    std::mt19937 random(20261217);
    const uint32_t count = mutationCount();
    uint32_t served = 0;
    for (uint32_t n = 0; n < count; ++n) {
        if (!server_.sessionUp()) {
            client_.key = 0;
            setUp();
        }
        std::vector<uint8_t> in = pristine[n % pristine.size()];
        if (in[0] == 6)
            be_put32(in.data() + 12, server_.sessionKey());
        mutate(in, random);
        const uint8_t* out = nullptr;
        int32_t outLength = 0;
        const int32_t rc = server_.call(in.data(), static_cast<uint32_t>(in.size()), &out, &outLength);
        ASSERT_TRUE(rc == 0 || (rc >= 1100 && rc <= 1107)) << "case " << n << ": rc " << rc;
        ASSERT_NE(out, nullptr);
        ASSERT_GE(outLength, 1004) << "case " << n;
        if (rc == 0 && in[0] == 6) {
            // A request block in host form: "HRB " in EBCDIC.
            ASSERT_EQ(be_get32(out + 256), 0xC8D9C240u) << "case " << n;
            ++served;
        }
        // Mutated records may grow the store's records; keep it small.
        if (n % 500 == 0)
            server_.clearLog();
    }
    // Most mutations still reach the request block.
    EXPECT_GT(served, count / 10);
}

} // namespace
} // namespace kwbtest
