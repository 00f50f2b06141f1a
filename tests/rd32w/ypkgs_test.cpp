/*
 * Checks the package kinds by passing them through a byte vector in place of a stream. A package
 * is filled in, exported and flattened by wire(); receive() reads those bytes into a plain t_ypkg,
 * and a view of the wanted kind is laid over it and imported. Several tests alter bytes between
 * the two ends to reach the refusals, and the enciphered parts are compared with t_crypt run by
 * hand. The start-agent tests also depend on the process environment, where
 * QAVKWB_TRANSPORT_KEYFILE names a key file, so the setting has to be gone again before the
 * built-in material is expected.
 */
#include "ypkgs.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ycrypt.h"

namespace {

// Appends one segment to the vector behind context. The 0 lets forEachSegment go on; another value
// would end the walk and become its result.
int gather(void* context, uint8_t* bytes, uint32_t count)
{
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    out->insert(out->end(), bytes, bytes + count);
    return 0;
}

// The read position lives outside scatter() because a body may lie in several segments: each call
// takes up where the one before stopped.
struct Cursor {
    const uint8_t* from;
};

// The counterpart of gather(). It copies as many bytes as the segment walk asks for, so the source
// must hold at least the limit given to forEachSegment.
int scatter(void* context, uint8_t* bytes, uint32_t count)
{
    auto* c = static_cast<Cursor*>(context);
    std::memcpy(bytes, c->from, count);
    c->from += count;
    return 0;
}

// The bytes that a sent package puts on the stream.
std::vector<uint8_t> wire(t_ypkg& sent)
{
    // The sum covers the finished header, so this comes after the setters and after exp() has
    // written the magic; a later change to a header word would spoil it.
    sent.setChecksum();
    std::vector<uint8_t> out(sent.header(), sent.header() + t_yhdr::size);
    // getLength() counts the body alone. The header was copied above, so the result is 256 bytes
    // longer than this walk delivers.
    sent.forEachSegment(gather, &out, sent.getLength());
    return out;
}

// What the receiving end does with them: reserve, header, body.
void receive(const std::vector<uint8_t>& bytes, t_ypkg& into)
{
    // The length word at offset 4 includes the header: 520 announced means a body of 264. A word
    // below 256 would wrap around, so callers pass at least a whole header.
    const uint32_t n = yget32(bytes.data() + 4) - t_yhdr::size;
    // The target usually starts without a body, so room has to exist before scatter() can write
    // into its segments.
    into.reserve(n);
    into.setHeader(bytes.data());
    Cursor c{bytes.data() + t_yhdr::size};
    into.forEachSegment(scatter, &c, n);
}

// A well-formed header of the type announcing a body of n bytes, with n bytes
// behind it.
std::vector<uint8_t> packageOf(uint32_t type, uint32_t n)
{
    // The new body is all zeros, so a length kept inside it, such as that of the debug data, reads
    // 0 and the import turns on the body's size alone.
    t_ypkg p(n);
    p.setType(type);
    p.exp();
    return wire(p);
}

// `smallest` counts body bytes without the 256 of the header; `kind` picks the view class in
// importAs().
struct SizeCase {
    const char* kind;
    uint32_t type, smallest;
};

class FixedSizes : public ::testing::TestWithParam<SizeCase> {
protected:
    // Lays a view of the kind under test over a received package of n body bytes and gives back
    // its import code. The view shares the header and segments of raw, so nothing is copied
    // between them.
    int32_t importAs(uint32_t n)
    {
        t_ypkg raw(0);
        receive(packageOf(GetParam().type, n), raw);
        const std::string kind = GetParam().kind;
        if (kind == "1")
            return t_ypkg1(raw).imp();
        if (kind == "err")
            return t_ypkg_err(raw).imp();
        if (kind == "started")
            return t_ypkg_agent_started(raw).imp();
        if (kind == "logon")
            return t_ypkg_clogon(raw).imp();
        if (kind == "logoff")
            return t_ypkg_clogoff(raw).imp();
        if (kind == "rfcall")
            return t_ypkg_rfcall(raw).imp();
        if (kind == "dbg")
            return t_ypkg_dbg(raw).imp();
        // Kinds without a branch above end here, so a new SizeCase also needs its own branch or it
        // would be tested as an rfreply.
        return t_ypkg_rfreply(raw).imp();
    }
};

TEST_P(FixedSizes, OneByteShortIsTooSmall)
{
    // For kind "1", 263 bytes are refused and 264 taken: 4 of code, 4 of acknowledgement number
    // and 256 of text.
    EXPECT_EQ(importAs(GetParam().smallest - 1), ypkgImpTooSmall);
    EXPECT_EQ(importAs(GetParam().smallest), 0);
    EXPECT_EQ(importAs(0), ypkgImpTooSmall);
}

// The start-agent package is not in this list because it demands one exact length, not a smallest
// one; the StartAgent tests cover it.
INSTANTIATE_TEST_SUITE_P(Kinds, FixedSizes,
                         ::testing::Values(SizeCase{"1", ypkgAck, 264}, SizeCase{"err", ypkgError, 260},
                                           SizeCase{"started", ypkgAgentStarted, 36}, SizeCase{"logon", ypkgLogon, 104},
                                           SizeCase{"logoff", ypkgLogoff, 40}, SizeCase{"rfcall", ypkgRfCall, 48},
                                           SizeCase{"dbg", ypkgDebug, 48}, SizeCase{"rfreply", ypkgRfReply, 8}));

TEST(Kinds, HeaderFaultsComeFirst)
{
    // Ten bytes are also too few for this kind, which needs 264. With both faults present, the
    // magic's code shows which test runs first.
    std::vector<uint8_t> bytes = packageOf(ypkgAck, 10);
    bytes[1] = 'x';
    t_ypkg raw(0);
    receive(bytes, raw);
    EXPECT_EQ(t_ypkg1(raw).imp(), t_ypkg::impMagic);
}

TEST(Kinds, GenericFieldsTravelAndTextsStayInTheirField)
{
    t_ypkg1 sent(ypkgMessage);
    sent.setCode(-3);
    // Four different bytes make the byte order visible: 04 must come first at body offset 4, and
    // 01 last at offset 7.
    sent.setAckNo(0x01020304);
    // 300 characters do not fit the 256-byte field: 255 are kept and the byte at index 255 stays
    // the terminator.
    sent.setText(std::string(300, 'm').c_str());
    sent.exp();
    std::vector<uint8_t> bytes = wire(sent);
    ASSERT_EQ(bytes.size(), 256u + 264u);
    EXPECT_EQ(bytes[256 + 4], 0x04);
    EXPECT_EQ(bytes[256 + 7], 0x01);
    EXPECT_EQ(bytes[256 + 8 + 255], 0);

    // A peer that fills the whole text field is cut on import.
    std::memset(bytes.data() + 256 + 8, 'p', 256);
    // The overwritten body needs no new checksum, since the sum covers the 256 header bytes alone.
    t_ypkg raw(0);
    receive(bytes, raw);
    t_ypkg1 got(raw);
    ASSERT_EQ(got.imp(), 0);
    EXPECT_EQ(got.getCode(), -3);
    EXPECT_EQ(got.getAckNo(), 0x01020304u);
    EXPECT_EQ(std::string(got.getText()), std::string(255, 'p'));
}

TEST(Kinds, ErrorNotificationCarriesCodeAndText)
{
    t_ypkg_err sent(-42);
    std::snprintf(sent.textField(), t_ypkg_err::textSize, "failed %d", 7);
    sent.exp();
    t_ypkg raw(0);
    receive(wire(sent), raw);
    t_ypkg_err got(raw);
    ASSERT_EQ(got.imp(), 0);
    EXPECT_EQ(got.getCode(), -42);
    EXPECT_STREQ(got.getText(), "failed 7");
}

constexpr uint32_t someKey[8] = {0x11223344, 0x55667788, 0x99AABBCC, 0xDDEEFF00, 1, 2, 3, 4};

TEST(Kinds, DebugDataIsEncipheredUnderTheCarriedKey)
{
    const char plain[] = "echo me";
    t_ypkg_dbg sent(sizeof plain);
    // The text and its terminator make 8 bytes, so the body is 56 long. Its fixed part holds the
    // key in bytes 0 to 31 and the data length at 36; the data start at 48.
    EXPECT_EQ(sent.getLength(), 48u + sizeof plain);
    sent.setKey(someKey);
    sent.setRequest(1114);
    std::memcpy(sent.data(), plain, sizeof plain);
    sent.exp();
    sent.exp(); // a second export does not encipher again
    std::vector<uint8_t> bytes = wire(sent);

    EXPECT_EQ(yget32(bytes.data() + 256), someKey[0]); // the key in the clear
    EXPECT_EQ(yget32(bytes.data() + 256 + 36), sizeof plain);
    std::vector<uint8_t> expected(plain, plain + sizeof plain);
    // Only the data are enciphered, in place and without a change of length; the fixed part before
    // them travels as it is.
    t_crypt(someKey).encipher(expected.data(), static_cast<int>(expected.size()));
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 256 + 48, bytes.end()), expected);

    t_ypkg raw(0);
    receive(bytes, raw);
    t_ypkg_dbg got(raw);
    ASSERT_EQ(got.imp(), 0);
    EXPECT_EQ(got.getRequest(), 1114u);
    EXPECT_STREQ(reinterpret_cast<const char*>(got.data()), plain);
}

TEST(Kinds, DebugDataLongerThanTheBodyIsRefused)
{
    t_ypkg_dbg sent(4);
    sent.exp();
    std::vector<uint8_t> bytes = wire(sent);
    // The body has 48 + 4 = 52 bytes, while a data length of 5 would need 53. The import has to
    // compare the two before it deciphers past the end.
    yput32(bytes.data() + 256 + 36, 5);
    t_ypkg raw(0);
    receive(bytes, raw);
    EXPECT_EQ(t_ypkg_dbg(raw).imp(), ypkgImpTooSmall);

    t_ypkg_dbg empty(0);
    EXPECT_EQ(empty.getLength(), 48u);
}

class StartAgent : public ::testing::Test {
protected:
    // Builds a complete request under someKey. The fields are set before exp(), which enciphers
    // them. The byte at index 100 lies far behind the user id and shows that the whole parameter
    // block travels, not just the id's text.
    std::vector<uint8_t> request(const char* userId)
    {
        t_ypkg_ap sent(ypkgStartAgent);
        sent.setKey(someKey);
        std::strcpy(reinterpret_cast<char*>(sent.params()), userId);
        sent.params()[100] = 0xAB;
        sent.exp();
        return wire(sent);
    }

    // The receiving end takes the request back whole.
    static void expectTakenBack(const std::vector<uint8_t>& bytes)
    {
        t_ypkg raw(0);
        receive(bytes, raw);
        t_ypkg_ap got(raw);
        // A failed ASSERT leaves only this helper; the test that called it runs on.
        ASSERT_EQ(got.imp(), 0);
        uint32_t k[8];
        got.getKey(k);
        EXPECT_EQ(std::memcmp(k, someKey, sizeof k), 0);
        EXPECT_STREQ(reinterpret_cast<const char*>(got.params()), "USER1");
        EXPECT_EQ(got.params()[100], 0xAB);
    }
};

TEST_F(StartAgent, KeyAndParametersTravelEnciphered)
{
    std::vector<uint8_t> bytes = request("USER1");
    // 256 of header, 32 of key and 1768 of parameters.
    ASSERT_EQ(bytes.size(), 2056u);

    // By hand: the key under the transport key, the parameters under the key.
    uint32_t transport[8];
    t_ypkg_ap::transportKey(transport);
    EXPECT_EQ(transport[2] | transport[3] | transport[7], 0u);
    // The key's words are laid out little-endian before they are enciphered, as the package
    // carries them.
    std::vector<uint8_t> key(32);
    for (int i = 0; i < 8; ++i)
        yput32(key.data() + 4 * i, someKey[i]);
    t_crypt(transport).encipher(key.data(), 32);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 256, bytes.begin() + 288), key);
    std::vector<uint8_t> params(1768, 0);
    std::memcpy(params.data(), "USER1", 5);
    params[100] = 0xAB;
    // The parameters depend on the carried key, so a receiver has to recover that key with the
    // transport key before it can read them.
    t_crypt(someKey).encipher(params.data(), 1768);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 288, bytes.end()), params);
    expectTakenBack(bytes);
}

// A key file named by the setting while it lives; a distinct name per use,
// since a name is read once.
class KeyFile {
public:
    // The process id keeps test processes that run side by side from sharing a file.
    KeyFile(const std::string& name, const std::string& text)
        : path_(std::filesystem::temp_directory_path() / ("ypkgs-" + name + "-" + std::to_string(getpid())))
    {
        // The temporary stream closes at the end of this statement, so the whole text is in the
        // file before the setting names it.
        std::ofstream(path_) << text;
        ::setenv("QAVKWB_TRANSPORT_KEYFILE", path_.c_str(), 1);
    }
    ~KeyFile()
    {
        ::unsetenv("QAVKWB_TRANSPORT_KEYFILE");
        std::filesystem::remove(path_);
    }
    // A copy's destructor would remove the setting and the file while the other object still
    // relied on them.
    KeyFile(const KeyFile&) = delete;
    KeyFile& operator=(const KeyFile&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// S-boxes unlike the built-in ones: S_k(i) = 7i + k (mod 16).
std::string otherSboxes()
{
    std::string lines;
    const char digits[] = "0123456789ABCDEF";
    for (int k = 0; k < 8; ++k) {
        lines += "sbox";
        // 7 and 16 have no common factor, so each line holds all sixteen digits once. For k = 0 it
        // reads 0 7 E 5 C 3 A 1 8 F 6 D 4 B 2 9.
        for (int i = 0; i < 16; ++i)
            lines += std::string(" ") + digits[(7 * i + k) % 16];
        lines += "\n";
    }
    return lines;
}

const std::string otherKey = "key 01234567 89ABCDEF FEDCBA98 76543210 0F1E2D3C 4B5A6978 8796A5B4 C3D2E1F0\n";
const std::string otherRegister = "register 11223344 55667788\n";

TEST_F(StartAgent, AKeyFileSuppliesTheTransportKeyMaterial)
{
    // Taken before the setting exists, as the reference for both the differing and the restored
    // bytes.
    const std::vector<uint8_t> builtIn = request("USER1");
    std::vector<uint8_t> plain(32);
    {
        const KeyFile file("material", "# other material\n" + otherKey + "\n" + otherSboxes() + otherRegister);
        EXPECT_EQ(t_crypt::keyMaterial(), t_keyMaterial::fromFile);
        uint32_t transport[8];
        ASSERT_TRUE(t_ypkg_ap::transportKey(transport));
        EXPECT_EQ(transport[0], 0x01234567u);
        EXPECT_EQ(transport[7], 0xC3D2E1F0u);

        const std::vector<uint8_t> bytes = request("USER1");
        ASSERT_EQ(bytes.size(), builtIn.size());
        EXPECT_NE(std::vector<uint8_t>(bytes.begin() + 256, bytes.begin() + 288),
                  std::vector<uint8_t>(builtIn.begin() + 256, builtIn.begin() + 288));
        // Both requests encipher the parameters under someKey, so this difference comes from the
        // S-boxes and the register, not from the transport key.
        EXPECT_NE(std::vector<uint8_t>(bytes.begin() + 288, bytes.end()),
                  std::vector<uint8_t>(builtIn.begin() + 288, builtIn.end()));
        // The S-boxes and the register are in force for every cipher.
        t_crypt(someKey).encipher(plain.data(), 32);
        // A receiving end that reads the same file takes the package.
        expectTakenBack(bytes);
    }
    std::vector<uint8_t> plainBuiltIn(32);
    t_crypt(someKey).encipher(plainBuiltIn.data(), 32);
    EXPECT_NE(plain, plainBuiltIn);
    // Without the file: the bytes of the built-in material again.
    EXPECT_EQ(t_crypt::keyMaterial(), t_keyMaterial::builtIn);
    EXPECT_EQ(request("USER1"), builtIn);
}

TEST_F(StartAgent, AKeyFileThatCannotBeUsedRefusesStartAgentPackages)
{
    const std::vector<uint8_t> builtIn = request("USER1");
    std::string notPermutation = otherSboxes();
    // The first " 7" is the second entry of the first S-box; as 0 it leaves that line with two
    // zeros and no 7.
    notPermutation.replace(notPermutation.find(" 7"), 2, " 0");
    // Apart from the empty one, each text breaks a single rule of a usable file. For example,
    // long-word has nine digits in a register word, and nine-sboxes repeats the first S-box line.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"no-register", otherKey + otherSboxes()},
        {"no-key", otherSboxes() + otherRegister},
        {"seven-sboxes", otherKey + otherSboxes().substr(otherSboxes().find('\n') + 1) + otherRegister},
        {"nine-sboxes",
         otherKey + otherSboxes() + otherSboxes().substr(0, otherSboxes().find('\n') + 1) + otherRegister},
        {"not-a-permutation", otherKey + notPermutation + otherRegister},
        {"two-keys", otherKey + otherKey + otherSboxes() + otherRegister},
        {"short-key", "key 01234567 89ABCDEF\n" + otherSboxes() + otherRegister},
        {"bad-digit", "key 01234567 89ABCDEF FEDCBA98 76543210 0F1E2D3C 4B5A6978 8796A5B4 C3D2E1FG\n" + otherSboxes() +
                          otherRegister},
        {"long-word", "register 112233445 55667788\n" + otherKey + otherSboxes()},
        {"unknown-line", otherKey + otherSboxes() + otherRegister + "mode fast\n"},
        {"long-line", otherKey + otherSboxes() + otherRegister + "# " + std::string(300, 'x') + "\n"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const KeyFile file(c.name, c.text);
        EXPECT_EQ(t_crypt::keyMaterial(), t_keyMaterial::unusable);
        uint32_t transport[8];
        EXPECT_FALSE(t_ypkg_ap::transportKey(transport));
        t_ypkg_ap sent(ypkgStartAgent);
        sent.setKey(someKey);
        sent.exp();
        // The refusal to export shows in the state, which does not become exported.
        EXPECT_NE(sent.getState(), t_ypkg::exported);
        t_ypkg raw(0);
        // This package was well made under the built-in material, so its refusal can only come
        // from the receiver's lack of a transport key.
        receive(builtIn, raw);
        t_ypkg_ap got(raw);
        EXPECT_EQ(got.imp(), ypkgImpNoTransportKey);
    }
    // A file that cannot be read at all.
    ::setenv("QAVKWB_TRANSPORT_KEYFILE", "/nonexistent/transport.key", 1);
    // A file that cannot be read counts as unusable, not as absent: there is no falling back to
    // the built-in key while the setting names one.
    EXPECT_EQ(t_crypt::keyMaterial(), t_keyMaterial::unusable);
    ::unsetenv("QAVKWB_TRANSPORT_KEYFILE");
    EXPECT_EQ(request("USER1"), builtIn);
}

TEST_F(StartAgent, WrongTotalLengthIsRefusedBeforeDeciphering)
{
    for (uint32_t total : {2055u, 2057u}) {
        std::vector<uint8_t> bytes = request("USER1");
        bytes.resize(total);
        // receive() reserves by this word, so it has to match the resized vector. The checksum is
        // not renewed, which puts the header's sum off by one; the size code is expected all the
        // same.
        yput32(bytes.data() + 4, total);
        t_ypkg raw(0);
        receive(bytes, raw);
        t_ypkg_ap got(raw);
        // These are the 32 bytes of the enciphered key. If they are unchanged after imp(), nothing
        // was deciphered.
        const std::vector<uint8_t> before(raw.byteAt(0), raw.byteAt(0) + 32);
        EXPECT_EQ(got.imp(), ypkgImpBadSize) << total;
        EXPECT_EQ(std::vector<uint8_t>(raw.byteAt(0), raw.byteAt(0) + 32), before);
    }
}

TEST_F(StartAgent, UserIdOfNineCharactersIsRefused)
{
    t_ypkg raw(0);
    receive(request("ABCDEFGHI"), raw);
    t_ypkg_ap got(raw);
    // An id that is too long gets the same code as a body that is too short; eight characters,
    // tested below, are the most that pass.
    EXPECT_EQ(got.imp(), ypkgImpTooSmall);
    EXPECT_STREQ(reinterpret_cast<const char*>(got.params()), "ABCDEFGHI"); // deciphered before the test

    t_ypkg raw8(0);
    receive(request("ABCDEFGH"), raw8);
    EXPECT_EQ(t_ypkg_ap(raw8).imp(), 0);
}

TEST(Kinds, RequestsAdvanceTheIdentity)
{
    uint8_t identity[identitySize] = {};
    // The identity holds the request counter at 0, its complement at 4 and the user id at 8. The
    // complement is left unset here because building a request writes both words.
    yput32(identity, 41);
    std::memcpy(identity + 8, "USER1", 5);
    const char input[] = "input bytes";
    t_ypkg_rfcall call(identity, input, sizeof input);
    EXPECT_EQ(yget32(identity), 42u);
    EXPECT_EQ(yget32(identity + 4), ~42u);
    EXPECT_EQ(call.getRequestNo(), 42u);
    EXPECT_EQ(call.getRequestCheck(), ~42u);
    EXPECT_EQ(call.getLength(), 48u + sizeof input);
    EXPECT_EQ(call.byteAt(48), reinterpret_cast<const uint8_t*>(input)); // sent from the caller's buffer

    call.exp();
    t_ypkg raw(0);
    receive(wire(call), raw);
    t_ypkg_rfcall got(raw);
    ASSERT_EQ(got.imp(), 0);
    EXPECT_EQ(got.getInputLength(), sizeof input);
    EXPECT_STREQ(reinterpret_cast<const char*>(got.input()), input);
    EXPECT_STREQ(reinterpret_cast<const char*>(got.userId()), "USER1");

    // The constructor advances the caller's identity in place, so a second request from the same
    // bytes gets 43 after 42.
    t_ypkg_clogoff off(identity);
    EXPECT_EQ(off.getRequestNo(), 43u);
    EXPECT_EQ(off.getLength(), 40u);
}

TEST(Kinds, ReplyNeverSendsANegativeLength)
{
    // The return code keeps its sign, but a negative output length becomes 0.
    t_ypkg_rfreply reply(-5, -1);
    EXPECT_EQ(reply.getRc(), -5);
    EXPECT_EQ(reply.getOutputLength(), 0);
}

TEST(Kinds, OutputLandsInTheCallersBufferOrAFreshBody)
{
    t_ypkg sent(5);
    sent.setType(ypkgRfOut);
    std::memcpy(sent.byteAt(0), "12345", 5);
    sent.exp();
    const std::vector<uint8_t> bytes = wire(sent);

    // The buffer is zeroed and three bytes longer than the body, so the text ends properly after
    // "12345".
    char buffer[8] = {};
    t_ypkg_rfout into(buffer, sizeof buffer);
    receive(bytes, into);
    EXPECT_EQ(into.imp(), 0);
    EXPECT_STREQ(buffer, "12345");

    // Without a buffer of its own the package gets its body from the reserve() in receive(), sized
    // by the announced length.
    t_ypkg_rfout fresh;
    receive(bytes, fresh);
    EXPECT_EQ(fresh.getLength(), 5u);
    EXPECT_EQ(std::memcmp(fresh.byteAt(0), "12345", 5), 0);
}

} // namespace
