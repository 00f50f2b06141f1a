// Fuzz target of the physical description files. Each input is one file,
// loaded into a fresh store as the only controller description and then as
// the only string description: the loader takes its definitions or refuses
// the file with its messages (the user answers Yes to go on). Every type
// loaded is then read through its accessors, labels to their ends. A crash,
// a sanitizer report or an internal failure (which aborts) is a finding; so
// is a default above its count.
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "di/distart.h"
#include "di/pdfparse.h"
#include "di/stringtp.h"
#include "di/subsystp.h"
#include "fuzz_root.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "plat/driver.h"
#include "plat/kernel.h"
#include "plat/msgbox.h"
#include "plat/res.h"

namespace {

std::string g_folder;

void writeInput(const char* subfolder, const uint8_t* data, size_t size)
{
    const std::string path = g_folder + subfolder + "/input.PDF";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0)
        abort();
}

void check(bool holds)
{
    if (!holds)
        abort();
}

// Reads the whole label: an unterminated one runs into the sanitizer.
void readLabel(const char* label)
{
    check(label != nullptr);
    (void)std::strlen(label);
}

// The allowed counts the list was given lie within 0 to the count.
void checkAllowed(int32_t appended, OCL* list, int32_t count)
{
    check(appended == ocl_size(*list));
    for (int32_t i = 0; i < ocl_size(*list); ++i)
        check(ocl_at(*list, i) >= 0 && ocl_at(*list, i) <= count);
    while (ocl_size(*list) > 0)
        ocl_remove_at(list, ocl_size(*list) - 1);
}

void checkCount(int32_t max, int32_t def)
{
    check(max >= 0 && def >= 0 && def <= max);
}

void readInterfaces(const tagSUBSYSTYPE* t, int32_t c, int32_t s, int32_t a, OCL* list)
{
    checkCount(subsystp_getMaxCuInts(t, c, s, a), subsystp_getDefCuInts(t, c, s, a));
    checkAllowed(subsystp_getAllowedCuInts(t, c, s, a, list), list, subsystp_getMaxCuInts(t, c, s, a));
    for (int32_t k = 0; k < subsystp_getMaxCuInts(t, c, s, a); ++k) {
        readLabel(subsystp_getCuIntLabel(t, c, s, a, k));
        check(subsystp_getCuIntSAID(t, c, s, a, k) >= -1);
    }
    checkCount(subsystp_getMaxDevInts(t, c, s, a), subsystp_getDefDevInts(t, c, s, a));
    checkAllowed(subsystp_getAllowedDevInts(t, c, s, a, list), list, subsystp_getMaxDevInts(t, c, s, a));
    for (int32_t k = 0; k < subsystp_getMaxDevInts(t, c, s, a); ++k)
        readLabel(subsystp_getDevIntLabel(t, c, s, a, k));
}

void readControllerType(const tagSUBSYSTYPE* t, OCL* list)
{
    readLabel(t->szName);
    readLabel(t->szUnitType);
    readLabel(t->szAbbrev);
    readLabel(t->szDevType);
    const int32_t controllers = subsystp_getAllowedControllers(t, list);
    int32_t most = 0;
    for (int32_t i = 0; i < ocl_size(*list); ++i)
        most = std::max<int32_t>(most, static_cast<int32_t>(ocl_at(*list, i)));
    checkAllowed(controllers, list, most);
    for (int32_t c = 0; c < most; ++c) {
        readLabel(subsystp_getControllerLabel(t, c));
        const int32_t segments = subsystp_getMaxSegments(t, c);
        checkCount(segments, subsystp_getDefSegments(t, c));
        checkAllowed(subsystp_getAllowedSegments(t, c, list), list, segments);
        for (int32_t s = 0; s < segments; ++s) {
            readLabel(subsystp_getSegmentLabel(t, c, s));
            checkCount(subsystp_getMaxCAs(t, c, s), subsystp_getDefCAs(t, c, s));
            checkAllowed(subsystp_getAllowedCAs(t, c, s, list), list, subsystp_getMaxCAs(t, c, s));
            for (int32_t a = 0; a < subsystp_getMaxCAs(t, c, s); ++a) {
                readLabel(subsystp_getCALabel(t, c, s, a));
                readInterfaces(t, c, s, a, list);
            }
            checkCount(subsystp_getMaxDAs(t, c, s), subsystp_getDefDAs(t, c, s));
            checkAllowed(subsystp_getAllowedDAs(t, c, s, list), list, subsystp_getMaxDAs(t, c, s));
            for (int32_t a = 0; a < subsystp_getMaxDAs(t, c, s); ++a)
                readLabel(subsystp_getDALabel(t, c, s, a));
        }
    }
}

void readStringType(const tagSTRINGTYPE* t, OCL* list)
{
    readLabel(t->szName);
    readLabel(t->szUnitType);
    readLabel(t->szAbbrev);
    const int32_t units = stringtp_getMaxUnits(t);
    checkCount(units, stringtp_getDefUnits(t));
    checkAllowed(stringtp_getAllowedUnits(t, list), list, units);
    for (int32_t u = 0; u < units; ++u) {
        readLabel(stringtp_getUnitLabel(t, u));
        check(stringtp_getMaxDevices(t, u) >= 0);
    }
    for (int32_t p = 0; p < STRINGTP_DEVICE_POSITIONS; ++p) {
        const int32_t unit = stringtp_getDeviceUnitIndex(t, p);
        check(unit >= -1 && unit < units);
    }
    const int32_t interfaces = stringtp_getMaxHosInts(t);
    checkCount(interfaces, stringtp_getDefHosInts(t));
    checkAllowed(stringtp_getAllowedHosInts(t, list), list, interfaces);
    for (int32_t i = 0; i < interfaces; ++i)
        readLabel(stringtp_getHosIntLabel(t, i));
}

template <class Type> void readTypes(int32_t (*allSet)(OCL*), void (*read)(const Type*, OCL*))
{
    OCL types = ocl_new(1);
    OCL list = ocl_new(1);
    allSet(&types);
    for (int32_t i = 0; i < ocl_size(types); ++i)
        read(reinterpret_cast<const Type*>(ocl_at(types, i)), &list);
    ocl_del(list);
    ocl_del(types);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_folder = fuzz_startRoot() + "/pdf/";
    for (const char* subfolder : {"CPDFA", "SPDFA"})
        std::filesystem::create_directories(g_folder + subfolder);
    setKWBMode(KWBMODE_STANDALONE);
    // Every box answered Yes: a refused file lets the load go on.
    plat_setUser([](const PlatWait& wait, INT_PTR& answer) {
        answer = wait.kind == PlatWaitKind::MessageBox ? IDYES : IDCANCEL;
        return PlatReply::Answered;
    });
    op_allocPools();
    // Nothing here is undone: every input is loaded in one null unit.
    undo_initUOW();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    di_Init(plat_moduleHandle(nullptr), nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    writeInput("CPDFA", data, size);
    writeInput("SPDFA", data, size);
    check(pdfparse_loadControllerPDFsFrom(nullptr, g_folder.c_str()));
    check(pdfparse_loadStringPDFsFrom(nullptr, g_folder.c_str()));
    readTypes<tagSUBSYSTYPE>(subsystp_allSet, readControllerType);
    readTypes<tagSTRINGTYPE>(stringtp_allSet, readStringType);
    plat_clearUserLog();
    return 0;
}
