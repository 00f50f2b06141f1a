// The import's closing tally: the objects of the configuration that a
// table's records leave out, told once for the table.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "di/hos.h"
#include "reimport_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class ImportTally : public kwbtest::ReimportTest {
protected:
    // Lines of the written file naming the text, taken out.
    static void dropRecords(const char* file, const std::string& naming)
    {
        const std::string all = bytes(file);
        std::string kept;
        for (size_t at = 0, end; at < all.size(); at = end + 2) {
            end = all.find("\r\n", at);
            if (end == std::string::npos)
                end = all.size();
            const std::string line = all.substr(at, end - at);
            if (line.find(naming) == std::string::npos)
                kept += line + "\r\n";
        }
        std::ofstream(outFile(file), std::ios::binary) << kept;
    }
    static std::string told(const char* table)
    {
        return std::string("1 objects of the configuration have no record in the ") + table +
               " table and were left unchanged.";
    }
};

// Strings without a label of their own are named through a host device
// they hold, and filed under no key: they, their units and their interfaces
// are counted as the labelled ones are. The CF container and a switch's
// internal string's interfaces have no records in an export, so the tables
// never leave them out.
TEST_F(ImportTally, StringsNamedThroughTheirDevicesAreCountedWithTheirUnitsAndInterfaces)
{
    string({host.dev(0x0A000000)});
    string({host.dev(0x0B000000)});
    std::strcpy(string({host.dev(0x0C000000)})->szName, "LABELLED");
    tagHDEV* cf = host.dev(0x0F000000);
    cf->eCFFlag = 'Y';
    ASSERT_TRUE(hos_isCFContainer(string({cf})));
    tagDIR* dir = director(0x41, {0x01}, "9032", 0x01);
    tagCONTROLLER* ctrl = controller(subsystem());
    tagHOS* inside = string({host.dev(0x0E000000)}, devInt(segment(ctrl, 0)));
    cuInt(segment(ctrl, 0))->lpSuper = &dirLink(dir, 0x01)->hdr;
    ASSERT_TRUE(hos_isInternalDirectorDevice(inside));
    const std::initializer_list<int32_t> tables = {IETABLE_STRING, IETABLE_SI, IETABLE_UNIT};
    struct Case {
        const char* what;
        const char* dropped; // what the records taken out name
        Strings expected;
    };
    const Case cases[] = {
        {"every record", nullptr, {}},
        {"a string named through its device", "\"0B00-0000", {told("STRING"), told("SI"), told("UNIT")}},
        {"a labelled string", "\"LABELLED", {told("STRING"), told("SI"), told("UNIT")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(exportQuiet(tables), 1);
        if (c.dropped != nullptr)
            for (const char* file : {"STRING.txt", "SI.txt", "UNIT.txt"})
                dropRecords(file, c.dropped);
        EXPECT_EQ(importFiles(tables), c.expected);
    }
}

} // namespace
