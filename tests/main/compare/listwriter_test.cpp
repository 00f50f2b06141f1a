// The list writer of the mismatch-list mode: the records it makes, their
// order and fields, the columns each report leaves out, and the texts of a
// record in the debug list and the resolution's summary.
#include "main/compare/listwriter.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "compare_fixture.h"
#include "di/columns.h"
#include "main/compare/mismatchtext.h"
#include "main/compare/reclist.h"
#include "main/compare/report.h"

namespace {

using comparetest::fillList;
using comparetest::Values;
using Lines = std::vector<std::string>;

// The fixture gives each test its own context and list writer for driving the writer directly
// through added(), deleted(), compared() and the like. Tests of the whole path leave these two
// alone, make a context with KComp_New and read the list that KComp_Compare hands back.
class ListWriter : public comparetest::FixtureFolderTest {
protected:
    // The context of a mismatch-list run of one report, its writer's list.
    void start(int32_t report, std::vector<int32_t> options = {0, 1, 4})
    {
        ctx_.setWriter(&writer_);
        // Options are switched on here and not reset, so a second start() in one test changes the
        // report but keeps the options of the first. By default added rows (0), deleted rows (1)
        // and modified ones (4) are asked for.
        for (int32_t option : options)
            ctx_.SetOption(option, 1);
        writer_.beginReport(&ctx_, report, "");
    }
    // Splits the debug list at its line feeds; text after the last one would be dropped, but each
    // record's text ends with one. A record with a target fills several lines, so a line's index
    // equals its record's index only while no record before it has one.
    Lines debugLines()
    {
        Lines lines;
        const std::string text = KComp_MismatchDebugList(static_cast<KComp_List*>(writer_.getOutput()));
        for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
            lines.push_back(text.substr(at, end - at));
        return lines;
    }
    // The pointers are borrowed from the writer's list and come in list order, which is not always
    // the order of writing: a deleted cabinet can be put in ahead of records already there. Call
    // it after the last write.
    std::vector<const s_mismatch*> records()
    {
        std::vector<const s_mismatch*> all;
        for (KComp_List::Node* n = static_cast<KComp_List*>(writer_.getOutput())->first(); n != nullptr; n = n->next)
            all.push_back(static_cast<const s_mismatch*>(n->element));
        return all;
    }
    // The context learns of the writer in start(), so a test that skips start() uses a writer with
    // no report begun.
    KComp_Report ctx_{KCOMP_MODE_MISMATCHES};
    KComp_ListWriter writer_;
};

// Runs the whole path over stored tables. The merge goes by key, so the deleted field 02, the
// added 03 and the changed 04 follow each other by name and are not grouped by verb, and each
// object record is followed at once by its attribute.
TEST_F(ListWriter, TheUserFieldNamesGiveSixRecordsInMergeOrderWithTheirDebugLines)
{
    KComp_Report* ctx = KComp_New(KCOMP_MODE_MISMATCHES);
    ASSERT_NE(ctx, nullptr);
    KComp_SelectReport(ctx, 21);
    for (int32_t option : {0, 1, 4})
        KComp_SetOption(ctx, option, 1);
    void* result = nullptr;
    KComp_Compare(ctx, dataFile("ufinm\\old").c_str(), dataFile("ufinm\\new").c_str(), &result);
    // The outcome is read from the status text kept for each report; what KComp_Compare itself
    // returns is not looked at.
    EXPECT_STREQ(ctx->getReportStatus(21), "successfully written");
    auto* list = static_cast<KComp_List*>(result);
    std::vector<uint32_t> ids;
    for (KComp_List::Node* n = list->first(); n != nullptr; n = n->next)
        ids.push_back(static_cast<const s_mismatch*>(n->element)->id);
    // Ids count from 1 in the order the records are made. They match the list order here because
    // no record was put in ahead of an earlier one.
    EXPECT_EQ(ids, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6}));
    const std::string text = KComp_MismatchDebugList(list);
    // The three letters show which of add, delete and modify the record's pmrStatus allows, with a
    // dash for one that is not allowed: an object has adm, its attribute just --m. A one-sided
    // attribute shows a single value, a pair shows old --> new, and a changed user field name has
    // a kind of its own.
    EXPECT_EQ(text,
              "r:initial         object         deleted  adm: UFINM    \"User Field 02\"\n"
              "r:initial         attribute      deleted  --m: UFINM    \"User Field 02\" UFI Name                 : "
              "\"Floor\"\n"
              "r:initial         object         added    adm: UFINM    \"User Field 03\"\n"
              "r:initial         attribute      added    --m: UFINM    \"User Field 03\" UFI Name                 : "
              "\"Room\"\n"
              "r:initial         object         modified adm: UFINM    \"User Field 04\"\n"
              "r:initial         userfield name modified --m: UFINM    \"User Field 04\" UFI Name                 : "
              "\"Rack\" --> \"Rack row\"\n");
    const auto* attribute = static_cast<const s_mismatch*>(list->first()->next->element);
    // The parent is the address of the object's own record in the list, not a copy or an id, so it
    // can be compared as a pointer.
    EXPECT_EQ(attribute->parent, list->first()->element);
    // A deleted row has no new side, so the new column stays null and the column name is found in
    // the old one.
    EXPECT_EQ(attribute->newColumn, nullptr);
    // The list came from this context, so all reading of it and its records is done before the
    // context is deleted.
    KComp_Delete(ctx);
    // Takes the trace lines of the run out of the fixture without checking them.
    traced();
}

// A folded cell's child rows are sub-objects under their object's record:
// all of them for a deleted object, the changed ones of a pair.
TEST_F(ListWriter, AFoldedCellsChildRowsAreSubObjectsUnderTheirObject)
{
    // C1 is on the old side alone and C2 on both with an equal label, so any change of C2 can come
    // only from its child rows.
    write("old", "CONTRLLR", {{{"Label", "C1"}}, {{"Label", "C2"}}});
    write("new", "CONTRLLR", {{{"Label", "C2"}}});
    write("old", "CCI",
          {{{"Interface name", "C1.A"}, {"Interface type", "ESCON"}},
           {{"Interface name", "C2.A"}, {"Interface type", "ESCON"}}});
    // C2.B is written before C2.A on purpose: the expected lines have C2.A first, so the child
    // rows are compared in key order and not in file order.
    write("new", "CCI",
          {{{"Interface name", "C2.B"}, {"Interface type", "FICON"}},
           {{"Interface name", "C2.A"}, {"Interface type", "FICON"}}});
    // CDI has no rows on either side, so every sub-object of this run comes from CCI.
    write("old", "CDI", {});
    write("new", "CDI", {});
    KComp_Report* ctx = KComp_New(KCOMP_MODE_MISMATCHES);
    KComp_SelectReport(ctx, 5);
    for (int32_t option : {0, 1, 4})
        KComp_SetOption(ctx, option, 1);
    void* result = nullptr;
    KComp_Compare(ctx, (root() + "\\old").c_str(), (root() + "\\new").c_str(), &result);
    EXPECT_STREQ(ctx->getReportStatus(5), "successfully written");
    Lines lines;
    const s_mismatch* object = nullptr;
    for (KComp_List::Node* n = static_cast<KComp_List*>(result)->first(); n != nullptr; n = n->next) {
        const auto* m = static_cast<const s_mismatch*>(n->element);
        if (m->kind == MISMATCH_OBJECT) {
            // Remembers the latest object record. This works because an object stands in the list
            // before its sub-objects, so each sub-object met afterwards must point back to this
            // one.
            object = m;
        } else if (m->kind == MISMATCH_SUBOBJECT) {
            EXPECT_EQ(m->parent, object) << m->name;
        }
        const std::string line = KComp_MismatchDebugLine(m);
        // The deleted controller's own columns are left out here.
        if (m->kind == MISMATCH_OBJECT || std::string(m->table) == "CCI")
            lines.push_back(line);
    }
    // C2 is reported as modified though its own label is equal, because its interfaces changed.
    // C2.A lists just the type that differs, while C1.A and C2.B, being on one side, list both
    // columns. The records use the names Channel Interface ID and Channel Interface Type, not the
    // column names of the files. The ID carries ---, so it can't be resolved apart from its
    // sub-object.
    EXPECT_EQ(lines, (Lines{
                         "r:initial         object         deleted  --m: CONTRLLR \"C1\"",
                         "r:initial         subobject      deleted  adm: CCI      \"C1.A\"",
                         "r:initial         attribute      deleted  ---: CCI      \"C1.A\" Channel Interface ID     : "
                         "\"C1.A\"",
                         "r:initial         attribute      deleted  --m: CCI      \"C1.A\" Channel Interface Type   : "
                         "\"ESCON\"",
                         "r:initial         object         modified --m: CONTRLLR \"C2\"",
                         "r:initial         subobject      modified adm: CCI      \"C2.A\"",
                         "r:initial         attribute      modified --m: CCI      \"C2.A\" Channel Interface Type   : "
                         "\"ESCON\" --> \"FICON\"",
                         "r:initial         subobject      added    adm: CCI      \"C2.B\"",
                         "r:initial         attribute      added    ---: CCI      \"C2.B\" Channel Interface ID     : "
                         "\"C2.B\"",
                         "r:initial         attribute      added    --m: CCI      \"C2.B\" Channel Interface Type   : "
                         "\"FICON\"",
                     }));
    KComp_Delete(ctx);
    traced();
}

// The full forms of the mismatch-list mode: a crossbar switch's changed
// configuration, a general box's new panel under the general boxes' names.
TEST_F(ListWriter, CrossbarConfigurationsAndGeneralBoxPanelsAreComparedInFull)
{
    // Both sides get the same tables, and two things differ: the row of the configuration, A
    // against B, and the panel, which is on the new side alone.
    for (const char* side : {"old", "new"}) {
        const bool isNew = std::string(side) == "new";
        write(side, "XBAR", {{{"Label", "XB1"}}});
        write(side, "XCI", {});
        write(side, "XCUI", {});
        write(side, "XBARCFG", {{{"Name", "XB1.CFG1"}, {"Row 1 Channel Int.", isNew ? "B" : "A"}}});
        // The container type Yes makes this cabinet a general box, which report 15 compares. The
        // row is the same on both sides, so the box's modified record is due to its new panel
        // alone.
        write(side, "CABINET", {{{"ID", "GB01"}, {"Container Type", "Yes"}}});
        // The vector type is spelled out in both branches because a conditional expression can't
        // take bare braces as its operands.
        write(side, "PANEL", isNew ? std::vector<Values>{{{"ID", "GB01.P1"}}} : std::vector<Values>{});
        write(side, "PATCHPRT", {});
    }
    KComp_Report* ctx = KComp_New(KCOMP_MODE_MISMATCHES);
    // Both reports write into one list, and the records of report 10 come before those of report
    // 15.
    for (int32_t report : {10, 15})
        KComp_SelectReport(ctx, report);
    for (int32_t option : {0, 1, 4})
        KComp_SetOption(ctx, option, 1);
    void* result = nullptr;
    KComp_Compare(ctx, (root() + "\\old").c_str(), (root() + "\\new").c_str(), &result);
    EXPECT_STREQ(ctx->getReportStatus(10), "successfully written");
    EXPECT_STREQ(ctx->getReportStatus(15), "successfully written");
    Lines lines;
    for (KComp_List::Node* n = static_cast<KComp_List*>(result)->first(); n != nullptr; n = n->next) {
        const auto* m = static_cast<const s_mismatch*>(n->element);
        // Leaves out the attributes of the added panel, so the expected text holds its sub-object
        // line and not each of its columns.
        if (m->kind != MISMATCH_ATTRIBUTE || std::string(m->table) != "GboxPanel")
            lines.push_back(KComp_MismatchDebugLine(m));
    }
    // The table name is padded to eight characters but not cut, so the longer GeneralBox and
    // GboxPanel push the rest of their lines to the right.
    EXPECT_EQ(lines,
              (Lines{
                  "r:initial         object         modified adm: XBAR     \"XB1\"",
                  "r:initial         subobject      modified adm: XBARCFG  \"XB1.CFG1\"",
                  "r:initial         attribute      modified --m: XBARCFG  \"XB1.CFG1\" Row 1 Channel Int.       "
                  ": \"A\" --> \"B\"",
                  "r:initial         object         modified adm: GeneralBox \"GB01\"",
                  "r:initial         subobject      added    adm: GboxPanel \"GB01.P1\"",
              }));
    KComp_Delete(ctx);
    traced();
}

// No report is begun here: making a record needs none. newMismatch() gives it a number and its
// defaults, and filling it in and listing it are separate steps.
TEST_F(ListWriter, ANewRecordIsSelectedForTheLocalSideAndNumberedOnFromTheLast)
{
    const s_mismatch* first = writer_.newMismatch();
    const s_mismatch* second = writer_.newMismatch();
    EXPECT_EQ(first->id, 1u);
    EXPECT_EQ(second->id, 2u);
    for (const s_mismatch* m : {first, second}) {
        EXPECT_EQ(m->selection, MISMATCH_SEL_LOCAL);
        EXPECT_EQ(m->resolution, MISMATCH_RESOLUTION_INITIAL);
        EXPECT_EQ(m->displayState, MISMATCH_DSTATE_DEFAULT);
        // The names and values stay null until the code that asked for the record fills them in.
        EXPECT_EQ(m->table, nullptr);
        EXPECT_EQ(m->next, nullptr);
    }
    // Neither is in the list yet.
    EXPECT_EQ(static_cast<KComp_List*>(writer_.getOutput())->count(), 0u);
}

// A cabinet row is judged by its own Container Type, so GB01 is a GeneralBox under report 12 and
// under 15 alike. Panel and port rows carry no such column, so the running report decides: the
// same panel row is PANEL under 12 and GboxPanel under 15.
TEST_F(ListWriter, AGeneralBoxAndItsPanelsAndPortsAreNamedAsSuch)
{
    KComp_RecList cabinets(nullptr);
    fillList(cabinets, "CABINET", {"ID", "Container Type"}, {{"CAB01", "No"}, {"GB01", "Yes"}});
    KComp_RecList panels(nullptr);
    fillList(panels, "PANEL", {"ID"}, {{"GB01.P1"}});
    KComp_RecList ports(nullptr);
    fillList(ports, "PATCHPRT", {"Name"}, {{"GB01P101"}});
    start(12);
    EXPECT_STREQ(KComp_ListWriter::tableName(&ctx_, *cabinets.getRecord(0)), "CABINET");
    EXPECT_STREQ(KComp_ListWriter::tableName(&ctx_, *cabinets.getRecord(1)), "GeneralBox");
    EXPECT_STREQ(KComp_ListWriter::tableName(&ctx_, *panels.getRecord(0)), "PANEL");
    start(15);
    EXPECT_STREQ(KComp_ListWriter::tableName(&ctx_, *panels.getRecord(0)), "GboxPanel");
    EXPECT_STREQ(KComp_ListWriter::tableName(&ctx_, *ports.getRecord(0)), "GboxPort");
    EXPECT_STREQ(KComp_ListWriter::tableName(&ctx_, *cabinets.getRecord(1)), "GeneralBox");
}

TEST_F(ListWriter, EachReportLeavesOutItsOwnColumns)
{
    // Each case asks isReportable() about every column of one row and joins the names it accepts.
    // A row may give fewer values than there are columns.
    const struct {
        int32_t report;
        const char* table;
        std::vector<std::string> columns;
        std::vector<std::string> row;
        // The row's partner on the other side; empty means the row stands alone and a null partner
        // is passed.
        std::vector<std::string> other;
        // The columns named to setReportColumns(). Only the case of report 15 fills it: Long
        // Description drops out there because it is not named, while ID, Model and Serial number
        // are named and still drop out.
        std::vector<std::string> compared;
        // An empty text means that no column may be reported, as for a converter whose label
        // starts with S->P or P->S.
        std::string reported;
    } cases[] = {
        {3, "DIR", {"ID", "Controller Label", "String Label"}, {"61", "C", "S"}, {}, {}, "ID,String Label"},
        {12, "CABINET", {"ID", "General Box Type", "Long Description", "Name", "Model"}, {"CAB01"}, {}, {}, "Model"},
        // Only its compared columns, less the names of the box.
        {15,
         "CABINET",
         {"ID", "Model", "Serial number", "Description", "Long Description", "Graphical Position"},
         {"GB01"},
         {},
         {"ID", "Model", "Serial number", "Description", "Graphical Position"},
         "Description,Graphical Position"},
        {18,
         "CABLE",
         {"ID", "Length", "Used / Unused", "Source", "Source Type", "Target", "Target Type", "Permanent"},
         {"C1", "3", "unused"},
         {"C1", "5", "unused"},
         {},
         "ID,Length"},
        // A cable in use on either side is the connection's to report.
        {18, "CABLE", {"ID", "Length", "Used / Unused"}, {"C1", "3", "unused"}, {"C1", "5", "used"}, {}, ""},
        {19, "CONVERTR", {"Label", "Type", "Position"}, {"CV1", "9034", "R1"}, {}, {}, "Label,Type"},
        {19, "CONVERTR", {"Label", "Type", "Position"}, {"S->P #1", "9034", "R1"}, {}, {}, ""},
        {19, "CONVERTR", {"Label", "Type", "Position"}, {"P->S #1", "9034", "R1"}, {}, {}, ""},
        // Without a cable on either side the six cable columns go too.
        {22,
         "CONNECT",
         {"Source", "LOGLINK Target Unique Key", "Sequence", "Cable ID", "Type", "Length", "Loss A", "Loss B",
          "Comment", "Permanent"},
         {"CHPID:P1.10", "K", "1"},
         {"CHPID:P1.10", "K", "2"},
         {},
         "Source,Permanent"},
        {22,
         "CONNECT",
         {"Source", "Sequence", "Cable ID", "Type", "Length", "Loss A", "Loss B", "Comment"},
         {"CHPID:P1.10", "1"},
         {"CHPID:P1.10", "2", "C1", "MMJ"},
         {},
         "Source,Cable ID,Type,Length,Loss A,Loss B,Comment"},
        {0,
         "PROC",
         {"ID", "Controller Label", "Position", "Sequence"},
         {"P"},
         {},
         {},
         "ID,Controller Label,Position,Sequence"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.report) + " " + c.row[0]);
        KComp_RecList rows(nullptr);
        KComp_RecList others(nullptr);
        fillList(rows, c.table, c.columns, {c.row});
        fillList(others, c.table, c.columns,
                 c.other.empty() ? std::vector<std::vector<std::string>>{}
                                 : std::vector<std::vector<std::string>>{c.other});
        std::vector<const char*> compared;
        // The pointers belong to the strings of the case table, which outlives the use of this
        // vector.
        for (const std::string& name : c.compared)
            compared.push_back(name.c_str());
        ASSERT_EQ(ctx_.setReportColumns(c.report, rows, compared), 0);
        start(c.report);
        std::string reported;
        const KComp_Record* other = c.other.empty() ? nullptr : others.getRecord(0);
        // The question is whether a column may be reported, not whether it differs: both rows of
        // cable C1 hold the same ID, and ID is still accepted. Leaving out equal columns is a
        // separate step, seen in the tests of modified pairs.
        for (uint32_t column = 0; column < rows.numColumns(); ++column)
            if (KComp_ListWriter::isReportable(&ctx_, *rows.getRecord(0), other, column))
                reported += (reported.empty() ? "" : ",") + std::string(rows.getColumnName(column));
        EXPECT_EQ(reported, c.reported);
    }
}

TEST_F(ListWriter, TheLinksAndConnectionsCarryTheirTargetsAndLosses)
{
    // A link has no source and target of its own kind, so the two target fields are put to other
    // use: the control unit 2000 goes into targetType and the link address 0A into target. The
    // source type stays null.
    KComp_RecList links(nullptr);
    fillList(links, "TWILLINK", {"Source interface", "Target control unit", "Link address"}, {{"D1.A", "2000", "0A"}});
    start(20);
    s_mismatch* link = writer_.newMismatch();
    KComp_ListWriter::fillExtras(link, &ctx_, *links.getRecord(0), nullptr);
    EXPECT_STREQ(link->targetType, "2000");
    EXPECT_STREQ(link->target, "0A");
    EXPECT_EQ(link->sourceType, nullptr);

    // The losses are text in the rows and numbers in the record: 1.250 becomes 1.25 and an empty
    // cell becomes 0.
    KComp_RecList connections(nullptr);
    fillList(connections, "CONNECT",
             {"Source", "Source Type", "Target", "Target Type", "Transmit Loss", "Receive Loss"},
             {{"CHPID:P1.10", "CHPID", "PORT:61.00", "PORT", "1.250", ""},
              {"CHPID:P1.10", "CHPID", "CU:1000", "CUINT", "", ""}});
    start(22);
    // Without a partner the row itself gives the source, the target and the losses.
    s_mismatch* alone = writer_.newMismatch();
    KComp_ListWriter::fillExtras(alone, &ctx_, *connections.getRecord(0), nullptr);
    EXPECT_STREQ(alone->targetType, "PORT");
    EXPECT_STREQ(alone->target, "PORT:61.00");
    EXPECT_STREQ(alone->sourceType, "CHPID");
    EXPECT_FLOAT_EQ(alone->transmitLoss, 1.25f);
    EXPECT_EQ(alone->receiveLoss, 0.0f);
    // A pair: the target from the other (new) row, the master's from the row.
    s_mismatch* pair = writer_.newMismatch();
    KComp_ListWriter::fillExtras(pair, &ctx_, *connections.getRecord(0), connections.getRecord(1));
    EXPECT_STREQ(pair->targetType, "CUINT");
    EXPECT_STREQ(pair->target, "CU:1000");
    EXPECT_STREQ(pair->masterTargetType, "PORT");
    EXPECT_STREQ(pair->masterTarget, "PORT:61.00");
}

// A cabinet turned general box: the deleted one with its attributes comes
// right before the added one, whichever the merge wrote first.
TEST_F(ListWriter, ADeletedCabinetGoesBeforeTheAddedGeneralBoxOfItsName)
{
    KComp_RecList oldList(nullptr);
    KComp_RecList newList(nullptr);
    // X is a plain cabinet on the old side and a general box on the new one. Y is a deleted
    // cabinet with no general box of its name, there to show that others are not moved.
    fillList(oldList, "CABINET", {"ID", "Description", "Container Type"}, {{"X", "room", "No"}, {"Y", "", "No"}});
    fillList(newList, "CABINET", {"ID", "Description", "Container Type"}, {{"X", "box", "Yes"}});
    ASSERT_EQ(ctx_.setReportColumns(12, oldList, {"ID", "Description", "Container Type"}), 0);
    start(12);
    // The general box written first, as a merge of two reports may.
    writer_.added(&ctx_, newList.getRecord(0));
    // Y is written before X but finds no GeneralBox Y, so it stays at the end. The three records
    // of X come last and still go in ahead of GeneralBox X.
    writer_.deleted(&ctx_, oldList.getRecord(1));
    writer_.deleted(&ctx_, oldList.getRecord(0));
    Lines order;
    for (const s_mismatch* m : records())
        order.push_back(std::string(m->table) + " " + m->name + " " + std::to_string(m->verb));
    // The number is the verb, 1 for deleted and 0 for added. Each row gives three records: the
    // object, then Description and Container Type, as report 12 leaves out the ID. The empty
    // Description of Y gives a record as well.
    EXPECT_EQ(order, (Lines{"CABINET X 1", "CABINET X 1", "CABINET X 1", "GeneralBox X 0", "GeneralBox X 0",
                            "GeneralBox X 0", "CABINET Y 1", "CABINET Y 1", "CABINET Y 1"}));
}

TEST_F(ListWriter, AModifiedPairListsOnlyItsDifferingColumnsAndAConnectionItsCable)
{
    // The expected attributes are written as column, old value and new value. Installed and
    // Permanent are equal on both sides and give nothing. Cable ID is equal too, C0002 twice, yet
    // it is listed beside the changed Length, so that the connection's record tells which cable is
    // meant.
    const struct {
        int32_t report;
        const char* table;
        std::vector<std::string> columns;
        std::vector<std::string> oldRow;
        std::vector<std::string> newRow;
        Lines attributes;
    } cases[] = {
        {5,
         "CONTRLLR",
         {"Label", "Serial number", "Installed"},
         {"DASD02", "13-40101", "Yes"},
         {"DASD02", "13-40199", "Yes"},
         {"Serial number 13-40101 13-40199"}},
        {22,
         "CONNECT",
         {"Source", "Cable ID", "Length", "Permanent"},
         {"CAB01P101.front", "C0002", "3", "No"},
         {"CAB01P101.front", "C0002", "5", "No"},
         {"Cable ID C0002 C0002", "Length 3 5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        // A writer and a context of its own for each case, hiding the fixture's, so the list
        // starts empty and no report columns are left from the case before.
        KComp_ListWriter writer;
        KComp_Report ctx(KCOMP_MODE_MISMATCHES);
        ctx.setWriter(&writer);
        for (int32_t option : {0, 1, 4})
            ctx.SetOption(option, 1);
        KComp_RecList oldList(&writer);
        KComp_RecList newList(&writer);
        fillList(oldList, c.table, c.columns, {c.oldRow});
        fillList(newList, c.table, c.columns, {c.newRow});
        std::vector<const char*> names;
        for (const std::string& name : c.columns)
            names.push_back(name.c_str());
        ASSERT_EQ(ctx.setReportColumns(c.report, oldList, names), 0);
        writer.beginReport(&ctx, c.report, "");
        ASSERT_EQ(oldList.compareWith(newList, &ctx, KCOMP_COMPARE_ROWS), 0);
        Lines attributes;
        auto* list = static_cast<KComp_List*>(writer.getOutput());
        ASSERT_GT(list->count(), 0u);
        EXPECT_EQ(static_cast<const s_mismatch*>(list->first()->element)->verb, MISMATCH_MODIFY);
        // The first record is the object itself, so the walk starts at the second. The attributes
        // follow it directly because these rows have no child lists.
        for (KComp_List::Node* n = list->first()->next; n != nullptr; n = n->next) {
            const auto* m = static_cast<const s_mismatch*>(n->element);
            attributes.push_back(std::string(m->oldColumn) + " " + m->oldValue + " " + m->newValue);
        }
        EXPECT_EQ(attributes, c.attributes);
    }
}

TEST_F(ListWriter, ChangedChildRowsGiveNoRecordForTheirEqualColumns)
{
    KComp_RecList oldChildren(&writer_);
    KComp_RecList newChildren(&writer_);
    fillList(oldChildren, "CCI", {"Channel Interface ID", "Channel Interface Type"}, {{"D1.A", "ESCON"}});
    fillList(newChildren, "CCI", {"Channel Interface ID", "Channel Interface Type"}, {{"D1.A", "FICON"}});
    // Option 5 is on here and in no other test of this writer; even so, the equal Channel
    // Interface ID gives no record.
    start(5, {0, 1, 4, 5});
    // comparedPart() takes child rows straight away, with no object record written before, so the
    // sub-object heads the list.
    writer_.comparedPart(&ctx_, oldChildren.getRecord(0), newChildren.getRecord(0));
    EXPECT_EQ(debugLines(),
              (Lines{"r:initial         subobject      modified adm: CCI      \"D1.A\"",
                     "r:initial         attribute      modified --m: CCI      \"D1.A\" Channel Interface Type   : "
                     "\"ESCON\" --> \"FICON\""}));
}

// A folded cell that does not parse says so in the trace, and the pair's
// other columns still give their records.
TEST_F(ListWriter, ABadChildListIsTracedAndThePairsOtherColumnsStillGiveRecords)
{
    KComp_RecList oldList(&writer_);
    KComp_RecList newList(&writer_);
    fillList(oldList, "CONTRLLR", {"Label", "CCI", "Serial number"}, {{"C1", "", "13-0"}});
    // The new cell holds a complete heading row and then a row that is opened but not closed,
    // which makes the parser throw.
    fillList(newList, "CONTRLLR", {"Label", "CCI", "Serial number"}, {{"C1", "\x02Interface name\x04\x02X", "13-1"}});
    start(5);
    ASSERT_EQ(ctx_.setReportColumns(5, oldList, {"Label", "CCI", "Serial number"}), 0);
    // The bad cell does not fail the compare: the result is still 0, and the exception ends inside
    // the writer's work on that one column.
    ASSERT_EQ(oldList.compareWith(newList, &ctx_, KCOMP_COMPARE_ROWS), 0);
    const Lines lines = traced();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "bad-format exception"), lines.end());
    bool serial = false;
    // Looks for the serial numbers in any line, so the test does not depend on what else the pair
    // lists.
    for (const std::string& line : debugLines())
        serial = serial || line.find("\"13-0\" --> \"13-1\"") != std::string::npos;
    EXPECT_TRUE(serial);
}

TEST_F(ListWriter, TheSummaryLineNamesTheKindTheVerbAndTheValues)
{
    s_mismatch object{};
    object.kind = MISMATCH_OBJECT;
    object.verb = MISMATCH_ADD;
    object.table = "CABINET";
    object.name = "CAB02";
    // Each record starts as a copy of an earlier one and changes a few fields, so what is not set
    // again carries over: renamed still has the old column Length and the old value 3.
    s_mismatch attribute = object;
    attribute.kind = MISMATCH_ATTRIBUTE;
    attribute.verb = MISMATCH_MODIFY;
    attribute.oldColumn = "Length";
    attribute.oldValue = "3";
    attribute.newValue = "5";
    s_mismatch renamed = attribute;
    renamed.kind = MISMATCH_UFINAME;
    renamed.verb = MISMATCH_DELETE;
    renamed.newColumn = "ufi02=Owner";
    // With no new value the arrow and the second value are left out, though the new column is
    // still named.
    renamed.newValue = nullptr;
    s_mismatch strange = object;
    // 9 is neither a kind nor a verb of the list, and each gets a text saying so in place of its
    // usual word.
    strange.kind = 9;
    strange.verb = 9;
    // The quoted name takes seven characters and is filled up with 16 spaces, which stay at the
    // end of an object's line.
    const std::string head = "master configuration: CABINET   : \"CAB02\"" + std::string(16, ' ');
    EXPECT_EQ(KComp_MismatchSummaryLine(&object), "object         inserted into " + head);
    EXPECT_EQ(KComp_MismatchSummaryLine(&attribute),
              "attribute      modified in   " + head + " Length                    : \"3\" --> \"5\"");
    // Two different column names are joined by a slash and not padded, whereas the single name
    // above is padded up to the colon.
    EXPECT_EQ(KComp_MismatchSummaryLine(&renamed),
              "userfield name removed  from " + head + " Length / ufi02=Owner: \"3\"");
    EXPECT_EQ(KComp_MismatchSummaryLine(&strange), "unknown mismatch kind unknown mismatch verb " + head);
}

TEST_F(ListWriter, AConnectionsDebugLineNamesItsTargetOnLinesOfItsOwn)
{
    s_mismatch connection{};
    connection.kind = MISMATCH_OBJECT;
    connection.verb = MISMATCH_DELETE;
    // Two of the three flags are set, which gives ad- in the line.
    connection.pmrStatus = MISMATCH_RES_ADD | MISMATCH_RES_DELETE;
    connection.table = "CONNECT";
    connection.name = "CHPID:P1.10";
    connection.targetType = "PORT";
    EXPECT_EQ(KComp_MismatchDebugLine(&connection),
              "r:initial         object         deleted  ad-: CONNECT  \"CHPID:P1.10\"\nextkey1=\"PORT\"");
    // Each target line appears only once its field is set: with the type alone there is extkey1,
    // and now extkey2 follows. The text has no line feed at its end; the debug list adds that.
    connection.target = "PORT:61.00";
    // An unknown resolution is spelled out in full and is not cut to the width of the column, so
    // the rest of the line moves to the right.
    connection.resolution = 9;
    EXPECT_EQ(KComp_MismatchDebugLine(&connection), "r:unknown resolution status object         deleted  ad-: CONNECT  "
                                                    "\"CHPID:P1.10\"\nextkey1=\"PORT\"\nextkey2=\"PORT:61.00\"");
}

// The mismatch list shows a record the list writer made with the columns
// and values its debug line names.
TEST_F(ListWriter, TheMismatchListShowsWhatTheDebugLineNames)
{
    KComp_RecList oldList(&writer_);
    KComp_RecList newList(&writer_);
    fillList(oldList, "CABLE", {"ID", "Length"}, {{"C0002", "3"}});
    fillList(newList, "CABLE", {"ID", "Length"}, {{"C0002", "5"}});
    ASSERT_EQ(ctx_.setReportColumns(18, oldList, {"ID", "Length"}), 0);
    start(18);
    writer_.compared(&ctx_, oldList.getRecord(0), newList.getRecord(0));
    const std::vector<const s_mismatch*> all = records();
    // One record for the cable and one for Length; the equal ID gives none.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(
        debugLines()[1],
        "r:initial         attribute      modified --m: CABLE    \"C0002\" Length                   : \"3\" --> \"5\"");
    // The list display is given the same record and must agree with the line above: the old value
    // belongs to the master configuration and the new one to the local.
    EXPECT_STREQ(columns_getNonstandardTextValue("MCF", "Object", all[1]), "Length");
    EXPECT_STREQ(columns_getNonstandardTextValue("MCF", "Master Configuration", all[1]), "   '3'");
    EXPECT_STREQ(columns_getNonstandardTextValue("MCF", "Local Configuration", all[1]), "   '5'");
}

} // namespace
