// Packages of the host transport: the 256-byte wire header, the in-memory
// package made of chained body segments and shared by views, and the
// transport's own exception record.
#pragma once

#include <cstddef>
#include <cstdint>

// Every word on the wire is 32-bit little-endian, whatever the host order.
inline uint32_t yget32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
inline void yput32(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

// The header as it travels: byte offsets of its words. It is never written
// as a struct, only through yget32/yput32 at these offsets.
struct t_yhdr {
    static constexpr uint32_t size = 256;
    static constexpr uint32_t offMagic = 0;
    static constexpr uint32_t offTotalLength = 4;
    static constexpr uint32_t offChecksum = 8;
    static constexpr uint32_t offFlags = 12;
    static constexpr uint32_t offType = 16;
    static constexpr uint32_t offSeqNo = 20;
    static constexpr uint32_t flagAck = 1;
    static constexpr char magic[4] = {'z', 'v', 't', 'q'};
};

// The transport's exception, thrown by value.
struct t_yx {
    static constexpr int textSize = 256;
    // Codes of the transport layers below the package exchange.
    static constexpr int32_t timeout = 100;
    static constexpr int32_t ioFailure = 101;
    static constexpr int32_t noMemory = 200;
    static constexpr int32_t inconsistent = 201;

    // The message is formatted from format and its arguments, cut to 255.
    t_yx(int32_t code, const char* function, const char* file, int32_t line, const char* module, const char* format,
         ...) __attribute__((format(printf, 7, 8)));

    int32_t code;
    char function[textSize];
    char file[textSize];
    int32_t line;
    char module[textSize];
    char message[textSize];
};

// Zero-filled memory of the transport; throws t_yx 200 when there is none.
void* palloc(size_t size);

// One segment of a body: owned bytes are freed with the segment, borrowed
// ones stay the caller's.
struct t_dseg {
    uint8_t* bytes;
    bool owned;
    uint32_t length;
    t_dseg* next;
};

class t_ypkg {
public:
    enum State : int32_t { raw = 0, exported = 1, imported = 2 };
    // Import codes of the header check.
    static constexpr int32_t impNoData = 200;
    static constexpr int32_t impMagic = 201;
    static constexpr int32_t impChecksum = 202;

    // Called per segment by forEachSegment; non-zero stops the walk.
    using SegmentFn = int (*)(void* context, uint8_t* bytes, uint32_t count);

    explicit t_ypkg(uint32_t bodySize);
    // A new view of other's header and body, linked in behind it.
    explicit t_ypkg(t_ypkg& other);
    t_ypkg(const t_ypkg&) = delete;
    t_ypkg& operator=(const t_ypkg&) = delete;
    // The last view frees the header and the owned segments.
    virtual ~t_ypkg() noexcept(false);

    virtual uint8_t* byteAt(uint32_t i);
    virtual void exp();
    virtual int32_t imp();

    void reserve(uint32_t n);
    // Borrowed bytes: sent from, or received into, the caller's buffer.
    void append(void* bytes, uint32_t n);
    void setHeader(const uint8_t* bytes);
    int forEachSegment(SegmentFn fn, void* context, uint32_t n);
    void setChecksum();

    uint32_t getType() const { return get(t_yhdr::offType); }
    void setType(uint32_t v) { put(t_yhdr::offType, v); }
    uint32_t getFlags() const { return get(t_yhdr::offFlags); }
    void setFlags(uint32_t v) { put(t_yhdr::offFlags, v); }
    uint32_t getSeqNo() const { return get(t_yhdr::offSeqNo); }
    void setSeqNo(uint32_t v) { put(t_yhdr::offSeqNo, v); }
    uint32_t getTotalLength() const { return get(t_yhdr::offTotalLength); }
    void setTotalLength(uint32_t v) { put(t_yhdr::offTotalLength, v); }
    uint32_t getLength() const { return length_; }
    State getState() const { return state_; }
    const uint8_t* header() const { return header_; }

    // The body length that the header announces (0 when it announces less
    // than a header).
    uint32_t receivedLength() const;
    // Body byte 0 when the first n body bytes lie in one segment, else null;
    // the kinds read their fixed parts through it.
    uint8_t* contiguous(uint32_t n) const;

    static const char* impText(int32_t code);

protected:
    // The header test of every import: 0, impMagic or impChecksum; changes
    // nothing.
    int32_t checkHeader() const;
    // Accepts the package in every view.
    void markImported() { setStateAll(imported); }

private:
    uint32_t get(uint32_t offset) const { return yget32(header_ + offset); }
    void put(uint32_t offset, uint32_t v) { yput32(header_ + offset, v); }
    void setStateAll(State s);
    void setFirstAll(t_dseg* first, uint32_t length);

    uint32_t length_;
    uint8_t* header_;
    t_dseg* first_;
    t_ypkg* head_;
    t_ypkg* next_;
    State state_;
};
