// The system's report layouter and host-report splitter, through the native
// runner and the real machine. Each case runs in a death test's child, whose
// machine has never seen the recording classes of the runner tests.
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>

#include <plat/root.h>

#include "graf/reportlayouter.h"
#include "graf/reportnode.h"
#include "graf/reports.h"
#include "runner_fixture.h"

namespace kwbtest {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the \r\n of the CSV files as they are. A file that cannot be opened gives an
// empty text, so a missing report shows up as a difference.
std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The folder's file names, sorted.
std::string filesIn(const std::string& folder)
{
    // A directory is read in no fixed order, so the set does the sorting. Each name is followed by
    // a blank: one file gives "r-report.xml " and an empty folder gives "". Subfolders are listed
    // as well.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    std::string list;
    for (const std::string& name : names)
        list += name + " ";
    return list;
}

// Equal texts give an empty string, so several checks can be joined with + and the sum is empty
// only when all of them hold.
std::string expectEqual(const std::string& what, const std::string& actual, const std::string& expected)
{
    return actual == expected ? "" : what + ":\n[" + actual + "]\nexpected\n[" + expected + "]\n";
}

// The switch report of the golden file.
ReportNode* switchTree()
{
    // The caller owns the tree, and the layout helper below deletes it. The empty notes and the
    // false flag are there to show how an element without a value and a boolean attribute are
    // written.
    auto* root = new ReportNode("switch-report", "");
    root->addAttribute("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
    root->addAttribute("xsi:noNamespaceSchemaLocation", "./switch.xsd");
    root->addChild("title", "Switch Report", false);
    ReportNode* sw = root->addChild("switch", "", false);
    sw->addAttribute("id", "1F");
    sw->addAttribute("is-lurke", false);
    sw->addChild("name", "SW01", false);
    sw->addChild("notes", "", false);
    ReportNode* ports = sw->addChild("ports", "", false);
    ports->addChild("port", "01", false);
    ports->addChild("port", "02", false);
    return root;
}

// Two blanks per level, bare \n line ends, and a closed tag for the element that has neither value
// nor children.
constexpr char SWITCH_XML[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<switch-report xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                              "xsi:noNamespaceSchemaLocation=\"./switch.xsd\">\n"
                              "  <title>Switch Report</title>\n"
                              "  <switch id=\"1F\" is-lurke=\"false\">\n"
                              "    <name>SW01</name>\n"
                              "    <notes/>\n"
                              "    <ports>\n"
                              "      <port>01</port>\n"
                              "      <port>02</port>\n"
                              "    </ports>\n"
                              "  </switch>\n"
                              "</switch-report>\n";

// Lays out one tree and deletes it.
bool layout(ReportNode* root, const char* name, bool csv)
{
    // The layouter leaves the tree to its caller, so it is deleted here whether or not the layout
    // worked. A tree passed in cannot be used again.
    bool laidOut = ReportLayouter().layoutReport(root, REPORT_FOLDER, name, csv);
    delete root;
    return laidOut;
}

using Layouter = ReportRunnerChildTest;

TEST_F(Layouter, WritesTheSwitchTreeAsTheGoldenXmlThatPythonReadsBack)
{
    expectInChild([] {
        if (!layout(switchTree(), "switch", false))
            return std::string("layout failed");
        std::string file = hostFolder() + "switch-report.xml";
        // The bytes are compared first, and a separate parser then confirms that they mean the
        // same tree.
        std::string complaint = expectEqual("xml", fileText(file), SWITCH_XML);
        std::string paths = pythonOutput("import sys, xml.etree.ElementTree as E\n"
                                         "def walk(e, p):\n"
                                         "    p = p + '/' + e.tag\n"
                                         "    print(p, sorted(e.attrib.items()), (e.text or '').strip())\n"
                                         "    for c in e: walk(c, p)\n"
                                         "walk(E.parse(sys.argv[1]).getroot(), '')\n",
                                         file);
        // The parser treats xmlns:xsi as a declaration, not an attribute, and puts the full
        // namespace in place of the xsi prefix, so the root shows one attribute instead of two. A
        // line for an element without text ends in a blank, since print still separates the empty
        // string.
        return complaint + expectEqual("paths", paths,
                                       "/switch-report [('{http://www.w3.org/2001/XMLSchema-instance}"
                                       "noNamespaceSchemaLocation', './switch.xsd')] \n"
                                       "/switch-report/title [] Switch Report\n"
                                       "/switch-report/switch [('id', '1F'), ('is-lurke', 'false')] \n"
                                       "/switch-report/switch/name [] SW01\n"
                                       "/switch-report/switch/notes [] \n"
                                       "/switch-report/switch/ports [] \n"
                                       "/switch-report/switch/ports/port [] 01\n"
                                       "/switch-report/switch/ports/port [] 02\n");
    });
}

// A record whose fields need qualifying, with the delimiter on the root, of a
// report without a definition.
ReportNode* csvTree(const std::string& delimiter)
{
    auto* root = new ReportNode("test-report", "");
    // The delimiter and the qualifier travel to the layouter as attributes of the root, and they
    // do not appear as header fields or columns in the file.
    root->addAttribute("field-delimiter", delimiter.c_str());
    root->addAttribute("text-qualifier", "\"");
    root->addChild("title", "Switch Report", false);
    ReportNode* sw = root->addChild("switch", "", false);
    sw->addAttribute("id", "1F");
    // The comma needs quoting only when the comma is the delimiter. The leading blank of the notes
    // and the quotes in the description need it with all four delimiters.
    sw->addChild("name", "a,b", false);
    sw->addChild("notes", " x", false);
    sw->addChild("desc", "say \"hi\"", false);
    ReportNode* ports = sw->addChild("ports", "", false);
    // The two ports are plain repeated values, so they share one record: "01" and "02" end up in
    // one field with a line break between them, and their attributes do the same in a column of
    // their own.
    ports->addChild("port", "01", false)->addAttribute("is-managed", true);
    ports->addChild("port", "02", false)->addAttribute("is-managed", false);
    return root;
}

TEST_F(Layouter, WritesCsvThatPythonsReaderGivesBackWithEachDelimiter)
{
    // The blank as delimiter also forces quotes around "Switch Report" in the header, which stands
    // bare in the other three cases. Rows end in \r\n, while the break inside a joined field is a
    // bare \n.
    struct Case {
        const char* delimiter;
        const char* bytes;
    } cases[] = {
        {",", "title,Switch Report\r\n\r\n@id,name,notes,desc,ports/port/@is-managed,ports/port\r\n"
              "1F,\"a,b\",\" x\",\"say \"\"hi\"\"\",\"true\nfalse\",\"01\n02\"\r\n"},
        {"\t", "title\tSwitch Report\r\n\r\n@id\tname\tnotes\tdesc\tports/port/@is-managed\tports/port\r\n"
               "1F\ta,b\t\" x\"\t\"say \"\"hi\"\"\"\t\"true\nfalse\"\t\"01\n02\"\r\n"},
        {" ", "title \"Switch Report\"\r\n\r\n@id name notes desc ports/port/@is-managed ports/port\r\n"
              "1F a,b \" x\" \"say \"\"hi\"\"\" \"true\nfalse\" \"01\n02\"\r\n"},
        {";", "title;Switch Report\r\n\r\n@id;name;notes;desc;ports/port/@is-managed;ports/port\r\n"
              "1F;a,b;\" x\";\"say \"\"hi\"\"\";\"true\nfalse\";\"01\n02\"\r\n"},
    };
    // Each delimiter gets its own child, so a file left by one case cannot stand in for the next.
    for (const Case& c : cases) {
        expectInChild([&c] {
            if (!layout(csvTree(c.delimiter), "switch", true))
                return std::string("layout failed");
            // The file is named after the report name passed in, "switch", and not after the root
            // element, which is "test-report" here.
            std::string file = hostFolder() + "switch-report.csv";
            std::string complaint = expectEqual("csv", fileText(file), c.bytes);
            // The delimiter is quoted on the command line so that a tab, a blank or a semicolon
            // arrives as one argument.
            std::string rows = pythonOutput("import sys, csv\n"
                                            "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                                            "    for row in csv.reader(f, delimiter=sys.argv[2]): print(row)\n",
                                            file + " '" + c.delimiter + "'");
            // The expected rows are the same for all four cases: whatever the delimiter, the
            // reader must get back the same values.
            return complaint + expectEqual("rows", rows,
                                           "['title', 'Switch Report']\n[]\n"
                                           "['@id', 'name', 'notes', 'desc', 'ports/port/@is-managed', 'ports/port']\n"
                                           "['1F', 'a,b', ' x', 'say \"hi\"', 'true\\nfalse', '01\\n02']\n");
        });
    }
}

TEST_F(Layouter, SingleByteTextsAreUtf8InXmlAndCsv)
{
    expectInChild([] {
        // The tree is made by a function because each layout deletes the one it is given, and this
        // test needs two.
        auto tree = [] {
            auto* root = new ReportNode("r", "");
            // In Windows-1252 the byte FC is a u with diaeresis and 80 is the euro sign. In UTF-8
            // they become C3 BC and E2 82 AC. The byte 80 tells this code page from Latin-1, where
            // it is a control character.
            root->addChild("item", "", false)->addChild("v", "\xFC \x80", false);
            return root;
        };
        if (!layout(tree(), "r", false) || !layout(tree(), "r", true))
            return std::string("layout failed");
        std::string xml = fileText(hostFolder() + "r-report.xml");
        std::string complaint;
        if (xml.find("<v>\xC3\xBC \xE2\x82\xAC</v>") == std::string::npos)
            complaint += "xml: " + xml;
        // This tree has nothing to put in a header, so the file starts directly with the column
        // row, without an empty line before it.
        return complaint +
               expectEqual("csv", fileText(hostFolder() + "r-report.csv"), "v\r\n\xC3\xBC \xE2\x82\xAC\r\n");
    });
}

TEST_F(Layouter, EscapesTextsAndAttributesAndReplacesControlBytes)
{
    expectInChild([] {
        auto* root = new ReportNode("r", "");
        root->addChild("t", "a<b & c>", false);
        // A parser turns a raw tab or line break in an attribute into a blank, so they have to be
        // written as character references to survive being read back.
        root->addChild("a", "", false)->addAttribute("v", "q\"\t\r\n<");
        // XML 1.0 does not allow the character 01 even as a reference, so it cannot be escaped and
        // a question mark takes its place.
        root->addChild("c", "x\x01y", false);
        if (!layout(root, "r", false))
            return std::string("layout failed");
        return expectEqual("xml", fileText(hostFolder() + "r-report.xml"),
                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>\n  <t>a&lt;b &amp; c&gt;</t>\n"
                           "  <a v=\"q&quot;&#9;&#13;&#10;&lt;\"/>\n  <c>x?y</c>\n</r>\n");
    });
}

// A failed report leaves the folder as it was: the previous file, and no
// temporary file.
TEST_F(Layouter, AFailedReportLeavesThePreviousFileAndNoTemporaryFile)
{
    // A blank inside a name and a digit at its start are both invalid in XML. The empty string is
    // no name to try: it selects the case with a bad attribute name.
    for (const char* name : {"bad name", "1x", ""}) {
        expectInChild([name] {
            // The earlier file has the same name the report would get, so a layouter that wrote
            // straight into its target would destroy it.
            writeFile(hostFolder() + "r-report.xml", "previous");
            auto* root = new ReportNode("r", "");
            // A valid element comes first, so the error is met after the report has already begun.
            root->addChild("ok", "1", false);
            if (*name)
                root->addChild(name, "v", false);
            else
                root->addChild("ok", "", false)->addAttribute("bad attribute", "v");
            if (layout(root, "r", false))
                return std::string("the layout did not fail");
            // The content shows that the old file was not touched, and the listing shows that
            // nothing else was left beside it.
            return expectEqual("file", fileText(hostFolder() + "r-report.xml"), "previous") +
                   expectEqual("folder", filesIn(hostFolder()), "r-report.xml ");
        });
    }
}

TEST_F(Layouter, AFolderThatCannotBeWrittenFailsTheReport)
{
    expectInChild([] {
        // Root may write anywhere: a folder that does not exist, and a target
        // that a file cannot replace, stand for a folder that cannot be written.
        bool missing = ReportLayouter().layoutReport(switchTree(), "C:\\missing\\", "switch", false);
        // A folder takes the place of the target file. As it has an entry of its own, a rename
        // cannot put a file over it.
        fs::create_directories(hostFolder() + "switch-report.xml/kept");
        auto* root = switchTree();
        bool blocked = ReportLayouter().layoutReport(root, REPORT_FOLDER, "switch", false);
        delete root;
        std::string complaint = missing ? "wrote into a missing folder\n" : "";
        if (blocked)
            complaint += "replaced a folder\n";
        // The first listing would show a leftover temporary file, and the second shows that the
        // folder in the way kept its entry.
        return complaint + expectEqual("folder", filesIn(hostFolder()), "switch-report.xml ") +
               expectEqual("kept", filesIn(hostFolder() + "switch-report.xml"), "kept ");
    });
}

TEST_F(Layouter, TheEndOfTheBatchWritesNothing)
{
    expectInChild([] {
        // A null tree with an empty name marks the end of a batch. It has to be reported as a
        // success although there is nothing to write.
        if (!ReportLayouter().layoutReport(nullptr, REPORT_FOLDER, "", false))
            return std::string("the end of the batch failed");
        return expectEqual("folder", filesIn(hostFolder()), "");
    });
}

TEST_F(Layouter, ABatchOfThreeGivesTheDialogsFileNamesEachAWellFormedDocument)
{
    expectInChild([] {
        // The three runs only queue their reports. The files are written by the batch call that
        // follows.
        runReport<ReportLimiter, FixedTreeGenerator>("proc-summary", 2);
        runReport<ReportLimiter, FixedTreeGenerator>("switch", 0);
        runReport<ReportLimiter, FixedTreeGenerator>("unused-cable", 3);
        // True means failure here, the opposite of what the layouter's own call returns.
        if (layoutReportBatch(REPORT_FOLDER))
            return std::string("the batch failed");
        std::string complaint = expectEqual("folder", filesIn(hostFolder()),
                                            "proc-summary-report.xml switch-report.xml unused-cable-report.xml ");
        // The class is looked up by name just below, so the jar has to be on the class path before
        // that.
        addJarToClassPath(KWB_XMLCHECK_JAR);
        JNIEnv* env = jvm_getEnv();
        jclass check = env->FindClass("com/corvell/qav/xmlcheck/XmlCheck");
        jmethodID rootOf = env->GetStaticMethodID(check, "rootOf", "(Ljava/lang/String;)Ljava/lang/String;");
        for (const char* name : {"proc-summary", "switch", "unused-cable"}) {
            std::string path = hostFolder() + name + "-report.xml";
            jstring text = env->NewStringUTF(path.c_str());
            auto root = static_cast<jstring>(env->CallStaticObjectMethod(check, rootOf, text));
            const char* chars = env->GetStringUTFChars(root, nullptr);
            // The check returns the name of the root element, so "switch" must give
            // "switch-report". The complaint holds its own copy of the text, which lets the
            // characters be released on the next line.
            complaint += expectEqual(path, chars, std::string(name) + "-report");
            env->ReleaseStringUTFChars(root, chars);
        }
        return complaint;
    });
}

// A used-cable tree: the header, and a cable with both ends and one without.
ReportNode* cableTree(bool withCables)
{
    // Without cables the tree ends after the title and the name, which leaves a header and no
    // records.
    auto* root = new ReportNode("cable-report", "");
    root->addChild("title", "Cables", false);
    root->addChild("upko", "", false)->addChild("name", "SYS1.IODF01", false);
    if (!withCables)
        return root;
    ReportNode* first = root->addChild("cable", "", false);
    first->addChild("id", "C1", false);
    first->addChild("type", "jumper", false);
    first->addChild("length", "5", false);
    first->addChild("from", "PROCA.10", false)->addAttribute("type", "chpid");
    first->addChild("to", "DASD01.A", false)->addAttribute("type", "controller");
    // This cable has no ends, so the columns for from and to and their types must stay empty in
    // its row.
    ReportNode* second = root->addChild("cable", "", false);
    second->addChild("id", "C2", false);
    second->addChild("type", "trunk", false);
    second->addChild("length", "10", false);
    return root;
}

// Ten columns, of which the sample trees never fill the two losses and the last usage. They can
// therefore come only from the report's definition.
constexpr char CABLE_COLUMNS[] = "id,type,length,transmit-loss,receive-loss,last-usage,from,from/@type,to,to/@type\r\n";

// The report header first, then the columns of the report's definition,
// every one also when no record fills it; a report without records keeps
// its header and its column row.
TEST_F(Layouter, CsvBeginsWithTheHeaderAndHasTheDefinitionsColumnsEveryTime)
{
    expectInChild([] {
        // A nested header value is named by its path, as in "upko/name", and an empty line
        // separates the header from the table.
        const std::string header = "title,Cables\r\nupko/name,SYS1.IODF01\r\n\r\n";
        if (!layout(cableTree(true), "used-cable", true))
            return std::string("layout failed");
        // Both rows have ten fields. C1 has three empty ones between its length and its first end,
        // and C2 has seven empty ones after its length.
        std::string complaint = expectEqual("cables", fileText(hostFolder() + "used-cable-report.csv"),
                                            header + CABLE_COLUMNS +
                                                "C1,jumper,5,,,,PROCA.10,chpid,DASD01.A,controller\r\n"
                                                "C2,trunk,10,,,,,,,\r\n");
        if (!layout(cableTree(false), "unused-cable", true))
            return std::string("layout failed");
        // The unused cable report has the same columns, and with no record its file ends after the
        // column row.
        return complaint +
               expectEqual("empty", fileText(hostFolder() + "unused-cable-report.csv"), header + CABLE_COLUMNS);
    });
}

// Two CHPIDs of a processor, the first cabled through a patchport: a row per
// cable, each with its processor's and its CHPID's values, and the CHPID
// without a cable on a row of its own; a list of values (the access list)
// stays in one field, and an element the definition does not know gets a
// column after the definition's.
TEST_F(Layouter, CsvHasARowPerInnermostRepeatedElementWithTheValuesAboveIt)
{
    expectInChild([] {
        auto* root = new ReportNode("chpid-connection-report", "");
        ReportNode* processor = root->addChild("processor", "", false);
        processor->addAttribute("is-xmp", false);
        processor->addChild("id", "PROCA", false);
        ReportNode* chpids = processor->addChild("chpids", "", false);
        ReportNode* cabled = chpids->addChild("chpid", "", false);
        cabled->addChild("id", "10", false);
        // The partitions repeat too, but they hold plain values, so they are joined as "LP1" and
        // "LP2" in one field and do not multiply the rows.
        ReportNode* access = cabled->addChild("access-list", "", false);
        access->addChild("partition", "LP1", false)->addAttribute("number", "1");
        access->addChild("partition", "LP2", false)->addAttribute("number", "2");
        ReportNode* link = cabled->addChild("link", "", false);
        // The cable is the innermost repeated element with children of its own, so C1 and C2 make
        // two rows for CHPID 10. With the one row for CHPID 11 that gives three. The single
        // patchport between the cables is repeated on both rows.
        link->addChild("cable", "", false)->addChild("id", "C1", false);
        link->addChild("connector", "PP01", false)->addAttribute("type", "patchport");
        link->addChild("cable", "", false)->addChild("id", "C2", false);
        // This element is added before the second CHPID, yet its column has to come last, after
        // those of the definition.
        cabled->addChild("extra", "x", false);
        chpids->addChild("chpid", "", false)->addChild("id", "11", false);
        if (!layout(root, "chpid", true))
            return std::string("layout failed");
        // The script looks columns up by name, so the test does not depend on the definition's
        // full list. There is no header in this tree, so the first row read is the column row.
        return expectEqual("rows",
                           pythonOutput("import sys, csv\n"
                                        "rows = list(csv.reader(open(sys.argv[1], newline='', encoding='utf-8')))\n"
                                        "cols = rows[0]\n"
                                        "pick = ['id', 'chpids/chpid/id', 'chpids/chpid/access-list/partition',\n"
                                        "        'chpids/chpid/link/cable/id', 'chpids/chpid/link/connector']\n"
                                        "print(cols[-1], all(len(r) == len(cols) for r in rows))\n"
                                        "for r in rows[1:]: print([r[cols.index(c)] for c in pick])\n",
                                        hostFolder() + "chpid-report.csv"),
                           "chpids/chpid/extra True\n"
                           "['PROCA', '10', 'LP1\\nLP2', 'C1', 'PP01']\n"
                           "['PROCA', '10', 'LP1\\nLP2', 'C2', 'PP01']\n"
                           "['PROCA', '11', '', '', '']\n");
    });
}

// The report files are made as any new file is, under the user's umask, as
// the printed outputs are.
TEST_F(Layouter, AReportFileFollowsTheUmask)
{
    // The umask belongs to the whole process, so changing it in the child leaves the other tests
    // alone.
    expectInChild([] {
        ::umask(022);
        if (!layout(cableTree(true), "used-cable", true) || !layout(switchTree(), "switch", false))
            return std::string("layout failed");
        std::string complaint;
        for (const char* name : {"used-cable-report.csv", "switch-report.xml"}) {
            struct stat st {};
            // A new file asks for 0666, and the umask 022 takes the write bits of group and others
            // away, which leaves 0644. A temporary file created with 0600 and then renamed would
            // keep 0600 and fail here.
            if (::stat((hostFolder() + name).c_str(), &st) != 0 || (st.st_mode & 0777) != 0644)
                complaint += std::string(name) + " is not -rw-r--r--\n";
        }
        return complaint;
    });
}

using Splitter = ReportRunnerChildTest;

// The root has two children and each of them is a report. The devices stand on one line without
// indentation, so the expected files show that the splitter lays the text out anew. The type "1
// 3390" has a blank inside, which must come through unchanged.
constexpr char LISTING[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<nlt-reports>\n"
                           "  <devices><device unit=\"0100\"><type>3390</type></device>"
                           "<device unit=\"0101\"><type>1 3390</type></device></devices>\n"
                           "  <paths><path chpid=\"40\"/></paths>\n"
                           "</nlt-reports>\n";

TEST_F(Splitter, WritesOneWellFormedFilePerHostReport)
{
    expectInChild([] {
        writeFile(hostFolder() + "nlt-reports.xml", LISTING);
        if (!XmlSplitter().layoutReport(REPORT_FOLDER, "nlt-reports.xml", ",", false))
            return std::string("the split failed");
        // Each file takes the name of the element that is its root. The listing itself stays in
        // the folder beside the two new files.
        return expectEqual("folder", filesIn(hostFolder()), "devices.xml nlt-reports.xml paths.xml ") +
               expectEqual("devices", fileText(hostFolder() + "devices.xml"),
                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<devices>\n"
                           "  <device unit=\"0100\">\n    <type>3390</type>\n  </device>\n"
                           "  <device unit=\"0101\">\n    <type>1 3390</type>\n  </device>\n</devices>\n") +
               expectEqual("paths", fileText(hostFolder() + "paths.xml"),
                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<paths>\n  <path chpid=\"40\"/>\n</paths>\n");
    });
}

TEST_F(Splitter, ATabDelimiterArrivesEscapedAndIsDecoded)
{
    expectInChild([] {
        writeFile(hostFolder() + "nlt-reports.xml", LISTING);
        if (!XmlSplitter().layoutReport(REPORT_FOLDER, "nlt-reports.xml", "\t", true))
            return std::string("the split failed");
        // Every device gives one row, with its attribute's column first. The value "1 3390" needs
        // no quotes because a blank is not the delimiter here. The paths have a single column, so
        // no tab appears in that file.
        return expectEqual("devices", fileText(hostFolder() + "devices.csv"),
                           "@unit\ttype\r\n0100\t3390\r\n0101\t1 3390\r\n") +
               expectEqual("paths", fileText(hostFolder() + "paths.csv"), "@chpid\r\n40\r\n");
    });
}

// Neither a broken listing nor one that names another file writes anything.
TEST_F(Splitter, RefusesAListingThatIsNotWellFormedOrDeclaresEntities)
{
    // The first listing closes devices while device is still open. The second is well formed, but
    // its document type declares an entity that points at a file, and that alone has to make the
    // split fail.
    const char* listings[] = {
        "<nlt-reports><devices><device></devices></nlt-reports>",
        "<?xml version=\"1.0\"?>\n<!DOCTYPE nlt-reports [<!ENTITY secret SYSTEM \"file:///etc/hostname\">]>\n"
        "<nlt-reports><devices><device>&secret;</device></devices></nlt-reports>\n",
    };
    for (const char* listing : listings) {
        expectInChild([listing] {
            writeFile(hostFolder() + "nlt-reports.xml", listing);
            if (XmlSplitter().layoutReport(REPORT_FOLDER, "nlt-reports.xml", ",", false))
                return std::string("the listing was split");
            // With the listing as the only file, neither a partial report nor a temporary file can
            // have been left behind.
            return expectEqual("folder", filesIn(hostFolder()), "nlt-reports.xml ");
        });
    }
}

} // namespace
} // namespace kwbtest
