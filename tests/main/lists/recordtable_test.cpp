#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "di/dienum.h"
#include "main/recordtype.h"

namespace {

struct TypeRow {
    const char* name;
    uint32_t pool;
    int32_t fields;
    int32_t columns;
    int32_t sortField;
    bool descending;
};

// Typed from the table of listable kinds.
const TypeRow kTypes[] = {
    {"System", 0, 20, 4, 0, false},
    {"Processor", 0, 39, 4, 0, false},
    {"Partition", 0, 30, 4, 0, false},
    {"Partition in processor", 0, 30, 4, 0, false},
    {"CHPID", 0, 32, 4, 0, false},
    {"CHPID in processor", 0, 92, 4, 0, false},
    {"Switch", 37, 34, 4, 0, false},
    {"Port", 35, 16, 4, 0, false},
    {"Port in director", 35, 16, 4, 0, false},
    {"Crossbar Switch", 68, 26, 4, 0, false},
    {"Controller", 5, 30, 4, 0, false},
    {"Control Unit", 20, 15, 4, 0, false},
    {"Control Unit in ctrllr", 20, 15, 4, 0, false},
    {"String", 32, 26, 4, 0, false},
    {"Device", 23, 19, 4, 0, false},
    {"C2C Connection", 0, 7, 5, 0, false},
    {"I2I Connection", 0, 14, 7, 0, false},
    {"Converter", 0, 24, 4, 0, false},
    {"Patchport", 0, 5, 4, 0, false},
    {"Cabinet", 75, 25, 4, 0, false},
    {"General Box Port", 0, 5, 4, 0, false},
    {"General Box", 75, 24, 4, 0, false},
    {"User Field", 0, 22, 4, 0, false},
    {"Cable", 0, 7, 4, 0, false},
    {"Assign Cable", 0, 8, 5, 4, true},
    {"Priming utility - SN", 0, 7, 7, 0, true},
    {"Priming utility - VOLSER", 0, 6, 6, 0, true},
    {"Coupling Facility Connection", 0, 15, 6, 0, true},
    {"Control Unit Type", 0, 8, 4, 0, false},
    {"TWIL Connection", 0, 7, 4, 0, false},
    {"Channel Subsystem", 0, 8, 8, 0, false},
    {"MCF", 0, 7, 7, 0, false},
    {"Configuration Package", 0, 9, 9, 0, false},
    {"Configuration Package Content", 0, 3, 3, 0, false},
    {"Configuration Package Object", 0, 3, 3, 0, false},
    {"Operating System", 0, 3, 3, 0, false},
    {"Autoconfiguration Controller", 0, 8, 8, 0, false},
    {"Autoconfiguration Control Unit", 0, 9, 9, 0, false},
    {"Autoconfiguration Device", 0, 9, 9, 0, false},
};

TEST(RecordTable, KindsInOrderWithTheirPoolsCountsAndDefaults)
{
    ASSERT_EQ(RecordType::getCount(), 39);
    int32_t total = 0;
    for (int32_t i = 0; i < RecordType::getCount(); ++i) {
        const RecordType* type = RecordType::at(i);
        const TypeRow& row = kTypes[i];
        SCOPED_TRACE(row.name);
        EXPECT_STREQ(type->getName(), row.name);
        EXPECT_EQ(static_cast<uint32_t>(type->poolType), row.pool);
        EXPECT_EQ(type->getFieldCount(), row.fields);
        EXPECT_EQ(type->getDefaultColumnCount(), row.columns);
        EXPECT_EQ(type->getDefaultSortField(), row.sortField);
        EXPECT_EQ(type->isDefaultSortAscending(), !row.descending);
        total += type->getFieldCount();
    }
    EXPECT_EQ(total, 683);
    EXPECT_STREQ(RecordType::find("Assign Cable")->getField(4)->getName(), "Time of last use");
}

TEST(RecordTable, OnlyRowNumbersAndListRowsAreNotPooledRecords)
{
    for (const char* name : {"C2C Connection", "I2I Connection", "TWIL Connection", "System", "Control Unit Type"}) {
        EXPECT_FALSE(RecordType::find(name)->listsPoolRecords) << name;
    }
    for (const char* name :
         {"Processor", "CHPID", "Device", "Converter", "Cable", "General Box", "Channel Subsystem"}) {
        EXPECT_TRUE(RecordType::find(name)->listsPoolRecords) << name;
    }
}

// The field lists, typed from their description: "; " between names, UF for
// the twenty user fields, P0 for the partition columns "1" to "F" and Pn for
// "n1" to "nF".
const std::pair<const char*, const char*> kFieldNames[] = {
    {"System", "Clowder; System; Processor Id; Mode; Partition Id; Token Match Status; Description; Sarnet Name; "
               "Skelda release; OS Config; EDT; Active UPKO Name; Activation status; Reset status; Session status; "
               "Backout status; NED Validity; NED Node; NED Class; NED WWID"},
    {"Processor", "ID; Type; Serial number; Description; Style; Short name; Support level; Mode; Network name; "
                  "CPC name; UF; Clowder; System; Sarnet Name; Reset status; Session status; Backout status; WWID; "
                  "Number of CSSs; Local sysname"},
    {"Partition", "ID; Partition number; Usage; Description; UF; Clowder; System; Sarnet Name; Reset status; "
                  "Session status; Backout status"},
    {"Partition in processor", "ID; Partition number; Usage; Description; UF; Clowder; System; Sarnet Name; "
                               "Reset status; Session status; Backout status"},
    {"CHPID", "ID; Interface type; Type; Mode; Description; Access list; Candidate list; Dynamic switch; "
              "Control units; Connected to; Has missing routes; Has unpermitted routes; ND Class; ND WWID; ND Tag; "
              "Attached ND Class; Attached ND WWID; Attached ND Tag; Channel path status; Error status; Managed; "
              "I/O Cluster; # of Devices; Maximum frame size; IQD function; Link address format; PCHID; "
              "Spanned with; >160 TCP/IP stacks; Occupied; HCA ID; HCA Port"},
    {"CHPID in processor", "ID; Interface type; Type; Mode; Description; Access list; Candidate list; "
                           "Dynamic switch; Control units; Connected to; Has missing routes; Has unpermitted routes; "
                           "ND Class; ND WWID; ND Tag; Attached ND Class; Attached ND WWID; Attached ND Tag; "
                           "Channel path status; Error status; P0; Managed; I/O Cluster; # of Devices; "
                           "Maximum frame size; IQD function; Link address format; PCHID; Spanned with; "
                           ">160 TCP/IP stacks; Occupied; P1; P2; P3; HCA ID; HCA Port"},
    {"Switch", "ID; Type; Description; Serial number; Installed ports; Port range; Control units; Devices; UF; "
               "Visualized configuration; WWID; SCP Status; Skelda Status; Connected ports; Address"},
    {"Port", "ID; Name; Interface type; Connected to; CHPIDs; Chained port; Control units; Occupied; Blocked; "
             "Dedicated to; ND WWID; ND Tag; Attached ND Class; Attached ND WWID; Attached ND Tag; Name (sensed)"},
    {"Port in director", "ID; Name; Interface type; Connected to; CHPIDs; Chained port; Control units; Occupied; "
                         "Blocked; Dedicated to; ND WWID; ND Tag; Attached ND Class; Attached ND WWID; "
                         "Attached ND Tag; Name (sensed)"},
    {"Crossbar Switch", "Label; Short name; Serial number; Channel interfaces; Control unit interfaces; UF; "
                        "Visualized configuration"},
    {"Controller", "ID; Control units; Control unit type; Connected to; Class; Serial number; Installed; "
                   "Integrated; Physical description; Device Type; UF"},
    {"Control Unit", "ID; Type; Class; Serial number; Description; Container; CHPIDs; Ports; Devices; "
                     "Has missing routes; Has unpermitted routes; PID Class; PID WWID; SSID; CUADD"},
    {"Control Unit in ctrllr", "Segment; ID; Type; Class; Serial number; Description; CHPIDs; Ports; Devices; "
                               "Has missing routes; Has unpermitted routes; PID Class; PID WWID; SSID; CUADD"},
    {"String", "Devices; Label; Device type; Connected to; Installed; Physical description; UF"},
    {"Device", "ID; Type; Class; Description; VOLSER; Serial number; Control units; OS Configs; Images; "
               "Group device; Multi-exposure; Exposures; SCP Status; NED Class; NED WWID; VOLSER (sensed); "
               "Used SCHS for OS; # OS; TWIL Usage"},
    {"C2C Connection", "CTC CHPID; Entry port; Dynamic switch; Exit port; CNC CHPID; DLA to CTC CHPID; "
                       "DLA to CNC CHPID"},
    {"I2I Connection", "Image (T); Control unit (T); Devices (T); UA; Devices (N); Control unit (N); Image (N); "
                       "CTC CHPID; CNC CHPID; Entry port; Exit port; DLA to CTC CHPID; DLA to CNC CHPID; "
                       "Dynamic switch"},
    {"Converter", "Label; Type; Serial number; Connection; UF"},
    {"Patchport", "Name; Connection; Installed; Cabinet ID; Panel ID"},
    {"Cabinet", "ID; Description; Model; Serial number; # of panels; UF"},
    {"General Box Port", "Name; Connection; Installed; Cabinet ID; Panel ID"},
    {"General Box", "Name; Description; Comments; # of panels; UF"},
    {"User Field", "Object; Object Type; UF"},
    {"Cable", "ID; Type; Length; Connects; Loss A; Loss B; Comment"},
    {"Assign Cable", "ID; Type; Length; Last use; Time of last use; Comment; Loss A; Loss B"},
    {"Priming utility - SN", "Class; ID; Type; Description; Old S/N; Sensed S/N; Use Sensed S/N"},
    {"Priming utility - VOLSER", "ID; Type; Description; Sensed VOLSER; Old VOLSER; Use Sensed VOLSER"},
    {"Coupling Facility Connection", "OS CHPID; OS images; CF CHPID; CF image; Control unit; Devices; "
                                     "OS CHPID type; CF CHPID type; Has missing route; OS CHPID Spanned with; "
                                     "CF CHPID Spanned with; PCHID (OS CHPID); PCHID (CF CHPID); "
                                     "HCA ID/Port (OS); HCA ID/Port (CF)"},
    {"Control Unit Type", "Type; Model; Class; Supported devices; Supported attachments; Supported protocols; "
                          "Default I/O concurrency; Default protocol"},
    {"TWIL Connection", "Primary Subsystem; Secondary Subsystem; Links; Description; DEVN; Primary interface(s); "
                        "Secondary interface(s)"},
    {"Channel Subsystem", "ID; SS0 MAXDEV; SS0 # of Devices; SS1 MAXDEV; SS1 # of Devices; Description; "
                          "SS2 MAXDEV; SS2 # of Devices"},
    {"MCF", "Object; Object Type; Local Configuration; Master Configuration; Selected; Comment; #"},
    {"Configuration Package", "Name; User; Node; Date; Time; Description; Attended; UPKO name; Volume"},
    {"Configuration Package Content", "ID; Type; Description"},
    {"Configuration Package Object", "ID; Type; Description"},
    {"Operating System", "ID; Type; Description"},
    {"Autoconfiguration Controller", "Include; Type; Model; Manufacturer; Plant; Serial Number; New; Processed"},
    {"Autoconfiguration Control Unit", "Include; CUADD; CU Number; Type; Serial Number; # Devices; LPAR Access; "
                                       "New; Description"},
    {"Autoconfiguration Device", "Include; Device Number; Type; SCHS; CU Number; UA Range; OS Access; New; "
                                 "Description"},
};

std::vector<std::string> expand(const char* list)
{
    std::vector<std::string> names;
    std::string text = list;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find("; ", start);
        std::string name = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (name == "UF") {
            for (int i = 1; i <= 20; ++i)
                names.push_back("User field " + std::to_string(i));
        } else if (name.size() == 2 && name[0] == 'P') {
            std::string prefix = name[1] == '0' ? "" : name.substr(1);
            for (const char* digit : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "E", "F"})
                names.push_back(prefix + digit);
        } else {
            names.push_back(name);
        }
        if (end == std::string::npos)
            break;
        start = end + 2;
    }
    return names;
}

TEST(RecordTable, StoredNamesOfEveryKindInIndexOrder)
{
    ASSERT_EQ(std::size(kFieldNames), 39u);
    for (const auto& [typeName, list] : kFieldNames) {
        SCOPED_TRACE(typeName);
        const RecordType* type = RecordType::find(typeName);
        ASSERT_NE(type, nullptr);
        std::vector<std::string> expected = expand(list);
        ASSERT_EQ(type->getFieldCount(), static_cast<int32_t>(expected.size()));
        for (int32_t i = 0; i < type->getFieldCount(); ++i)
            EXPECT_EQ(type->getField(i)->storedName, expected[static_cast<size_t>(i)]) << "field " << i;
    }
}

TEST(RecordTable, WidthsOfPartitionColumnsUserFieldsAndComments)
{
    const RecordType* chpids = RecordType::find("CHPID in processor");
    for (int32_t i = 20; i < 35; ++i) {
        EXPECT_EQ(chpids->getField(i)->getDefaultWidth(), 12) << i;
    }
    for (int32_t i = 45; i < 90; ++i) {
        EXPECT_EQ(chpids->getField(i)->getDefaultWidth(), 16) << i;
    }
    EXPECT_EQ(RecordType::find("General Box")->getField(2)->getDefaultWidth(), 400);
    for (int32_t t = 0; t < RecordType::getCount(); ++t) {
        const RecordType* type = RecordType::at(t);
        for (int32_t i = 0; i < type->getFieldCount(); ++i) {
            const RecordField* field = type->getField(i);
            EXPECT_GE(field->getDefaultWidth(), 12);
            EXPECT_LE(field->getDefaultWidth(), 400);
            if (field->isUserField()) {
                EXPECT_EQ(field->getDefaultWidth(), 160);
            }
        }
    }
}

TEST(RecordTable, EveryEnumerationHasValuesAndEveryStoredFieldABinding)
{
    for (int32_t t = 0; t < RecordType::getCount(); ++t) {
        const RecordType* type = RecordType::at(t);
        for (int32_t i = 0; i < type->getFieldCount(); ++i) {
            const RecordField* field = type->getField(i);
            SCOPED_TRACE(std::string(type->getName()) + " " + field->storedName);
            if (field->getKind() == FieldKind::Enumeration && field->ownValueCount <= 0) {
                EXPECT_GT(diEnum_getValueCount(field->enumKey.type, field->enumKey.field), 0u);
            }
            bool stored = (field->sources & (FS_COMPTEXT | FS_CONNTEXT | FS_USERFIELD | FS_COMPUTED)) == 0;
            EXPECT_EQ(field->binding.width > 0, stored);
        }
    }
}

TEST(RecordTable, RealsAndFixedTextsWhereTheDescriptionSaysSo)
{
    for (const char* type : {"Assign Cable", "Cable"}) {
        const RecordType* kind = RecordType::find(type);
        EXPECT_EQ(kind->getField(kind->indexOfField("Loss A"))->getKind(), FieldKind::Real) << type;
        EXPECT_EQ(kind->getField(kind->indexOfField("Loss B"))->getKind(), FieldKind::Real) << type;
    }
    const RecordType* cuTypes = RecordType::find("Control Unit Type");
    EXPECT_EQ(cuTypes->getField(0)->binding.width, 8);
    EXPECT_EQ(cuTypes->getField(1)->binding.width, 4);
    EXPECT_TRUE(cuTypes->getField(1)->sources & FS_FIXEDTEXT);
    for (const char* absent : {"ID-Suffix", "NED start", "Status bits"}) {
        EXPECT_EQ(RecordType::find("Device")->indexOfField(absent), -1) << absent;
    }
    const RecordType* cuInCtrl = RecordType::find("Control Unit in ctrllr");
    EXPECT_STREQ(cuInCtrl->getField(0)->storedName, "Segment");
    EXPECT_EQ(cuInCtrl->indexOfField("Container"), -1);
    const RecordType* cu = RecordType::find("Control Unit");
    const RecordField* cuClass = cu->getField(cu->indexOfField("Class"));
    EXPECT_TRUE(cuClass->sources & FS_COMPUTED);
    ASSERT_EQ(cuClass->getEnumCount(), 8);
    EXPECT_STREQ(cuClass->getEnumText(0), "DASD");
    EXPECT_STREQ(cuClass->getEnumText(7), "Other");
}

} // namespace
