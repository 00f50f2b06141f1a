// Names that an export gives objects without a label that can serve as
// their key, fixed for the rest of that export so that an object carries
// the same name in every table: converters ("S->P #1", "P->S #1") and
// strings (their label, the key of one of their devices, "SWCH_41" for a
// string inside a switch, "String #1"). The state lives from
// export_resetNames to export_freeNames; asking without it is an internal
// failure. Made-up names skip those the key index already holds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "objs/records.h"

// Starts the names afresh: every counter at 1, no name given yet.
void export_resetNames();
void export_freeNames();

// Names every converter and tags every string as the export does, in pool
// order, so that the names made up do not depend on the tables chosen.
void export_nameAll();
// The numbers of the live host devices counted, as export_nameAll counts
// them first: before a thread of its own makes the devices' keys, which
// read the count while the names are made.
void export_countHostDevices();
// For the import: files every unlabelled converter (CONVERTR) or string
// without a label or device key of its own (STRING) in the key index under
// the name an export of the model as it stands would make up for it, so
// that a record of that name finds the object it was written from. The
// export's names are held only meanwhile.
void export_fileMadeUpNames(int32_t tableId);

// The device key the export writes: with the first of the device's OS
// configurations in EBCDIC order of their ids, without when it has none.
std::string export_deviceKey(const tagHDEV* hdev);
// A host device as the device tables write it: its key (empty for a
// deleted one) and whether the key index holds that key once.
struct ExportDeviceKey {
    const tagHDEV* hdev;
    std::string key;
    bool unique;
    // The key holds no quote, line end or zero.
    bool plain;
};
// Every host device in pool order with its key, made and tested once per
// export for the three tables that name every device. Safe on a thread of
// its own while no other makes them or a name.
const std::vector<ExportDeviceKey>& export_deviceKeys();
// The texts of the keys they found not unique, in device order.
const std::vector<std::string>& export_devicesNotUnique();
// A converter's label, or the name made up for it.
std::string export_converterLabel(const tagCONNECTOR* converter);
// The tag of a string in the tables.
std::string export_stringTag(const tagHOS* hos);
