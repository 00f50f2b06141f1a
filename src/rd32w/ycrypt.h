// The transport cipher: the GOST 28147-89 block function run byte by byte
// with ciphertext feedback into the register's low byte (a run computes
// each of the 256 blocks that feedback can give once).
//
// It gives the transport no confidentiality: the keys of a conversation
// travel enciphered under a transport key that both ends hold, so anyone
// who has either end's program or settings can read them.
#pragma once

#include <cstdint>

// Where the transport key material comes from: the transport key, the
// S-boxes and the register that every cipher starts from. The setting
// QAVKWB_TRANSPORT_KEYFILE names a key file that supplies all three, read
// once per name; without it the built-in values hold.
//
// The key file is text, one item a line, blank lines and lines starting
// with '#' ignored:
//   key <eight hexadecimal words>
//   sbox <sixteen hexadecimal digits, a permutation of 0 to F>   (S1 to S8)
//   register <two hexadecimal words>
enum class t_keyMaterial { builtIn, fromFile, unusable };

class t_crypt {
public:
    static constexpr int keyWords = 8;
    // "%08X" eight times with blanks between, and the NUL.
    static constexpr int keyTextSize = 8 * 9;

    t_crypt();
    explicit t_crypt(const uint32_t (&key)[keyWords]);
    t_crypt(const t_crypt&) = delete;
    t_crypt& operator=(const t_crypt&) = delete;
    // Wipes the key.
    virtual ~t_crypt();

    int encipher(uint8_t* bytes, int n);
    int decipher(uint8_t* bytes, int n);

    void getKey(uint32_t (&key)[keyWords]) const;
    // A new random key; the seed of older callers is not needed.
    void generateKey(unsigned seed);
    void truncateKey();
    void keyFromText(const char* text);
    void keyFromFile(const char* fileName);
    // The short form for a truncated key, else all eight words.
    char* keyText(char (&buffer)[keyTextSize]) const;
    // What a log may show of the key: one enciphered block, from which the
    // key cannot be read back.
    uint32_t fingerprint() const;
    uint8_t keyByte(int i) const;

    // E(r0, r1) under the current key: o0 is the last N2, o1 the last N1.
    void block(uint32_t r0, uint32_t r1, uint32_t& o0, uint32_t& o1) const;

    static void buildTables();
    // The built-in register every new cipher starts from.
    static constexpr uint32_t initialR0 = 0x5A3C96E1;
    static constexpr uint32_t initialR1 = 0x0F1E2D3C;

    // The material in force. With a key file that cannot be read or parsed
    // (unusable) the ciphers keep the built-in S-boxes and register, and
    // the transport key must not be used.
    static t_keyMaterial keyMaterial();
    // The key file's transport key; false unless the material is fromFile.
    static bool fileTransportKey(uint32_t (&key)[keyWords]);

private:
    int run(uint8_t* bytes, int n, bool encipher);

    uint32_t key_[keyWords];
    uint32_t r0_, r1_;
    uint32_t o0_, o1_;
};
