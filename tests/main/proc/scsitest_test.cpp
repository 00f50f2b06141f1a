// The test bench of the host's SCSI device requests against the HOM server
// stand-in in-process: the arguments each call uses, the log lines of a
// device and its parameters, the refusals of missing arguments, the
// changing calls each in a unit of its own, the editors of a device and a
// parameter, unit-type defaults by their type, and device records whose
// lengths do not fit read without reading past them.
#include "main/scsitest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "hi/hiuow.h"
#include "hi/rhhrb.h"
#include "hostdlg_fixture.h"
#include "objs/lebytes.h"
#include "objs/op.h"

namespace maintest {
namespace scsitest {
namespace {

// Cuts text longer than the field and writes no terminating zero. The record must already reach at
// + width, because nothing here grows it.
void text(HomRecord& r, size_t at, const std::string& t, size_t width)
{
    std::memset(r.data() + at, ' ', width);
    std::memcpy(r.data() + at, t.data(), std::min(t.size(), width));
}

// A device as the host sends it: parameters of a name and values.
HomRecord hostDevice(const std::string& name,
                     const std::vector<std::pair<std::string, std::vector<std::string>>>& parms)
{
    HomRecord r = kwbtest::homRecord("OII ", 80);
    text(r, 8, name, 16);
    text(r, 24, "A TAPE DRIVE", 32);
    text(r, 56, "SCSI", 8);
    for (const auto& [parm, values] : parms) {
        const size_t block = r.size();
        r.resize(block + 24, 0);
        text(r, block, parm, 16);
        r[block + 16] = 5;
        r[block + 18] = 5;
        r[block + 22] = static_cast<uint8_t>(values.size());
        for (const std::string& v : values) {
            // A value takes a two-byte length, one byte left zero and the text without a
            // terminator, so "0001" takes 3 + 4 = 7 bytes.
            const size_t at = r.size();
            r.resize(at + 3 + v.size(), 0);
            le_put16(&r[at], static_cast<uint16_t>(v.size()));
            std::memcpy(&r[at + 3], v.data(), v.size());
        }
        // The block's length covers its 24-byte head and is known only when the values are in: two
        // values of four characters make 24 + 7 + 7 = 38.
        le_put16(&r[block + 20], static_cast<uint16_t>(r.size() - block));
    }
    // Set last, when all blocks are in. One parameter without values makes 80 + 24 = 104 bytes
    // here, while the dialog logs the length of its own LH form, 64 + 26 = 90.
    le_put32(&r[4], static_cast<uint32_t>(r.size()));
    return r;
}

// A 16-byte head, then 12 bytes for each name, of which the first 8 hold it padded with blanks.
// Two names need 40 bytes and are raised to 64, so the count at offset 12 tells the entries from
// the filler.
HomRecord configs(const std::vector<std::string>& names)
{
    // The host sends a list of at least 64 bytes.
    HomRecord r = kwbtest::homRecord("CII ", static_cast<uint32_t>(std::max<size_t>(64, 16 + 12 * names.size())));
    le_put32(r.data() + 8, HRB_OPSYS);
    le_put32(r.data() + 12, static_cast<uint32_t>(names.size()));
    for (size_t k = 0; k < names.size(); ++k)
        text(r, 16 + 12 * k, names[k], 8);
    return r;
}

// Runs the SCSI test dialog from a script and hands back its log, which the tests compare along
// with the undo text and the requests the server recorded.
class ScsiTestDialogTest : public HostDialogTest {
protected:
    // The log after the script ran the dialog.
    // The log after the script ran the dialog; `then` scripts what the
    // dialog opens in turn.
    std::string run(std::function<void(kwbtest::Dialog&)> act, std::function<void()> then = {})
    {
        std::string log;
        // This only queues the script; it runs when the dialog opens below. Nested dialogs and
        // boxes have to be queued by `then` before that, because the call returns only when the
        // whole session is over.
        user.answerDialog(MACPROC_SCSI_DIALOG, [&](kwbtest::Dialog& d) {
            act(d);
            log = d.text(MACPROC_IDC_SCSI_LOG);
            d.cancel();
        });
        if (then)
            then();
        EXPECT_EQ(macproc_runScsiTestDialog(window()), 0);
        return log;
    }
    // The call is clicked before the fields are filled, because that choice switches the argument
    // fields on and off. A script may start several calls in one open dialog.
    static void start(kwbtest::Dialog& d, int call, const std::string& name, const std::string& opsys)
    {
        d.click(call);
        put(d, MACPROC_IDC_SCSI_NAME, name.c_str());
        put(d, MACPROC_IDC_SCSI_OPSYS, opsys.c_str());
        d.click(MACPROC_IDC_SCSI_START);
    }
    size_t sentOf(uint32_t function) { return sent(function, HRB_SCSI); }
};

TEST_F(ScsiTestDialogTest, EachCallEnablesOnlyItsArguments)
{
    // One row for each call with the fields it must leave enabled. The rows run in one dialog, so
    // a field left on by the row before shows up; the check after the loop relies on the last row
    // not being the single get.
    const struct {
        int call;
        bool name, opsys, allParms, unitParms;
    } cases[] = {
        {MACPROC_IDC_SCSI_GET, true, true, false, false},        {MACPROC_IDC_SCSI_GET_ALL, false, true, true, false},
        {MACPROC_IDC_SCSI_GET_UNITS, false, false, false, true}, {MACPROC_IDC_SCSI_ADD, true, false, false, false},
        {MACPROC_IDC_SCSI_ADD_LIKE, true, false, false, false},  {MACPROC_IDC_SCSI_UPDATE, true, false, false, false},
        {MACPROC_IDC_SCSI_DELETE, true, false, false, false},    {MACPROC_IDC_SCSI_CONNECT, true, true, false, false},
        {MACPROC_IDC_SCSI_DISCONNECT, true, true, false, false},
    };
    run([&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Test HOM access to SCSI devices");
        EXPECT_TRUE(d.checked(MACPROC_IDC_SCSI_GET)) << "the single get at first";
        EXPECT_FALSE(d.enabled(MACPROC_IDC_SCSI_ALL_PARMS));
        EXPECT_FALSE(d.enabled(MACPROC_IDC_SCSI_UNIT_PARMS));
        EXPECT_FALSE(d.enabled(MACPROC_IDC_SCSI_SAVE_AS));
        for (const auto& c : cases) {
            SCOPED_TRACE(c.call);
            d.click(c.call);
            EXPECT_TRUE(d.checked(c.call));
            EXPECT_EQ(d.enabled(MACPROC_IDC_SCSI_NAME), c.name);
            EXPECT_EQ(d.enabled(MACPROC_IDC_SCSI_OPSYS), c.opsys);
            EXPECT_EQ(d.enabled(MACPROC_IDC_SCSI_ALL_PARMS), c.allParms);
            EXPECT_EQ(d.enabled(MACPROC_IDC_SCSI_UNIT_PARMS), c.unitParms);
        }
        EXPECT_FALSE(d.checked(MACPROC_IDC_SCSI_GET)) << "one call at a time";
    });
}

TEST_F(ScsiTestDialogTest, ASingleGetLogsTheDeviceFieldByField)
{
    host().can(HRB_GET, {hostDevice("DEV1", {{"WWPN", {}}}), configs({"OS1", "OS2"})});
    const std::string log = run([&](kwbtest::Dialog& d) {
        start(d, MACPROC_IDC_SCSI_GET, "DEV1", "OS1");
        EXPECT_TRUE(d.enabled(MACPROC_IDC_SCSI_SAVE_AS));
    });
    for (const char* line : {"hi_LhoiiGetSCSIDevice(DEV1, OS1) returned 0x0\r\n", "LHOIILGTH  = 90 = 0x5a\r\n",
                             "LHOIIDEVN  = \"DEV1\"\r\n", "LHOIIDESCR = \"A TAPE DRIVE\"\r\n",
                             "LHOIIUNIT  = \"SCSI\"\r\n", "connected operating systems: OS1 OS2\r\n",
                             "number of parameters = 1\r\n", "    LHOIDPNAME(0) = \"WWPN\"\r\n",
                             "    LHOIDPTYPE(0) = ODTPASCII_STR\r\n", "    LHOIDPLEN (0) = 26 = 0x1a\r\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << " in\n" << log;
}

// The answer has the device record alone, which must be logged as no connections and not as an
// error. Both subscripts start at 0: (0,1) is the second value of the first parameter.
TEST_F(ScsiTestDialogTest, ADeviceWithoutConnectionsAndItsValuesAreLogged)
{
    host().can(HRB_GET, {hostDevice("DEV2", {{"LUN", {"0001", "0002"}}})});
    const std::string log = run([&](kwbtest::Dialog& d) { start(d, MACPROC_IDC_SCSI_GET, "DEV2", ""); });
    for (const char* line :
         {"hi_LhoiiGetSCSIDevice(DEV2, ) returned 0x0\r\n", "connected operating systems: (none)\r\n",
          "    LHOIDPCNT (0) = 2\r\n", "    LHOIDVLEN (0,1) = 4\r\n", "    LHOIDVALUE(0,1) = \"0002\"\r\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << " in\n" << log;
}

// All three calls run in one dialog, so a refusal must leave it usable for the next. Disconnect
// insists on an operating system, whereas connect sends its request with an empty one.
TEST_F(ScsiTestDialogTest, MissingArgumentsAreRefusedAndConnectTakesAnEmptySystem)
{
    host().can(HRB_CONNECT, {});
    const std::string log = run(
        [&](kwbtest::Dialog& d) {
            start(d, MACPROC_IDC_SCSI_DISCONNECT, "DEV1", "");
            start(d, MACPROC_IDC_SCSI_UPDATE, "", "");
            start(d, MACPROC_IDC_SCSI_CONNECT, "DEV1", "");
        },
        [&] {
            user.answerBox(IDOK, box("name of operating system is required"));
            user.answerBox(IDOK, box("name of existing SCSI device is required"));
        });
    EXPECT_EQ(sentOf(HRB_DISCONNECT), 0u);
    EXPECT_NE(log.find("hi_LhoiiConnectSCSIDevice(DEV1, ) returned 0x0\r\n"), std::string::npos) << log;
    EXPECT_EQ(sentOf(HRB_CONNECT), 1u);
}

// The undo text is the witness of a finished unit: the delete puts its own there, and a disconnect
// refused by the host must leave that one in place and the store as it was.
TEST_F(ScsiTestDialogTest, ChangesRunInAUnitOfTheirOwnAndAHostErrorBacksOut)
{
    host().can(HRB_DELETE, {});
    std::string log = run([&](kwbtest::Dialog& d) { start(d, MACPROC_IDC_SCSI_DELETE, "DEV1", ""); });
    EXPECT_NE(log.find("hi_LhoiiDeleteSCSIDevice(DEV1) returned 0x0\r\n"), std::string::npos) << log;
    EXPECT_EQ(undoText(), "Undo delete SCSI device\tAlt+Backspace");
    expectStoreUnchanged([&] {
        failNext(HRB_DISCONNECT);
        log = run([&](kwbtest::Dialog& d) { start(d, MACPROC_IDC_SCSI_DISCONNECT, "DEV1", "OS1"); });
    });
    EXPECT_NE(log.find("hi_LhoiiDisconnectSCSIDevice(DEV1, OS1) returned 0x"), std::string::npos) << log;
    EXPECT_EQ(undoText(), "Undo delete SCSI device\tAlt+Backspace") << "the refused unit left no undo of its own";
}

// Add-like first reads the model device. When that get fails, the log shows it with the name
// alone, not with a system as in the single get, and no add may follow.
TEST_F(ScsiTestDialogTest, AddLikeOfAnUnknownDeviceLogsTheFailedGetAndAddsNothing)
{
    failNext(HRB_GET);
    const std::string log = run([&](kwbtest::Dialog& d) { start(d, MACPROC_IDC_SCSI_ADD_LIKE, "NODEV", ""); });
    EXPECT_NE(log.find("hi_LhoiiGetSCSIDevice(NODEV) returned 0x"), std::string::npos) << log;
    EXPECT_EQ(sentOf(HRB_ADD), 0u);
}

// Starting an add opens the device editor, whose Insert and Update buttons each open the parameter
// editor on top. Only when the device editor is left with OK does the record go to the host, in a
// single request.
TEST_F(ScsiTestDialogTest, TheEditorsBuildTheRecordThatIsAdded)
{
    host().can(HRB_ADD, {});
    const std::string log =
        run([&](kwbtest::Dialog& d) { start(d, MACPROC_IDC_SCSI_ADD, "NEW1", ""); },
            [&] {
                // The device script stays open while both parameter scripts run: the insert uses
                // the first and the update the second, so their order matters. The device grows
                // from 64 + 26 = 90 to 64 + 32 = 96.
                user.answerDialog(MACPROC_SCSI_DEVICE_DIALOG, [&](kwbtest::Dialog& d) {
                    EXPECT_EQ(d.caption(), "(HOM Test) Update SCSI device") << "the record has its name";
                    EXPECT_EQ(d.text(MACPROC_IDC_SCSIDEV_NAME), "NEW1");
                    EXPECT_FALSE(d.enabled(MACPROC_IDC_SCSIDEV_UPDATE)) << "<end of list> selected";
                    d.click(MACPROC_IDC_SCSIDEV_INSERT);
                    EXPECT_EQ(d.text(MACPROC_IDC_SCSIDEV_COUNT), "1");
                    EXPECT_EQ(d.text(MACPROC_IDC_SCSIDEV_LENGTH), "90 = 0x5a");
                    d.select(MACPROC_IDC_SCSIDEV_PARMS, 0);
                    d.click(MACPROC_IDC_SCSIDEV_UPDATE);
                    EXPECT_EQ(d.text(MACPROC_IDC_SCSIDEV_LENGTH), "96 = 0x60");
                    d.setText(MACPROC_IDC_SCSIDEV_DESCRIPTION, "MY DRIVE");
                    d.ok();
                });
                user.answerDialog(MACPROC_SCSI_PARM_DIALOG, [&](kwbtest::Dialog& d) {
                    EXPECT_EQ(d.caption(), "(HOM Test) Define new SCSI parameter");
                    d.setText(MACPROC_IDC_SCSIPARM_NAME, "MODE");
                    d.ok();
                });
                user.answerDialog(MACPROC_SCSI_PARM_DIALOG, [&](kwbtest::Dialog& d) {
                    EXPECT_EQ(d.caption(), "(HOM Test) Update SCSI parameter");
                    EXPECT_EQ(d.text(MACPROC_IDC_SCSIPARM_NAME), "MODE");
                    d.setText(MACPROC_IDC_SCSIPARM_VALUE, "ABC");
                    d.click(MACPROC_IDC_SCSIPARM_INSERT_VALUE);
                    EXPECT_EQ(d.text(MACPROC_IDC_SCSIPARM_LENGTH), "32 = 0x20") << "26 + 2 + 3 + 1";
                    EXPECT_EQ(d.text(MACPROC_IDC_SCSIPARM_COUNT), "1");
                    // Selecting a value copies it into the entry field. The insert then puts DEF
                    // before the selected ABC, so index 1 is ABC and its deletion leaves DEF
                    // alone.
                    d.select(MACPROC_IDC_SCSIPARM_VALUES, 0);
                    EXPECT_EQ(d.text(MACPROC_IDC_SCSIPARM_VALUE), "ABC");
                    d.setText(MACPROC_IDC_SCSIPARM_VALUE, "DEF");
                    d.click(MACPROC_IDC_SCSIPARM_INSERT_VALUE);
                    d.select(MACPROC_IDC_SCSIPARM_VALUES, 1);
                    d.click(MACPROC_IDC_SCSIPARM_DELETE_VALUE);
                    EXPECT_EQ(SendMessage(d.item(MACPROC_IDC_SCSIPARM_VALUES), LB_GETCURSEL, 0, 0), 0)
                        << "the selection moves back from the deleted last value";
                    d.setText(MACPROC_IDC_SCSIPARM_TYPE, "10");
                    EXPECT_EQ(d.text(MACPROC_IDC_SCSIPARM_TYPES), "-------");
                    d.setText(MACPROC_IDC_SCSIPARM_TYPE, "4");
                    EXPECT_EQ(d.text(MACPROC_IDC_SCSIPARM_TYPES), "ODTPSTR");
                    d.setText(MACPROC_IDC_SCSIPARM_COMPOUND, "y");
                    d.ok();
                });
            });
    EXPECT_EQ(sentOf(HRB_ADD), 1u);
    EXPECT_NE(log.find("hi_LhoiiAddSCSIDevice(NEW1) returned 0x0\r\n"), std::string::npos) << log;
    EXPECT_EQ(undoText(), "Undo create SCSI device\tAlt+Backspace");
    const HomLoggedRequest* add = nullptr;
    for (const HomLoggedRequest& r : host().server().requests())
        if (r.function == HRB_ADD)
            add = &r;
    ASSERT_NE(add, nullptr);
    ASSERT_EQ(add->records.size(), 1u);
    const std::string record(add->records[0].begin(), add->records[0].end());
    EXPECT_NE(record.find("MY DRIVE"), std::string::npos);
    EXPECT_NE(record.find("MODE"), std::string::npos);
    EXPECT_NE(record.find("DEF"), std::string::npos) << "the value left";
}

// The add accepts an empty name, unlike the update, and the editor's caption then says Add. The
// inner editor is cancelled before the outer one.
TEST_F(ScsiTestDialogTest, CancelInTheEditorLeavesTheRecordAndSendsNothing)
{
    run([&](kwbtest::Dialog& d) { start(d, MACPROC_IDC_SCSI_ADD, "", ""); },
        [&] {
            user.answerDialog(MACPROC_SCSI_DEVICE_DIALOG, [&](kwbtest::Dialog& d) {
                EXPECT_EQ(d.caption(), "(HOM Test) Add SCSI device");
                d.click(MACPROC_IDC_SCSIDEV_INSERT);
                d.cancel();
            });
            user.answerDialog(MACPROC_SCSI_PARM_DIALOG, [&](kwbtest::Dialog& d) { d.cancel(); });
        });
    EXPECT_EQ(sentOf(HRB_ADD), 0u);
}

// Type 2 is a signed number with its high byte first, type 3 is plain hex. Type 4 is text, taken
// as EBCDIC (C1 C2 C3 is ABC) or as ASCII when the bytes are readable as such, and shown as spaced
// hex when they are neither.
TEST(ScsiDefaults, AreShownByTheirTypeAndBytes)
{
    const struct {
        uint8_t type;
        std::vector<uint8_t> bytes;
        std::string shown;
    } cases[] = {
        {2, {0x00, 0x00, 0x01, 0x00}, "256"},
        {2, {0xFF, 0xFF, 0xFF, 0xFE}, "-2"},
        {3, {0x0A, 0xFF}, "0AFF"},
        {4, {0xC1, 0xC2, 0xC3}, "ABC"},
        {4, {'x', 'y'}, "xy"},
        {4, {0x01, 0xFF}, "01 FF "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(macproc_scsiDefaultText(c.type, c.bytes.data(), static_cast<uint32_t>(c.bytes.size())), c.shown)
            << c.shown;
}

// An LH device record of parameters, each given its stated length, count
// and values' stated lengths.
struct RawParm {
    // The length the parameter claims. It is written as given, whatever the values add up to, so a
    // test can make it too long or too short.
    uint16_t length;
    uint8_t count;
    std::vector<std::pair<uint16_t, std::string>> values;
};

// Builds a record that may misstate its lengths. A negative stated length means the true size; any
// other goes in as it is. The 64-bit words give the buffer the alignment that reading it as an
// LHOII needs.
std::vector<uint64_t> rawDevice(int32_t stated, const std::vector<RawParm>& parms)
{
    std::vector<uint8_t> bytes(sizeof(LHOII), 0);
    for (const RawParm& p : parms) {
        const size_t at = bytes.size();
        bytes.resize(at + sizeof(LHOIIPARM), 0);
        std::memcpy(&bytes[at], "P", 1);
        std::memcpy(&bytes[at + 21], &p.length, 2);
        bytes[at + 23] = p.count;
        for (const auto& [length, value] : p.values) {
            const size_t v = bytes.size();
            // Two bytes of length, the text and a closing zero. The text starts at 2 here, not at
            // 3 as in the host's record.
            bytes.resize(v + 3 + value.size(), 0);
            std::memcpy(&bytes[v], &length, 2);
            std::memcpy(&bytes[v + 2], value.data(), value.size());
        }
    }
    std::vector<uint64_t> record((bytes.size() + 7) / 8, 0);
    std::memcpy(record.data(), bytes.data(), bytes.size());
    // Set after the copy, which would otherwise put the zeroed head back over it.
    reinterpret_cast<LHOII*>(record.data())->lLength = stated < 0 ? static_cast<int32_t>(bytes.size()) : stated;
    return record;
}

// Each row breaks one length, and `read` is the number of parameters kept when the reader gives
// up. A parameter whose head and length fit counts even if its values do not, hence 1 in the two
// value rows.
TEST(ScsiRecords, LengthsThatDoNotFitAreToldAndNothingBehindThemIsRead)
{
    // A parameter with the value ABCDE is 26 + 2 + 5 + 1 = 34 bytes long. With three values
    // counted, the first uses up the 34 and nothing is left for the second. In the last row the
    // record states 84 bytes, of which 20 remain for a head of 26.
    const struct {
        const char* what;
        int32_t stated;
        std::vector<RawParm> parms;
        size_t read;
    } cases[] = {
        {"a record shorter than its head", 40, {}, 0},
        {"a parameter longer than the record", -1, {{200, 0, {}}}, 0},
        {"a parameter shorter than its head", -1, {{10, 0, {}}}, 0},
        {"a value longer than its parameter", -1, {{34, 1, {{400, "ABCDE"}}}}, 1},
        {"more values counted than the parameter holds", -1, {{34, 3, {{5, "ABCDE"}}}}, 1},
        {"a head cut short at the record's end", 64 + 20, {{26, 0, {}}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint64_t> record = rawDevice(c.stated, c.parms);
        ScsiDevice device;
        std::string error;
        EXPECT_FALSE(scsirec_read(reinterpret_cast<const LHOII*>(record.data()), device, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(device.parms.size(), c.read);
    }
    // The counterpart that must be accepted: the second parameter starts at 64 + 34 = 98, where
    // the length of the first ends, and the record closes at 124.
    std::vector<uint64_t> good = rawDevice(-1, {{34, 1, {{5, "ABCDE"}}}, {26, 0, {}}});
    ScsiDevice device;
    std::string error;
    ASSERT_TRUE(scsirec_read(reinterpret_cast<const LHOII*>(good.data()), device, error)) << error;
    ASSERT_EQ(device.parms.size(), 2u);
    EXPECT_EQ(device.parms[0].values, std::vector<std::string>{"ABCDE"});
}

// Both limits are tried through scsirec_fits, which is told of a value about to be added; the
// length limit is then tried again through scsirec_build.
TEST(ScsiRecords, EditsPastTheSixteenBitLengthOrTheValueCountAreRefused)
{
    ScsiParm parm;
    parm.name = "BIG";
    std::string error;
    parm.values.assign(SCSIREC_VALUES_MAX, "V");
    EXPECT_FALSE(scsirec_fits(parm, true, 1, error));
    EXPECT_EQ(error, "parameter \"BIG\" cannot hold more than 255 values");
    // 26 + 65000 + 3 = 65029 bytes fit. Another value of 1000 would add 1003 and make 66032.
    parm.values.assign(1, std::string(65000, 'x'));
    EXPECT_TRUE(scsirec_fits(parm, false, 0, error));
    EXPECT_FALSE(scsirec_fits(parm, true, 1000, error));
    EXPECT_EQ(error, "parameter \"BIG\" cannot be longer than 65535 bytes");
    ScsiDevice device;
    device.parms.push_back(parm);
    device.parms[0].values.push_back(std::string(1000, 'y'));
    // The same 66032 bytes now stand in the device itself, and the build must return null instead
    // of a record with a cut length.
    EXPECT_EQ(scsirec_build(device, error), nullptr);
    device.parms[0].values.pop_back();
    // The caller owns the built record and gives it back with op_freeMem, after the round trip is
    // compared.
    LHOII* built = scsirec_build(device, error);
    ASSERT_NE(built, nullptr);
    ScsiDevice back;
    EXPECT_TRUE(scsirec_read(built, back, error)) << error;
    EXPECT_EQ(back.parms.at(0).values, device.parms[0].values);
    op_freeMem(built);
}

} // namespace
} // namespace scsitest
} // namespace maintest
