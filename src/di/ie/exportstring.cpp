// The export of the device side: strings with their units and interfaces,
// the host devices, their control units and their images.
#include "di/export.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "di/exportnames.h"
#include "di/hchpidattr.h"
#include "di/hiterat.h"
#include "di/hos.h"
#include "di/iegen.h"
#include "di/iehash.h"
#include "di/ieoptions.h"
#include "di/ieprogress.h"
#include "di/traccess.h"
#include "exportint.h"
#include "hi/hobj.h"
#include "hi/hsctc.h"
#include "iecatalogue.h"
#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/vla.h"
#include "textbuf.h"

namespace {

using iecat::fieldIndex;

// The fill functions address fields by these indexes, worked out at compile time from the table
// and field names of the catalogue, so no position is written by hand.
constexpr int32_t EXF_STRING_TAG = fieldIndex(IETABLE_STRING, "Tag");
constexpr int32_t EXF_STRING_DEVICE_TYPE = fieldIndex(IETABLE_STRING, "UPKO device type");
constexpr int32_t EXF_STRING_ABBREV = fieldIndex(IETABLE_STRING, "PDF AbbrevId");
constexpr int32_t EXF_STRING_PDF_NAME = fieldIndex(IETABLE_STRING, "PDF Name");
constexpr int32_t EXF_STRING_LABEL = fieldIndex(IETABLE_STRING, "Label");
constexpr int32_t EXF_STRING_INSTALLED = fieldIndex(IETABLE_STRING, "Installed");

constexpr int32_t EXF_UNIT_TAG = fieldIndex(IETABLE_UNIT, "Tag");
constexpr int32_t EXF_UNIT_SERIAL = fieldIndex(IETABLE_UNIT, "Serial number");
constexpr int32_t EXF_UNIT_LABEL = fieldIndex(IETABLE_UNIT, "Label");
constexpr int32_t EXF_UNIT_INSTALLED = fieldIndex(IETABLE_UNIT, "Installed");

constexpr int32_t EXF_SI_NAME = fieldIndex(IETABLE_SI, "Interface name");
constexpr int32_t EXF_SI_UNIQUE_KEY = fieldIndex(IETABLE_SI, "Unique Key");

constexpr int32_t EXF_DEVICE_ID = fieldIndex(IETABLE_DEVICE, "ID-Suffix");
constexpr int32_t EXF_DEVICE_CONTAINER = fieldIndex(IETABLE_DEVICE, "Container");
constexpr int32_t EXF_DEVICE_SERIAL = fieldIndex(IETABLE_DEVICE, "Serial number");
constexpr int32_t EXF_DEVICE_DESCRIPTION = fieldIndex(IETABLE_DEVICE, "Description");
constexpr int32_t EXF_DEVICE_VOLSER = fieldIndex(IETABLE_DEVICE, "VOLSER");
constexpr int32_t EXF_DEVICE_TYPE = fieldIndex(IETABLE_DEVICE, "Type");
constexpr int32_t EXF_DEVICE_TWIL_USAGE = fieldIndex(IETABLE_DEVICE, "TWIL Usage");

constexpr int32_t EXF_DEVCU_DEVICE = fieldIndex(IETABLE_DEVCU, "Device ID");
constexpr int32_t EXF_DEVCU_CU = fieldIndex(IETABLE_DEVCU, "CU ID");

constexpr int32_t EXF_DEVIMAGE_DEVICE = fieldIndex(IETABLE_DEVIMAGE, "Dev ID");
constexpr int32_t EXF_DEVIMAGE_IMAGE = fieldIndex(IETABLE_DEVIMAGE, "Image ID");
constexpr int32_t EXF_DEVIMAGE_LINK_TYPE = fieldIndex(IETABLE_DEVIMAGE, "Link type");

// Tested in the wFlags of strings and units alike. The bit is negative and the exported field
// positive: bit set gives Installed 0, bit clear gives Installed 1.
constexpr uint16_t kNotInstalled = 0x1;

// Asked both by the STRING table and, through exportIsExportableString, by the UNIT and SI tables,
// so a container kept out of the first takes its units and interfaces with it.
bool exportIsOrdinaryString(const tagHOS* hos)
{
    return !hos_isCFContainer(hos) && !hos_isSCTCContainer(hos);
}

// Answers for a string's units and interfaces whether the string itself can be named in the
// export, using plain tests in place of the checking call that exportFillString makes. A null
// string is accepted and gives false.
bool exportIsExportableString(const tagHOS* hos)
{
    if (hos == nullptr || !exportIsOrdinaryString(hos))
        return false;
    const std::string tag = export_stringTag(hos);
    // No entry passes as well as one: a made-up tag such as "String #1" is chosen because the
    // index did not hold it, while a label that is the string's own is held once. Two entries or
    // more would leave a unit's key open to several strings.
    return ieHashTbl_countEntries(IETABLE_STRING, tag) <= 1 && tag.find(ieGetConcatenator()) == std::string::npos;
}

using ExportableStrings = ExportLastAnswer<tagHOS>;

bool exportFillString(ExportLine& line, const tagHOS* hos)
{
    if (!exportIsOrdinaryString(hos))
        return false;
    const std::string tag = export_stringTag(hos);
    if (export_checkConcatenator(IETABLE_STRING, tag) == 0)
        return false;
    if (!line.key(EXF_STRING_TAG, tag, tag))
        return false;
    // The type comes from the first host device in unit and device order, not from the lowest one
    // that a tag may be made of. With devices numbered 0x200 and then 0x100, the type is read from
    // 0x200 while a device tag starts from 0x100. A string without host devices leaves the field
    // unset.
    if (const tagHDEV* first = export_firstHDev(hos))
        line.text(EXF_STRING_DEVICE_TYPE, getDEVICEType(first));
    if (hos->lpStringType != nullptr) {
        line.text(EXF_STRING_ABBREV, fieldView(hos->lpStringType->szAbbrev));
        line.text(EXF_STRING_PDF_NAME, fieldView(hos->lpStringType->szName));
    }
    // The label is written as the string holds it, even where it could not serve as the tag. Two
    // strings that share a label both show it here and differ in their tags.
    line.text(EXF_STRING_LABEL, fieldView(hos->szName));
    line.number(EXF_STRING_INSTALLED, (hos->wFlags & kNotInstalled) != 0 ? 0 : 1);
    line.userFields(hos->lpUserFields);
    return true;
}

// The unit must belong to a string, since export_stringTag asserts that it gets one; the callers
// establish this first. Building on the tag rather than the label keeps the unit's key in step
// with the Tag field of its STRING record.
std::string exportUnitKey(const tagUNIT* unit)
{
    return iegen_unitKey(unit, export_stringTag(unit->lpHos));
}

bool exportFillUnit(ExportLine& line, const tagUNIT* unit, ExportableStrings& strings)
{
    // This comes before the key is built, because it also turns away a unit without a string, for
    // which exportUnitKey must not be called.
    if (!strings.of(unit->lpHos))
        return false;
    const std::string key = exportUnitKey(unit);
    if (!line.key(EXF_UNIT_TAG, key, key))
        return false;
    line.text(EXF_UNIT_SERIAL, fieldView(unit->szSerial));
    line.text(EXF_UNIT_LABEL, fieldView(unit->szName));
    line.number(EXF_UNIT_INSTALLED, (unit->wFlags & kNotInstalled) != 0 ? 0 : 1);
    line.userFields(unit->lpUserFields);
    return true;
}

bool exportFillSi(ExportLine& line, const tagHOSINT* hosInt, ExportableStrings& strings)
{
    const tagHOS* hos = hosInt->lpHos;
    // The order matters: exportIsExportableString refuses a null string, so the director test is
    // reached only with a real one.
    if (!strings.of(hos) || hos_isInternalDirectorDevice(hos))
        return false;
    const std::string& key = *export_keyOf(IETABLE_SI, hosInt);
    export_checkUniqueOf(IETABLE_SI, hosInt);
    return line.key(EXF_SI_NAME, key, key) && line.key(EXF_SI_UNIQUE_KEY, "SI:" + key, key);
}

// The key of the unit last asked: the devices of a unit follow each other.
class ExportUnitKeys {
public:
    // The reference returned is to the one key held here, so asking for another unit overwrites
    // it. The unit must not be null: null is the starting value of unit_ and would be answered
    // with the empty key.
    const std::string& of(const tagUNIT* unit)
    {
        if (unit != unit_) {
            key_ = exportUnitKey(unit);
            unit_ = unit;
        }
        return key_;
    }

private:
    const tagUNIT* unit_ = nullptr;
    std::string key_;
};

// The type text and the SCTC test of the device type last asked, which
// depend on the type and model alone: the devices of a unit share theirs.
class ExportDeviceTypes {
public:
    struct Typed {
        std::string text;
        bool sctc = false;
    };

    // The result is overwritten when a device of another type is asked, so use it before the next
    // call.
    const Typed& of(const tagHDEV* hdev)
    {
        // Compared as the device holds them, whole: bytes that differ only
        // behind the end of a text make the same type again.
        if (!known_ || std::memcmp(unit_, hdev->szDevUnit, sizeof unit_) != 0 ||
            std::memcmp(model_, hdev->szDevModel, sizeof model_) != 0) {
            std::memcpy(unit_, hdev->szDevUnit, sizeof unit_);
            std::memcpy(model_, hdev->szDevModel, sizeof model_);
            typed_.text = getDEVICEType(hdev);
            typed_.sctc = HDev_isSCTC(hdev);
            known_ = true;
        }
        return typed_;
    }

private:
    // Without this flag, a device whose type and model bytes are all zero would match the zeroed
    // arrays at the first call and get an empty text that getDEVICEType never made.
    bool known_ = false;
    char unit_[sizeof tagHDEV::szDevUnit] = {};
    char model_[sizeof tagHDEV::szDevModel] = {};
    Typed typed_;
};

bool exportFillDevice(ExportLine& line, const ExportDeviceKey& keyed, ExportUnitKeys& units, ExportDeviceTypes& types)
{
    const tagHDEV* hdev = keyed.hdev;
    const std::string& key = keyed.key;
    if (key.empty() || !line.key(EXF_DEVICE_ID, ExportKeyText{key, keyed.plain}, key))
        return false;
    const tagDEVICE* device = hdev->lpDevice;
    // The whole chain is tested here because units.of below follows it to the string's tag, and
    // the VOLSER is read through the device.
    if (device == nullptr || device->lpUnit == nullptr || device->lpUnit->lpHos == nullptr) {
        // The resynchronisation can leave a device that host data did not let
        // it place; in-house it is the internal failure of an unsound model.
        if (getInHouse())
            LocalAssertFail(__FILE_NAME__, __LINE__);
        export_refuse("DEVICE '" + key + "' is not placed in the configuration, so it has not been exported.");
        return false;
    }
    const ExportDeviceTypes::Typed& type = types.of(hdev);
    // These devices leave the container unset, and units.of is then not called at all. The test
    // runs parallel to exportIsOrdinaryString, which keeps CF and SCTC containers out of the
    // STRING table.
    if (!type.sctc && hdev->eCFFlag != 'Y')
        line.container(EXF_DEVICE_CONTAINER, units.of(device->lpUnit), key);
    line.text(EXF_DEVICE_SERIAL, fieldView(hdev->szSerial));
    line.text(EXF_DEVICE_DESCRIPTION, fieldView(hdev->szLocation));
    line.text(EXF_DEVICE_VOLSER, fieldView(device->szVOLSER));
    line.text(EXF_DEVICE_TYPE, type.text);
    line.text(EXF_DEVICE_TWIL_USAGE, fieldView(hdev->szAttr));
    return true;
}

// Withheld, like its DEVICE record, when the key is not unique.
int32_t exportDevCusOf(ieExportFile* file, const ExportDeviceKey& keyed)
{
    const tagHDEV* hdev = keyed.hdev;
    const std::string& key = keyed.key;
    // Returning 1 means "nothing to write, go on"; a 0 would make exportEachDevice stop the walk
    // for the remaining devices too.
    if (!keyed.unique)
        return 1;
    for (intptr_t cu : vla_records(hdev->vlaHCus)) {
        const auto* hcu = reinterpret_cast<const tagHCU*>(cu);
        if (hcu == nullptr)
            continue;
        ExportLine line(file, IETABLE_DEVCU);
        // A refused key drops this one record and the loop goes on, whereas a failed write below
        // ends the export of the table.
        if (!line.key(EXF_DEVCU_DEVICE, ExportKeyText{key, keyed.plain}, key))
            continue;
        line.number(EXF_DEVCU_CU, static_cast<int32_t>(hcu->ulCuNumber));
        if (line.write() == 0)
            return 0;
    }
    return 1;
}

// The key of an image: a partition's, or a processor's name.
IeKey exportImageKey(const tagHEADER* image)
{
    // Only partitions and processors are expected as images. The result may hold no key, which the
    // caller tests before using it.
    if (image->type == TYPE_HPART)
        return iegen_objectKey(IETABLE_PARTITION, image);
    LOCALASSERT(image->type == TYPE_HPROC);
    return iegen_objectKey(IETABLE_PROCESSOR, image);
}

// The images that the CUs of the device last asked give it: the devices
// of a CU follow each other.
class ExportImageReach {
public:
    const std::vector<ImageEntry>& of(const tagHDEV* hdev)
    {
        const std::span<const intptr_t> cus = vla_records(hdev->vlaHCus);
        // The CU pointers are compared in order, so devices with CUs {A, B}, {A, B} and {B, A}
        // compute, reuse and compute again. The known_ flag is needed because a first device
        // without CUs would otherwise equal the empty starting list.
        if (!known_ || !std::equal(cus.begin(), cus.end(), cus_.begin(), cus_.end())) {
            cus_.assign(cus.begin(), cus.end());
            entries_ = HDev_imageEntriesViaHCus(hdev);
            known_ = true;
        }
        return entries_;
    }

private:
    bool known_ = false;
    std::vector<intptr_t> cus_;
    std::vector<ImageEntry> entries_;
};

int32_t exportDevImagesOf(ieExportFile* file, const ExportDeviceKey& keyed, ExportImageReach& reach)
{
    const tagHDEV* hdev = keyed.hdev;
    const std::string& key = keyed.key;
    if (!keyed.unique)
        return 1;
    const std::vector<ImageEntry>& reached = reach.of(hdev);
    // Most devices have no image: no lists made for them.
    if (HDev_reachesNoImage(hdev, reached))
        return 1;
    OCL images = ocl_new(16);
    OCL kinds = ocl_new(16);
    // The two lists run in parallel: entry i of kinds is the link type of entry i of images. A
    // result of 0 skips the loop but still reaches the deletion of both lists.
    int32_t result = HDev_imageAllSetFrom(hdev, reached, &images, &kinds);
    for (int32_t i = 0; result != 0 && i < ocl_size(images); ++i) {
        const IeKey image = exportImageKey(reinterpret_cast<const tagHEADER*>(ocl_at(images, i)));
        ieTableRecord* record = export_beginRecord(IETABLE_DEVIMAGE);
        // An image without a key, or a field that is refused, loses its own record only; result
        // stays non-zero, so the next image is still tried.
        if (!image || !export_setKey(record, EXF_DEVIMAGE_DEVICE, key, key) ||
            !export_setKey(record, EXF_DEVIMAGE_IMAGE, *image, key) ||
            !export_setWord(record, EXF_DEVIMAGE_LINK_TYPE, static_cast<int32_t>(ocl_at(kinds, i)), key))
            continue;
        result = export_writeRecord(file, record);
    }
    // Nothing between the creation of the lists and this point may return early, or both would
    // leak.
    ocl_del(kinds);
    ocl_del(images);
    return result;
}

// For each live host device, with its key, its records of the table.
template <class Write> int32_t exportEachDevice(ieExportFile* file, const char* progress, Write write)
{
    // The list is built at the first call and then shared by the three device tables, so they all
    // see the same keys in the same pool order.
    const std::vector<ExportDeviceKey>& keyed = export_deviceKeys();
    ieProgress_start(progress, static_cast<int32_t>(keyed.size()));
    int32_t result = 1;
    for (size_t i = 0; i < keyed.size() && result != 0; ++i) {
        // Stepped before the key is tested: deleted devices stay in the list with an empty key and
        // are part of the total. Five devices with one deleted still make five steps and four
        // calls of write.
        ieProgress_step();
        if (!keyed[i].key.empty())
            result = write(file, keyed[i]);
    }
    return result;
}

// A device whose key is not unique is filled all the same, for the
// messages of its fields, and withheld.
int32_t exportDeviceOf(ieExportFile* file, const ExportDeviceKey& keyed, ExportUnitKeys& units,
                       ExportDeviceTypes& types)
{
    ExportLine line(file, IETABLE_DEVICE);
    if (!keyed.unique)
        exportRecord_skip();
    // A device that cannot be filled counts as done, so one unplaced device does not end the
    // table; only a failed write gives 0.
    return exportFillDevice(line, keyed, units, types) ? line.write() : 1;
}

} // namespace

int32_t export_strings(ieExportFile* file)
{
    return export_eachLine<tagHOS>(file, IETABLE_STRING, TYPE_HOS, exportFillString);
}

int32_t export_units(ieExportFile* file)
{
    // The last answer is kept for this pass only and is captured by reference, so that consecutive
    // units of one string share it.
    ExportableStrings strings(exportIsExportableString);
    return export_eachLine<tagUNIT>(file, IETABLE_UNIT, TYPE_UNIT, [&strings](ExportLine& line, const tagUNIT* unit) {
        return exportFillUnit(line, unit, strings);
    });
}

int32_t export_sis(ieExportFile* file)
{
    ExportableStrings strings(exportIsExportableString);
    return export_eachLine<tagHOSINT>(
        file, IETABLE_SI, TYPE_HOSINT,
        [&strings](ExportLine& line, const tagHOSINT* hosInt) { return exportFillSi(line, hosInt, strings); });
}

int32_t export_devices(ieExportFile* file)
{
    // Both caches have to outlive the single device: created inside the lambda, they would start
    // empty each time and save nothing.
    ExportUnitKeys units;
    ExportDeviceTypes types;
    return exportEachDevice(file, "Exporting DEVICE records",
                            [&units, &types](ieExportFile* into, const ExportDeviceKey& keyed) {
                                return exportDeviceOf(into, keyed, units, types);
                            });
}

int32_t export_devCus(ieExportFile* file)
{
    return exportEachDevice(file, "Exporting DEVCU records", exportDevCusOf);
}

int32_t export_devImages(ieExportFile* file)
{
    // Held across the whole walk for the same reason, and dropped at its end, so the CU pointers
    // it compares are not kept beyond this table.
    ExportImageReach reach;
    return exportEachDevice(
        file, "Exporting DEVIMAGE records",
        [&reach](ieExportFile* into, const ExportDeviceKey& keyed) { return exportDevImagesOf(into, keyed, reach); });
}
