// The packed record bodies of the 16-bit release, written down a second
// time, in a short notation of their own, so that tests can build 16-bit
// records and check the converter against a description it does not share.
//
// Steps, in reading order: "s18" skips 18 bytes; "u16>44" 2 bytes into the
// 16-bit field at 44; "i16>48" a signed 16-bit number widened into the
// 32-bit field at 48; "w16>12" the same without sign; "u32>52", "f32>40" and
// "r>64" 4 bytes; "b17>46" 17 bytes; "uf5>196" five references; "ce" the
// cable-end part; "n>68" a signed 16-bit count into the 32-bit field at 68
// that counts the next "nr>72", that many references from 72; "rest>20" the
// rest of the record; "32*12(b7>156, i16>164)" the group 32 times, each time
// 12 bytes further on.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "objs/lebytes.h"
#include "objs/objhdr.h"

namespace kwbtest {

inline const std::map<uint32_t, std::string>& rd16Notation()
{
    static const std::map<uint32_t, std::string> forms = {
        {TYPE_CA, "s18, u16>44, b17>46, r>64, r>68"},
        {TYPE_CABLE, "b17>12, u16>30, b6>32, f32>40, f32>44, r>48, u32>52"},
        {TYPE_CONNECTOR, "ce, u16>156, u16>158, u16>160, b17>162, b17>179, uf5>196, r>356, r>360, r>364, i16>368"},
        {TYPE_CONTROLLER, "s18, u16>44, b17>46, b17>63, uf5>80, r>240, r>244, u16>248"},
        {TYPE_CTRLUNIT, "r>12, r>16"},
        {TYPE_CUINT, "ce, b17>156, r>176, r>180"},
        {TYPE_DA, "s18, u16>44, b17>46, r>64, r>68"},
        {TYPE_DEVICE, "b7>12, r>20, r>24"},
        {TYPE_DEVINT, "s18, u16>44, b17>46, r>64, r>68"},
        {TYPE_DIR, "s18, u16>44, uf5>48, r>208, r>212"},
        {TYPE_DIRLINK, "s18, u16>44, r>48, r>52"},
        {TYPE_DIRPORT, "ce, r>156, r>160"},
        {TYPE_DIRSOC, "s18, u16>44, r>48, r>52, r>56, u32>60, u32>64"},
        {TYPE_DOMAIN, "r>12, i16>16, r>20"},
        {TYPE_TAMBOLINK, "r>12, f32>16, f32>20"},
        {TYPE_HCHPID,
         "u16>12, u32>16, r>20, r>24, r>28, r>32, r>36, r>40, r>44, u32>48, u32>52, i16>56, u32>60, b33>64"},
        {TYPE_HCHPIDPART, "u16>12, r>16, r>20, u32>24"},
        {TYPE_HCU, "u16>12, u32>16, r>20, r>24, r>28, r>32, r>36, i16>40, i16>44, i16>48, i16>52, i16>56, i16>60, "
                   "i16>64, i16>68, b9>72, b5>81, b11>86, b33>97, i16>132"},
        {TYPE_HCUCHPID, "u16>12, r>16, r>20, s1, i16>28, u32>32"},
        {TYPE_HCUPROC, "u16>12, r>16, r>20, s2, u32>28, u32>32, b32>36, b32>68"},
        {TYPE_HDEV, "u16>12, u32>16, r>20, r>24, r>28, r>32, r>36, r>40, b9>44, b5>53, b33>58, b11>91, i16>104, "
                    "i16>108, u32>112, i16>116, r>120, u16>124, b7>126"},
        {TYPE_HDEVOS, "u16>12, r>16, r>20, r>24, i16>28"},
        {TYPE_HDEVOSPARM, "u16>12, b17>14, b11>31"},
        {TYPE_HDEVOSTEMP, "u16>12, b9>14, b5>23, b9>28, u32>40, u32>44, r>48"},
        {TYPE_HEDT, "u16>12, b3>14, r>20, r>24, b33>28"},
        {TYPE_HESOTERIC, "u16>12, b9>14, r>24, r>28, r>32"},
        {TYPE_HOPSYS, "u16>12, b9>14, r>24, r>28, r>32, b33>36, u32>72"},
        {TYPE_HDEVPROC, "u16>12, r>16, r>20, i16>24, u32>28"},
        {TYPE_HUPKO, "u16>12, b45>14, b16>59"},
        {TYPE_HOS, "s18, u16>44, b17>46, uf5>64, r>224, r>228, r>232, i16>236"},
        {TYPE_HOSINT, "ce, b17>156, r>176, r>180"},
        {TYPE_HPART, "u16>12, b9>14, r>24, r>28, r>32, r>36, r>40, i16>44, u32>48, b9>52, b33>61"},
        {TYPE_HPORT, "u16>12, u32>16, r>20, r>24, r>28, r>32, r>36, i16>40, b25>44"},
        {TYPE_HPROC, "u16>12, b9>14, r>24, r>28, r>32, r>36, r>40, r>44, u32>48, b9>52, b9>61, b65>70, b33>135, "
                     "b11>168, b9>179, b9>188, i16>200, i16>204"},
        {TYPE_HSWITCH, "u16>12, u32>16, r>20, r>24, b9>28, b5>37, b33>42, b11>75"},
        {TYPE_LINK, "s18, u16>44, b17>46, r>64, n>68, nr>72, n>200, nr>204, b60>460"},
        {TYPE_LPAR, "s18, uf5>44, r>204, r>208, i16>212"},
        {TYPE_MACHINE, "s18, u16>44, b3>46, s1, r>52, r>56, r>60, i16>64"},
        {TYPE_OLDPANEL, "s18, u16>44, b17>46, b4>63, b65>67, b17>132, b33>149, uf5>184, r>344, i16>348, i16>352, "
                        "i16>356, i16>360, i16>364, b1>368, b80>369"},
        {TYPE_PATH, "s18, u16>44, i16>48, r>52, r>56, n>60, nr>64, i16>320"},
        {TYPE_PORT, "ce, b17>156, r>176, r>180, n>184, nr>188"},
        {TYPE_SEGMENT, "s18, u16>44, b17>46, r>64, r>68, r>72, r>76"},
        {TYPE_STRINGTYPE, "b65>12, b14>77, i16>92, i16>96, i16>100, i16>104, i16>108, i16>112, s16, i16>148, "
                          "i16>152, 32*12(b7>156, i16>164), i16>540, i16>544, 32*12(b7>548, i16>556), "
                          "256*4(i16>932), b9>1956"},
        {TYPE_SUBSYSTEM, "r>12, r>16, i16>20, i16>24"},
        {TYPE_SUBSYSTYPE, "b65>12, b14>77, i16>92, i16>96, u16>100, i16>104, i16>108, i16>112, s18, i16>152, "
                          "i16>156, 8*24(b7>160, i16>168, i16>172, i16>176, i16>180), "
                          "16*44(b7>352, i16>360, i16>364, i16>368, i16>372, i16>376, i16>380, i16>384, i16>388, "
                          "i16>392), 64*24(b7>1056, i16>1064, i16>1068, i16>1072, i16>1076), "
                          "128*12(b7>2592, i16>2600), 32*24(b7>4128, i16>4136, i16>4140, i16>4144, i16>4148), "
                          "64*12(b7>4896, i16>4904), b9>5664"},
        {TYPE_SWITCH, "s18, u16>44, b17>46, b4>63, b17>67, uf5>84, n>244, nr>248, n>376, nr>380, i16>508, "
                      "b480>512, i16>992"},
        {TYPE_UNIT, "s18, u16>44, b17>46, b17>63, uf5>80, r>240, r>244"},
        {TYPE_VIEW, "uf5>12, r>172, r>176, r>180, 256*4(i16>184)"},
        {TYPE_VLA, "r>12"},
        {TYPE_NAMEDVIEW, "b33>12, u16>46, i16>48, i16>52, i16>56, i16>60, i16>64, i16>68, r>72, r>76, r>80, r>84, "
                         "u32>88"},
        {TYPE_HCHPIDTYPE, "u16>12, b5>14, s3, u32>24, u32>28, u32>32, u32>36, s24, 32*4(r>64)"},
    };
    return forms;
}

// The size-class blocks (type codes 44 to 58) share one form.
inline constexpr char kRd16BlockForm[] = "w16>12, s2, w16>16, rest>20";
inline constexpr char kRd16CableEnd[] = "s18, u16>44, u16>46, i16>48, r>52, r>56, s48";

inline std::string rd16FormOf(uint32_t type)
{
    if (type >= TYPE_PSC____16 && type <= TYPE_PSC262144)
        return kRd16BlockForm;
    auto it = rd16Notation().find(type);
    return it == rd16Notation().end() ? std::string() : it->second;
}

// One step of a form, groups unrolled: what it reads and where it goes.
struct Rd16Step {
    std::string kind; // s, u16, i16, w16, u32, f32, r, b, uf5, n, nr, rest
    uint32_t width;   // packed bytes (for nr: per reference; for rest: 0)
    uint32_t dest;
};

// The steps of a form in reading order.
inline std::vector<Rd16Step> rd16Steps(const std::string& form, uint32_t base = 0)
{
    std::vector<Rd16Step> steps;
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < form.size() && (form[i] == ' ' || form[i] == ','))
            ++i;
    };
    while (skipBlanks(), i < form.size()) {
        size_t end = form.find_first_of(",(", i);
        std::string token = form.substr(i, end == std::string::npos ? std::string::npos : end - i);
        if (end != std::string::npos && form[end] == '(') {
            // times*step(...): the group's text runs to its matching bracket.
            uint32_t times = static_cast<uint32_t>(std::stoul(token));
            uint32_t stride = static_cast<uint32_t>(std::stoul(token.substr(token.find('*') + 1)));
            size_t depth = 1;
            size_t close = end + 1;
            for (; close < form.size() && depth > 0; ++close)
                depth += form[close] == '(' ? 1 : form[close] == ')' ? -1 : 0;
            std::string inner = form.substr(end + 1, close - end - 2);
            for (uint32_t k = 0; k < times; ++k)
                for (const Rd16Step& s : rd16Steps(inner, base + k * stride))
                    steps.push_back(s);
            i = close;
            continue;
        }
        i = end == std::string::npos ? form.size() : end;
        while (!token.empty() && token.back() == ' ')
            token.pop_back();
        if (token == "ce") {
            for (const Rd16Step& s : rd16Steps(kRd16CableEnd, base))
                steps.push_back(s);
            continue;
        }
        size_t arrow = token.find('>');
        std::string kind = token.substr(0, arrow);
        uint32_t dest =
            arrow == std::string::npos ? 0 : base + static_cast<uint32_t>(std::stoul(token.substr(arrow + 1)));
        if (kind[0] == 's' && kind.size() > 1 && std::isdigit(static_cast<unsigned char>(kind[1])))
            steps.push_back({"s", static_cast<uint32_t>(std::stoul(kind.substr(1))), 0});
        else if (kind[0] == 'b')
            steps.push_back({"b", static_cast<uint32_t>(std::stoul(kind.substr(1))), dest});
        else if (kind == "u16" || kind == "i16" || kind == "w16" || kind == "n")
            steps.push_back({kind, 2, dest});
        else if (kind == "u32" || kind == "f32" || kind == "r" || kind == "nr")
            steps.push_back({kind, 4, dest});
        else if (kind == "uf5")
            steps.push_back({kind, 20, dest});
        else if (kind == "rest")
            steps.push_back({kind, 0, dest});
        else
            ADD_FAILURE() << "unknown step \"" << token << "\"";
    }
    return steps;
}

// A packed body and the full image that converting it must give, made from
// the form with distinct values: every copied byte its own, 16-bit numbers
// with the sign bit set in every other one, counts from `counts` in turn.
struct Rd16Sample {
    std::vector<uint8_t> body;
    std::vector<uint8_t> image;
};

inline Rd16Sample rd16Sample(uint32_t type, uint32_t imageSize, const std::vector<uint16_t>& counts,
                             uint32_t restBytes = 8)
{
    Rd16Sample s;
    s.image.assign(imageSize, 0);
    uint8_t next = 1;
    size_t countIndex = 0;
    uint16_t count = 0;
    auto fresh = [&](uint32_t n) {
        std::vector<uint8_t> bytes(n);
        for (uint8_t& b : bytes)
            b = next = static_cast<uint8_t>(next == 255 ? 1 : next + 1);
        return bytes;
    };
    auto place = [&](uint32_t dest, const std::vector<uint8_t>& bytes) {
        ASSERT_LE(dest + bytes.size(), s.image.size()) << "type " << type << " at " << dest;
        std::copy(bytes.begin(), bytes.end(), s.image.begin() + dest);
    };
    bool negative = false;
    for (const Rd16Step& st : rd16Steps(rd16FormOf(type))) {
        if (st.kind == "s") {
            std::vector<uint8_t> skipped = fresh(st.width);
            s.body.insert(s.body.end(), skipped.begin(), skipped.end());
        } else if (st.kind == "u16" || st.kind == "i16" || st.kind == "w16") {
            uint16_t v = static_cast<uint16_t>(next++ | (negative ? 0x8000 : 0) | 0x0100);
            negative = !negative;
            uint8_t packed[2];
            le_put16(packed, v);
            s.body.insert(s.body.end(), packed, packed + 2);
            uint8_t wide[4];
            le_put32(wide, st.kind == "i16" ? static_cast<uint32_t>(int32_t{static_cast<int16_t>(v)}) : v);
            place(st.dest, std::vector<uint8_t>(wide, wide + (st.kind == "u16" ? 2 : 4)));
        } else if (st.kind == "n") {
            count = countIndex < counts.size() ? counts[countIndex++] : 1;
            uint8_t packed[2];
            le_put16(packed, count);
            s.body.insert(s.body.end(), packed, packed + 2);
            uint8_t wide[4];
            le_put32(wide, count);
            place(st.dest, std::vector<uint8_t>(wide, wide + 4));
        } else if (st.kind == "nr") {
            std::vector<uint8_t> refs = fresh(4 * count);
            s.body.insert(s.body.end(), refs.begin(), refs.end());
            place(st.dest, refs);
        } else if (st.kind == "rest") {
            std::vector<uint8_t> rest = fresh(restBytes);
            s.body.insert(s.body.end(), rest.begin(), rest.end());
            place(st.dest, rest);
        } else {
            std::vector<uint8_t> bytes = fresh(st.width);
            s.body.insert(s.body.end(), bytes.begin(), bytes.end());
            place(st.dest, bytes);
        }
    }
    return s;
}

// The packed body of a full image: each step takes its field from the
// image, counts included. The inverse of converting, for building 16-bit
// files from records made today.
inline std::vector<uint8_t> rd16PackImage(uint32_t type, const std::vector<uint8_t>& image, uint32_t restBytes = 0)
{
    std::vector<uint8_t> body;
    uint32_t count = 0;
    auto take = [&](uint32_t at, uint32_t n) { body.insert(body.end(), image.begin() + at, image.begin() + at + n); };
    for (const Rd16Step& st : rd16Steps(rd16FormOf(type))) {
        if (st.kind == "s")
            body.insert(body.end(), st.width, 0);
        else if (st.kind == "u16" || st.kind == "i16" || st.kind == "w16")
            take(st.dest, 2); // the low half of a little-endian number
        else if (st.kind == "n") {
            count = le_get32(image.data() + st.dest);
            take(st.dest, 2);
        } else if (st.kind == "nr")
            take(st.dest, 4 * count);
        else if (st.kind == "rest")
            take(st.dest, restBytes);
        else
            take(st.dest, st.width);
    }
    return body;
}

// A 16-bit object record: its record header, type code, record number, body.
inline std::vector<uint8_t> rd16ObjectRecord(uint32_t sequence, uint32_t type, uint32_t recno,
                                             const std::vector<uint8_t>& body)
{
    std::vector<uint8_t> rec(18 + body.size());
    le_put32(rec.data(), static_cast<uint32_t>(rec.size()));
    le_put32(rec.data() + 4, sequence);
    le_put16(rec.data() + 8, 3);
    le_put16(rec.data() + 12, static_cast<uint16_t>(type));
    le_put32(rec.data() + 14, recno);
    std::copy(body.begin(), body.end(), rec.begin() + 18);
    return rec;
}

} // namespace kwbtest
