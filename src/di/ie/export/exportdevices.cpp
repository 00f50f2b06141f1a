// The export of the host devices: their DEVCU, DEVICE and DEVIMAGE records,
// each table from a walk of the devices in pool order with their keys. The
// DEVIMAGE records are made by the first walk, kept with their messages
// until the table's turn.
#include "di/export.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "../../text/textbuf.h"
#include "../iecatalogue.h"
#include "di/exportnames.h"
#include "di/hchpidattr.h"
#include "di/ieerrmgr.h"
#include "di/iegen.h"
#include "di/ieprogress.h"
#include "exportint.h"
#include "hi/hobj.h"
#include "hi/hsctc.h"
#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/vla.h"

namespace {

using iecat::fieldIndex;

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

// The key of the unit last asked: the devices of a unit follow each other.
class ExportUnitKeys {
public:
    const std::string& of(const tagUNIT* unit)
    {
        if (unit != unit_) {
            key_ = export_unitKey(unit);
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
    if (device == nullptr || device->lpUnit == nullptr || device->lpUnit->lpHos == nullptr) {
        // The resynchronisation can leave a device that host data did not let
        // it place; in-house it is the internal failure of an unsound model.
        if (getInHouse())
            LocalAssertFail(__FILE_NAME__, __LINE__);
        export_refuse("DEVICE '" + key + "' is not placed in the configuration, so it has not been exported.");
        return false;
    }
    const ExportDeviceTypes::Typed& type = types.of(hdev);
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
    if (!keyed.unique)
        return 1;
    for (intptr_t cu : vla_records(hdev->vlaHCus)) {
        const auto* hcu = reinterpret_cast<const tagHCU*>(cu);
        if (hcu == nullptr)
            continue;
        ExportLine line(file, IETABLE_DEVCU);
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
    // The image sets are lists of the pools: on a worker the walk ends
    // here, the table made again at its turn.
    if (!export_mayMakeLists())
        return 0;
    OCL images = ocl_new(16);
    OCL kinds = ocl_new(16);
    int32_t result = HDev_imageAllSetFrom(hdev, reached, &images, &kinds);
    for (int32_t i = 0; result != 0 && i < ocl_size(images); ++i) {
        const IeKey image = exportImageKey(reinterpret_cast<const tagHEADER*>(ocl_at(images, i)));
        ieTableRecord* record = export_beginRecord(IETABLE_DEVIMAGE);
        if (!image || !export_setKey(record, EXF_DEVIMAGE_DEVICE, key, key) ||
            !export_setKey(record, EXF_DEVIMAGE_IMAGE, *image, key) ||
            !export_setWord(record, EXF_DEVIMAGE_LINK_TYPE, static_cast<int32_t>(ocl_at(kinds, i)), key))
            continue;
        result = export_writeRecord(file, record);
    }
    ocl_del(kinds);
    ocl_del(images);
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
    return exportFillDevice(line, keyed, units, types) ? line.write() : 1;
}

enum class ExportDeviceTable { DevCus, Devices, DevImages };

// What the walk of a table reads of the devices ahead of it, fetched in
// stages, each as far ahead as the lines it reads have come in: a device's
// record, the records it names, their blocks. Without it each device waits
// for memory once per list, one list after another. A deleted device, whose
// key is empty, is not read; the walk's last few devices are not fetched.
template <ExportDeviceTable kTable>
void exportFetchAhead(const std::vector<ExportDeviceKey>& keyed, size_t i, size_t end, bool images)
{
    constexpr size_t kAhead = 4;
    if (i + 3 * kAhead >= end)
        return;
    prefetch_record(keyed[i + 3 * kAhead].hdev);
    const ExportDeviceKey& named = keyed[i + 2 * kAhead];
    const ExportDeviceKey& listed = keyed[i + kAhead];
    if constexpr (kTable == ExportDeviceTable::Devices) {
        if (!named.key.empty())
            prefetch_line(named.hdev->lpDevice);
        if (!listed.key.empty() && listed.hdev->lpDevice != nullptr)
            prefetch_line(listed.hdev->lpDevice->lpUnit);
        if (!images)
            return;
    }
    const bool imageLists = kTable == ExportDeviceTable::DevImages || images;
    if (!named.key.empty()) {
        prefetch_line(named.hdev->vlaHCus);
        if (imageLists) {
            prefetch_line(named.hdev->vlaHParts);
            prefetch_line(named.hdev->vlaHDevProcs);
        }
    }
    if (!listed.key.empty()) {
        export_fetchArray(listed.hdev->vlaHCus);
        if (imageLists) {
            export_fetchArray(listed.hdev->vlaHParts);
            export_fetchArray(listed.hdev->vlaHDevProcs);
        }
    }
}

// The device tables of an export: the walk that makes DEVIMAGE's lines and
// keeps them (its test reads the CUs that DEVCU reads, and most devices
// give no line): DEVCU's when it is chosen, else DEVICE's, else its own.
// Chosen before any table is made, so that a worker making DEVCU or DEVICE
// knows it alone makes them. DEVICE's lines, one for every device, would
// cost more to keep than its own walk costs. The devices are walked in
// parts, each part's DEVIMAGE lines kept apart.
struct ExportDevicePass {
    ExportDeviceTable imagesBy = ExportDeviceTable::DevImages;
    std::vector<std::unique_ptr<ExportHeldLines>> images;
};

// Each table's answers for the device before, for one walk: a table made
// again starts afresh, as it would have at its turn.
struct ExportDeviceAnswers {
    ExportUnitKeys units;
    ExportDeviceTypes types;
    ExportImageReach reach;
};

std::unique_ptr<ExportDevicePass>& exportDevicePass()
{
    static std::unique_ptr<ExportDevicePass> pass;
    return pass;
}

template <ExportDeviceTable kTable>
constexpr const char* kDeviceProgress = kTable == ExportDeviceTable::DevCus    ? "Exporting DEVCU records"
                                        : kTable == ExportDeviceTable::Devices ? "Exporting DEVICE records"
                                                                               : "Exporting DEVIMAGE records";

// The table's records of the device; 0 after a write failed.
template <ExportDeviceTable kTable>
int32_t exportDeviceRecords(ieExportFile* file, const ExportDeviceKey& keyed, ExportDeviceAnswers& answers)
{
    if constexpr (kTable == ExportDeviceTable::DevCus)
        return exportDevCusOf(file, keyed);
    else if constexpr (kTable == ExportDeviceTable::Devices)
        return exportDeviceOf(file, keyed, answers.units, answers.types);
    else
        return exportDevImagesOf(file, keyed, answers.reach);
}

// The walk of one part of the devices for the table; it makes the part's
// DEVIMAGE lines too when it is the walk that does and no walk before did.
// The first part begins the whole table's progress.
template <ExportDeviceTable kTable>
int32_t exportDeviceWalk(ieExportFile* file, ExportDevicePass& pass, size_t part, size_t parts)
{
    const std::vector<ExportDeviceKey>& keyed = export_deviceKeys();
    const ExportPart devices = export_partOf(keyed.size(), part, parts);
    ExportHeldLines* const outer = t_export.held;
    ExportHeldLines* images = nullptr;
    LOCALASSERT(parts == pass.images.size());
    if (kTable != ExportDeviceTable::DevImages && pass.imagesBy == kTable && pass.images[part] == nullptr) {
        pass.images[part] = std::make_unique<ExportHeldLines>();
        images = pass.images[part].get();
        images->file.delimiter = file->delimiter;
        images->file.held = images;
        export_holdInto(images);
        if (part == 0)
            export_progressStart(kDeviceProgress<ExportDeviceTable::DevImages>, static_cast<int32_t>(keyed.size()));
        export_holdInto(outer);
    }
    if (part == 0)
        export_progressStart(kDeviceProgress<kTable>, static_cast<int32_t>(keyed.size()));
    ExportDeviceAnswers answers;
    for (size_t i = devices.first; i < devices.end; ++i) {
        exportFetchAhead<kTable>(keyed, i, devices.end, images != nullptr);
        export_progressStep();
        if (keyed[i].key.empty())
            continue;
        if (exportDeviceRecords<kTable>(file, keyed[i], answers) == 0)
            return 0;
        if (images == nullptr || images->result == 0)
            continue;
        // Each device's lines after its own progress step, as at the turn.
        images->step = static_cast<uint32_t>(i + 1 - devices.first);
        export_holdInto(images);
        // The table ends here, as it would have at its turn.
        images->result = exportDeviceRecords<ExportDeviceTable::DevImages>(&images->file, keyed[i], answers);
        export_holdInto(outer);
    }
    if (images != nullptr && images->result != 0)
        images->step = static_cast<uint32_t>(devices.end - devices.first);
    return 1;
}

ExportDevicePass& exportDevices()
{
    LOCALASSERT(exportDevicePass() != nullptr);
    return *exportDevicePass();
}

} // namespace

bool export_beginDeviceTables(OCL selection, size_t parts)
{
    exportDevicePass() = std::make_unique<ExportDevicePass>();
    exportDevicePass()->images.resize(parts);
    ExportDeviceTable& by = exportDevicePass()->imagesBy;
    if (ocl_at(selection, IETABLE_DEVIMAGE) != 0 && ocl_at(selection, IETABLE_DEVCU) != 0)
        by = ExportDeviceTable::DevCus;
    else if (ocl_at(selection, IETABLE_DEVIMAGE) != 0 && ocl_at(selection, IETABLE_DEVICE) != 0)
        by = ExportDeviceTable::Devices;
    return by != ExportDeviceTable::DevImages;
}

void export_endDeviceTables()
{
    exportDevicePass().reset();
}

int32_t export_devCusPart(ieExportFile* file, size_t part, size_t parts)
{
    return exportDeviceWalk<ExportDeviceTable::DevCus>(file, exportDevices(), part, parts);
}

int32_t export_devicesPart(ieExportFile* file, size_t part, size_t parts)
{
    return exportDeviceWalk<ExportDeviceTable::Devices>(file, exportDevices(), part, parts);
}

int32_t export_devCus(ieExportFile* file)
{
    return export_eachPart(file, &export_devCusPart, exportDevices().images.size());
}

int32_t export_devices(ieExportFile* file)
{
    return export_eachPart(file, &export_devicesPart, exportDevices().images.size());
}

int32_t export_devImages(ieExportFile* file)
{
    ExportDevicePass& pass = exportDevices();
    int32_t result = 1;
    for (size_t part = 0; part < pass.images.size() && result != 0; ++part) {
        // Lines made on a worker that met what only the calling thread may
        // do (a list of the pools, a trace) are made again here, part by
        // part: a part made on the calling thread told its trace already.
        const std::unique_ptr<ExportHeldLines>& kept = pass.images[part];
        result = kept && !kept->again
                     ? export_writeHeld(file, *kept)
                     : exportDeviceWalk<ExportDeviceTable::DevImages>(file, pass, part, pass.images.size());
    }
    return result;
}
