#include "ycrypt.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <string>

namespace {

constexpr char keyFileSetting[] = "QAVKWB_TRANSPORT_KEYFILE";

// S1 (least significant nibble) to S8; both ends of a conversation use these
// unless a key file gives others.
constexpr uint8_t builtInSbox[8][16] = {
    {12, 4, 6, 2, 10, 5, 11, 9, 14, 8, 13, 7, 0, 3, 15, 1}, {6, 8, 2, 3, 9, 10, 5, 12, 1, 14, 4, 7, 11, 13, 0, 15},
    {11, 3, 5, 8, 2, 15, 10, 13, 14, 1, 7, 4, 12, 9, 6, 0}, {12, 8, 2, 1, 13, 4, 15, 6, 7, 0, 10, 5, 3, 14, 9, 11},
    {7, 15, 5, 10, 8, 1, 6, 13, 0, 9, 3, 14, 11, 4, 2, 12}, {5, 13, 15, 6, 9, 2, 12, 10, 11, 7, 8, 1, 4, 3, 14, 0},
    {8, 14, 2, 5, 6, 9, 1, 12, 15, 4, 11, 0, 13, 10, 3, 7}, {1, 7, 14, 13, 0, 5, 8, 3, 4, 15, 10, 6, 9, 12, 11, 2},
};

// byteTable[k] substitutes byte k of a word (0 the least significant).
uint8_t byteTable[4][256];

uint32_t f(uint32_t x)
{
    const uint32_t s = static_cast<uint32_t>(byteTable[3][x >> 24]) << 24 |
                       static_cast<uint32_t>(byteTable[2][(x >> 16) & 0xFF]) << 16 |
                       static_cast<uint32_t>(byteTable[1][(x >> 8) & 0xFF]) << 8 | byteTable[0][x & 0xFF];
    return s << 11 | s >> 21;
}

// -1 for a character that is no hexadecimal digit.
int hexValue(char c)
{
    const int u = static_cast<unsigned char>(c);
    if (!std::isxdigit(u))
        return -1;
    return std::isdigit(u) ? u - '0' : std::tolower(u) - 'a' + 10;
}

struct Material {
    t_keyMaterial kind = t_keyMaterial::builtIn;
    uint32_t transportKey[t_crypt::keyWords] = {};
    uint8_t sbox[8][16] = {};
    uint32_t r0 = t_crypt::initialR0;
    uint32_t r1 = t_crypt::initialR1;
};

// A hexadecimal word of one to eight digits and nothing else.
bool hexWord(const char* token, uint32_t& out)
{
    const size_t n = std::strlen(token);
    if (n == 0 || n > 8)
        return false;
    uint32_t v = 0;
    for (size_t i = 0; i < n; ++i) {
        const int digit = hexValue(token[i]);
        if (digit < 0)
            return false;
        v = v << 4 | static_cast<uint32_t>(digit);
    }
    out = v;
    return true;
}

// One line of the key file, split into its words in place.
bool parseLine(char* line, Material& m, bool& haveKey, bool& haveRegister, int& sboxes)
{
    char* words[20];
    int n = 0;
    char* rest = nullptr;
    for (char* w = strtok_r(line, " \t\r\n", &rest); w; w = strtok_r(nullptr, " \t\r\n", &rest)) {
        if (n == 20)
            return false;
        words[n++] = w;
    }
    if (n == 0 || words[0][0] == '#')
        return true;
    const std::string what = words[0];
    if (what == "key" && !haveKey && n == 1 + t_crypt::keyWords) {
        haveKey = true;
        for (int i = 0; i < t_crypt::keyWords; ++i)
            if (!hexWord(words[1 + i], m.transportKey[i]))
                return false;
        return true;
    }
    if (what == "register" && !haveRegister && n == 3) {
        haveRegister = true;
        return hexWord(words[1], m.r0) && hexWord(words[2], m.r1);
    }
    if (what == "sbox" && sboxes < 8 && n == 17) {
        unsigned seen = 0;
        for (int i = 0; i < 16; ++i) {
            const int v = words[1 + i][1] == '\0' ? hexValue(words[1 + i][0]) : -1;
            if (v < 0 || (seen & 1u << v))
                return false;
            seen |= 1u << v;
            m.sbox[sboxes][i] = static_cast<uint8_t>(v);
        }
        ++sboxes;
        return true;
    }
    return false;
}

// The whole key file, or false when it cannot be read or any line is wrong
// or missing.
bool readKeyFile(const char* fileName, Material& m)
{
    FILE* file = std::fopen(fileName, "r");
    if (!file)
        return false;
    char line[256];
    bool ok = true, haveKey = false, haveRegister = false;
    int sboxes = 0;
    while (ok && std::fgets(line, sizeof line, file)) {
        // A line that does not fit is no line of ours.
        ok = std::strchr(line, '\n') || std::feof(file);
        ok = ok && parseLine(line, m, haveKey, haveRegister, sboxes);
    }
    ok = ok && !std::ferror(file) && haveKey && haveRegister && sboxes == 8;
    std::fclose(file);
    std::memset(line, 0, sizeof line);
    return ok;
}

void buildTablesFrom(const uint8_t (&sbox)[8][16])
{
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 256; ++i)
            byteTable[k][i] = static_cast<uint8_t>(sbox[2 * k + 1][i / 16] * 16 + sbox[2 * k][i % 16]);
}

// Process-wide; the lock keeps conversations on two threads from loading at
// once.
struct MaterialState {
    std::mutex lock;
    bool known = false;
    std::string fileName;
    Material material;
};

MaterialState& materialState()
{
    static MaterialState s;
    return s;
}

// The material for the setting as it is now; the caller holds the lock.
const Material& currentMaterial(MaterialState& s)
{
    const char* setting = std::getenv(keyFileSetting);
    const std::string name = setting ? setting : "";
    if (s.known && name == s.fileName)
        return s.material;
    Material m;
    std::memcpy(m.sbox, builtInSbox, sizeof m.sbox);
    if (!name.empty()) {
        Material read = m;
        if (readKeyFile(name.c_str(), read)) {
            m = read;
            m.kind = t_keyMaterial::fromFile;
        } else {
            m.kind = t_keyMaterial::unusable;
        }
        std::memset(static_cast<void*>(&read), 0, sizeof read);
    }
    s.material = m;
    std::memset(static_cast<void*>(&m), 0, sizeof m);
    s.fileName = name;
    s.known = true;
    buildTablesFrom(s.material.kind == t_keyMaterial::fromFile ? s.material.sbox : builtInSbox);
    return s.material;
}

} // namespace

void t_crypt::buildTables()
{
    MaterialState& s = materialState();
    const std::lock_guard<std::mutex> hold(s.lock);
    currentMaterial(s);
}

t_keyMaterial t_crypt::keyMaterial()
{
    MaterialState& s = materialState();
    const std::lock_guard<std::mutex> hold(s.lock);
    return currentMaterial(s).kind;
}

bool t_crypt::fileTransportKey(uint32_t (&key)[keyWords])
{
    MaterialState& s = materialState();
    const std::lock_guard<std::mutex> hold(s.lock);
    const Material& m = currentMaterial(s);
    if (m.kind != t_keyMaterial::fromFile) {
        std::memset(key, 0, sizeof key);
        return false;
    }
    std::memcpy(key, m.transportKey, sizeof key);
    return true;
}

t_crypt::t_crypt() : key_{}, r0_(initialR0), r1_(initialR1), o0_(0), o1_(0)
{
    MaterialState& s = materialState();
    const std::lock_guard<std::mutex> hold(s.lock);
    const Material& m = currentMaterial(s);
    r0_ = m.r0;
    r1_ = m.r1;
}

t_crypt::t_crypt(const uint32_t (&key)[keyWords]) : t_crypt()
{
    std::memcpy(key_, key, sizeof key_);
}

t_crypt::~t_crypt()
{
    // Volatile so that the wipe of a dying object is not optimised away.
    volatile uint32_t* k = key_;
    for (int i = 0; i < keyWords; ++i)
        k[i] = 0;
}

void t_crypt::block(uint32_t r0, uint32_t r1, uint32_t& o0, uint32_t& o1) const
{
    uint32_t n1 = r0, n2 = r1;
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < keyWords; i += 2) {
            n2 ^= f(n1 + key_[i]);
            n1 ^= f(n2 + key_[i + 1]);
        }
    for (int i = keyWords - 1; i > 0; i -= 2) {
        n2 ^= f(n1 + key_[i]);
        n1 ^= f(n2 + key_[i - 1]);
    }
    o0 = n2;
    o1 = n1;
}

// Between bytes the register changes only in its low byte, which takes the
// ciphertext byte before: the keystream byte is a function of that byte
// alone. A run computes each of the 256 blocks at most once, however long
// it is, and gives the bytes the byte-wise feedback gives.
int t_crypt::run(uint8_t* bytes, int n, bool encipher)
{
    uint32_t out0[256];
    uint32_t out1[256];
    bool known[256] = {};
    const uint32_t high = r1_ & 0xFFFFFF00u;
    uint8_t feedback = static_cast<uint8_t>(r1_);
    for (int i = 0; i < n; ++i) {
        if (!known[feedback]) {
            block(r0_, high | feedback, out0[feedback], out1[feedback]);
            known[feedback] = true;
        }
        o0_ = out0[feedback];
        o1_ = out1[feedback];
        const uint8_t in = bytes[i];
        bytes[i] = static_cast<uint8_t>(in ^ o1_);
        feedback = encipher ? bytes[i] : in;
    }
    r1_ = high | feedback;
    return n;
}

int t_crypt::encipher(uint8_t* bytes, int n)
{
    return run(bytes, n, true);
}

int t_crypt::decipher(uint8_t* bytes, int n)
{
    return run(bytes, n, false);
}

uint32_t t_crypt::fingerprint() const
{
    uint32_t o0 = 0, o1 = 0;
    block(initialR0, initialR1, o0, o1);
    return o0;
}

void t_crypt::getKey(uint32_t (&key)[keyWords]) const
{
    std::memcpy(key, key_, sizeof key_);
}

// A key seeded from the time and a small number can be found again by
// anyone who knows roughly when it was made: the key words come from the
// system's random source instead.
void t_crypt::generateKey(unsigned)
{
    std::random_device random;
    for (uint32_t& word : key_)
        word = static_cast<uint32_t>(random());
}

void t_crypt::truncateKey()
{
    key_[1] &= 0xFF000000u;
    for (int i = 2; i < keyWords; ++i)
        key_[i] = 0;
}

void t_crypt::keyFromText(const char* text)
{
    const char* p = text ? text : "";
    for (uint32_t& word : key_) {
        word = 0;
        for (int digit = 0; digit < 8; ++digit) {
            int v = -1;
            while (*p && (v = hexValue(*p)) < 0)
                ++p;
            if (*p)
                ++p;
            word = word << 4 | static_cast<uint32_t>(v < 0 ? 0 : v);
        }
    }
}

void t_crypt::keyFromFile(const char* fileName)
{
    char line[256] = {};
    if (FILE* file = std::fopen(fileName, "r")) {
        if (!std::fgets(line, sizeof line, file))
            line[0] = '\0';
        std::fclose(file);
    }
    keyFromText(line);
    std::memset(line, 0, sizeof line);
}

char* t_crypt::keyText(char (&buffer)[keyTextSize]) const
{
    bool truncated = (key_[1] & 0x00FFFFFFu) == 0;
    for (int i = 2; i < keyWords; ++i)
        truncated = truncated && key_[i] == 0;
    if (truncated)
        std::snprintf(buffer, sizeof buffer, "%08X %08X", key_[0], key_[1]);
    else
        std::snprintf(buffer, sizeof buffer, "%08X %08X %08X %08X %08X %08X %08X %08X", key_[0], key_[1], key_[2],
                      key_[3], key_[4], key_[5], key_[6], key_[7]);
    return buffer;
}

uint8_t t_crypt::keyByte(int i) const
{
    if (i > 31)
        i = 31;
    if (i < 0)
        i = 0;
    return static_cast<uint8_t>(key_[i / 4] >> (8 * (3 - i % 4)));
}
