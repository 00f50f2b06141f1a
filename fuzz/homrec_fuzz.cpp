// Fuzz target of the HOM record conversion. Each input is one record: its
// first byte picks the record type and the direction, the rest is the
// record's body behind its envelope. The conversion must convert it or
// refuse it (991, 992, 993, or -1 for a bad storage descriptor) and never
// touch a byte outside the record; an "LSCI" out of its layout ends the
// workstation through the internal failure, which the target catches. A
// record converted to local form is then translated into its LH record,
// which reads nothing outside it either.
#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_root.h"
#include "hi/lhrec.h"
#include "hi/rhlhtype.h"
#include "hi/rhomconv.h"
#include "hi/rhtrans.h"
#include "hi/rhver.h"
#include "objs/bebytes.h"
#include "objs/fatal.h"
#include "objs/lebytes.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "plat/kernel.h"
#include "rd32w/ebcdic.h"

namespace {

constexpr size_t kGuard = 32;
constexpr uint8_t kGuardByte = 0xA5;
uint8_t g_hsi[HSI_SIZE];

struct InternalFailure {};
void throwOnFatalEnd(FATALEND, const char*, int)
{
    throw InternalFailure{};
}

// The LH record of a record in local form, where it has one that the generic
// translation gives or a translator of its own.
void translate(const uint8_t* record)
{
    const auto type = static_cast<int32_t>(rhLHTypeOfHOMRec(reinterpret_cast<const char*>(record)));
    if (type != -1 && type != LHT_PLI && type != LHT_CTC && type != LHT_PRF && type != LHT_PL2) {
        int32_t found = 0;
        op_freeMem(rh_translateHOMRecToLHObj(record, &found));
    } else if (std::memcmp(record, "CTQ ", 4) == 0) {
        LHCTQ ctq;
        rh2lh_CTQ(record, &ctq);
    } else if (std::memcmp(record, "HIQ ", 4) == 0) {
        LHHIQ hiq;
        rh2lh_HIQ(record, &hiq);
    } else if (std::memcmp(record, "OII ", 4) == 0) {
        std::vector<uint8_t> lh(rhOIILHSize(record));
        rh2lh_OII(record, reinterpret_cast<LHOII*>(lh.data()));
    } else if (std::memcmp(record, "OUI ", 4) == 0) {
        std::vector<uint8_t> lh(rhOUILHSize(record));
        rh2lh_OUI(record, reinterpret_cast<LHOUI*>(lh.data()));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_startRoot();
    plat_addModuleFolder(KWB_FIELDCONV_DIR);
    setKWBMode(KWBMODE_NORMAL);
    // A host that supports everything the conversion asks about.
    le_put32(g_hsi + HSI_FEATURES, 0xFFFFFFFF);
    rhSetSessionHSI(g_hsi);
    rhSetSessionValid(1);
    objs_setCurrentHOMVersion(static_cast<int32_t>(rhPackVersion(2, 7)));
    objs_setFatalEndHook(throwOnFatalEnd);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 70000)
        return 0;
    const HOMRecordFormat& format = rhomConverterTable[(data[0] >> 1) % rhomConverterCount];
    const bool toLocal = data[0] & 1;
    const uint32_t length = static_cast<uint32_t>(size - 1 + 8);
    std::vector<uint8_t> buffer(length + kGuard, kGuardByte);
    std::memcpy(buffer.data() + 8, data + 1, size - 1);
    std::memcpy(buffer.data(), format.type, 4);
    le_put32(buffer.data() + 4, length);
    // Towards the workstation the record comes in host form; its body is
    // the input as it is.
    if (toLocal) {
        for (int i = 0; i < 4; ++i)
            buffer[i] = static_cast<uint8_t>(ebcdic(static_cast<uint8_t>(format.type[i])));
        be_put32(buffer.data() + 4, length);
    }
    uint32_t rc = 0;
    bool ended = false;
    try {
        rc = rhomConvertRecords(buffer.data(), length, toLocal ? RHOM_TO_LOCAL : RHOM_TO_HOST);
    } catch (const InternalFailure&) {
        ended = true;
        setFatalErr(0);
    }
    if (ended && !(toLocal && std::memcmp(format.type, "LSCI", 4) == 0))
        abort();
    if (rc != 0 && rc != 991 && rc != 992 && rc != 993 && rc != 0xFFFFFFFF)
        abort();
    for (size_t i = length; i < buffer.size(); ++i)
        if (buffer[i] != kGuardByte)
            abort();
    if (ended)
        return 0;
    if (rc == 0 && toLocal)
        translate(buffer.data());
    return 0;
}
