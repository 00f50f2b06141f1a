// The compare context of one configuration compare: its mode and report
// writer, the two folders and configurations, the selected reports and the
// options, each report's status, the columns the current report compares,
// and the text store that keeps every text of the run. The report compares
// of the single tables are its methods.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "main/compare/strbuf.h"
#include "objs/obufile.h"

class KComp_Writer;
class KComp_RecList;
class KComp_ExpFileReader;

// How a folded child table's rows are written into their parent's cell.
enum class KComp_FoldForm {
    Name,        // the child's "Interface name"
    NameAndType, // its "Interface name", then its "Interface type"
    FullRow,     // its key, then every other column in the list's order
    Patchport,   // "Name", then every other column but "Unique Key", "Cabinet" and "Position"
};

// The options, as the compare's option dialog shows them.
constexpr int32_t KCOMP_OPT_ADDED = 0;
constexpr int32_t KCOMP_OPT_DELETED = 1;
constexpr int32_t KCOMP_OPT_UNCHANGED = 2;
constexpr int32_t KCOMP_OPT_UNCHANGED_ATTRIBUTES = 3;
constexpr int32_t KCOMP_OPT_MODIFIED = 4;
constexpr int32_t KCOMP_OPT_MODIFIED_ALL_ATTRIBUTES = 5;
constexpr int32_t KCOMP_NUM_OPTIONS = 6;

constexpr int32_t KCOMP_NUM_REPORTS = 24;
// The modes: the text report of the window, the list of mismatches.
constexpr int32_t KCOMP_MODE_WINDOW = 0;
constexpr int32_t KCOMP_MODE_MISMATCHES = 2;
// A time stamp's text with its terminator.
constexpr size_t KCOMP_TIMESTAMP_SIZE = OBU_TIMESTAMP_SIZE;
// getReportColumn past the last compared column.
constexpr int32_t KCOMP_NO_MORE_COLUMNS = -2;

class KComp_Report {
public:
    explicit KComp_Report(int32_t mode);
    ~KComp_Report();
    KComp_Report(const KComp_Report&) = delete;
    KComp_Report& operator=(const KComp_Report&) = delete;

    // Reports 0 to 23; any other number is traced (and reads as 0).
    void SelectReport(int32_t report, int32_t value);
    int32_t IsReportSelected(int32_t report) const;
    // Options 0 to 5; any other number is traced (and reads as 0).
    int32_t GetOption(int32_t option) const;
    void SetOption(int32_t option, int32_t value);
    static const char* getReportGroupName(int32_t report);
    static const char* getReportObjectName(int32_t report);
    const char* getReportStatus(int32_t report) const;
    void setReportStatus(int32_t report, const char* format, ...) __attribute__((format(printf, 3, 4)));
    int32_t getMode() const { return mode_; }
    KComp_Writer* getWriter() const { return writer_; }
    void setWriter(KComp_Writer* writer) { writer_ = writer; }

    const char* getOldDir() const { return oldDir_; }
    const char* getNewDir() const { return newDir_; }
    const char* getOldConfigName() const { return oldName_; }
    const char* getNewConfigName() const { return newName_; }
    const char* getOldConfigTime() const { return oldTime_; }
    const char* getNewConfigTime() const { return newTime_; }
    const char* setOldConfigName(const char* name) { return oldName_ = addText(name); }
    const char* setNewConfigName(const char* name) { return newName_ = addText(name); }
    void setOldConfigTime(const char* time) { oldTime_ = time != nullptr ? addText(time) : nullptr; }
    void setNewConfigTime(const char* time) { newTime_ = time != nullptr ? addText(time) : nullptr; }
    // Keeps the folder; with no modification time set, the first exported
    // table file of the folder that has one gives it.
    void setOldDir(const char* folder);
    void setNewDir(const char* folder);

    // The i-th compared column: 0 and its index, or -2 past the end.
    int32_t getReportColumn(uint32_t i, uint32_t& column) const;
    int32_t isReportColumn(uint32_t column) const;
    const char* addText(const char* text) { return strings_.add(text); }
    const char* findOrAddText(const char* text) { return strings_.findOrAdd(text); }
    KComp_StringBuffer& strings() { return strings_; }
    void setCurrentReport(int32_t report) { currentReport_ = report; }
    int32_t getCurrentReport() const { return currentReport_; }

    // Every selected report that runs in the mode, between the writer's
    // title and summary; the sum of their results.
    int32_t runReports();

    // The report compares of single tables.
    int32_t cmpProc();
    int32_t cmpPart();
    int32_t cmpChpid();
    int32_t cmpDir();
    int32_t cmpPort();
    int32_t cmpCu();
    int32_t cmpUnit();
    int32_t cmpDevice();
    int32_t cmpXbarcfg();
    int32_t cmpConvertr();
    int32_t cmpTwillink();
    int32_t cmpUfinm();
    int32_t cmpTitle();

    // The report compares that fold child tables or split the cabinets.
    int32_t cmpContrllr();
    int32_t cmpString();
    int32_t cmpXbar();
    int32_t cmpCabinet();
    int32_t cmpPanel();
    int32_t cmpPatchprt();
    int32_t cmpGbox();
    int32_t cmpGboxPanel();
    int32_t cmpGboxPort();
    int32_t cmpCable();
    int32_t cmpConnect();
    // The mismatch-list mode's forms: the crossbar switches with their
    // configurations, the cabinets (12) or general boxes (15) with their
    // panels and ports.
    int32_t cmpXbarFull();
    int32_t cmpCabinetFull(int32_t report);

    // Their shared steps.
    int32_t readExpFile(int32_t report, KComp_ExpFileReader& reader, const char* folder, const char* file);
    int32_t readBothExpFiles(int32_t report, KComp_ExpFileReader& oldList, KComp_ExpFileReader& newList,
                             const char* file);
    // The column's position in a read list, user fields found under the
    // titles the export gave them; -1 with the report's status otherwise.
    int32_t needColIndex(int32_t report, const KComp_RecList& list, const char* column, uint32_t& index);
    int32_t needTableColIndex(int32_t report, const char* file, const char* table, const char* column, uint32_t& index);
    int32_t setReportColumns(int32_t report, const KComp_RecList& oldList, const std::vector<const char*>& names);

    // A fold: the child table's file, its parent's file, the form, the
    // parent's and the child's key columns, and whether a child without
    // its parent fails the report (else it is left out).
    struct FoldRule {
        const char* childFile;
        const char* parentFile;
        KComp_FoldForm form;
        const char* parentKey;
        const char* childKey;
        bool failOnMissing;
    };
    // The child rows of one side into the parent's column; the parent list
    // ends sorted by its key.
    int32_t fold(int32_t report, KComp_RecList& parent, uint32_t column, KComp_RecList& child, const FoldRule& rule,
                 const char* folder);
    // Copies each cable's connection into its row; a cable no connection
    // names is "unused".
    int32_t addConnectionsToCables(int32_t report, KComp_RecList& cables, KComp_RecList& connections);
    int32_t addCablesToConnections(int32_t report, KComp_RecList& connections, KComp_RecList& cables);
    int32_t addLinkLosses(int32_t report, KComp_RecList& connections, KComp_RecList& links);
    // Converter ports named after what feeds them, so that the connections
    // through a converter match across the sides; the list ends sorted by
    // "Source".
    int32_t nameConverterPorts(int32_t report, KComp_RecList& connections);

private:
    // A report over one main table: its file, the columns it adds after the
    // file's, the headings it renames and the columns it compares in the
    // order the writers show them.
    struct TableReport {
        int32_t report;
        const char* file;
        std::vector<const char*> added;
        std::vector<std::pair<const char*, const char*>> renames;
        std::vector<const char*> columns;
        const char* keyHeading;
    };
    // What a report does to both lists before its heading, after it, and
    // once its status says it was written.
    using Prepare = std::function<int32_t(KComp_ExpFileReader& oldList, KComp_ExpFileReader& newList)>;
    int32_t runReport(int32_t report);
    int32_t cmpTable(const TableReport& table, const Prepare& prepare = {}, const Prepare& afterBegin = {},
                     const Prepare& written = {});
    int32_t foldBoth(int32_t report, KComp_RecList& oldParent, KComp_RecList& newParent, const char* column,
                     const FoldRule& rule);
    // Reports 12 and 15: the cabinets, or only the general boxes.
    int32_t keepCabinets(KComp_RecList& oldList, KComp_RecList& newList, bool generalBoxes);
    // Reports 13, 14, 16, 17: the panels or ports of the other kind of cabinet dropped.
    int32_t dropByCabinets(int32_t report, KComp_RecList& oldList, KComp_RecList& newList, bool ofGeneralBoxes,
                           bool panels);
    int32_t columnsOf(int32_t report, const KComp_RecList& list, const std::vector<const char*>& names,
                      std::vector<uint32_t>& indexes);
    const char* probeModTime(const char* folder) const;
    bool reportNumberOk(const char* operation, int32_t report) const;

    KComp_Writer* writer_ = nullptr;
    KComp_StringBuffer strings_;
    const char* oldDir_ = "";
    const char* newDir_ = "";
    const char* oldName_ = nullptr;
    const char* newName_ = nullptr;
    const char* oldTime_ = nullptr;
    const char* newTime_ = nullptr;
    int32_t mode_;
    std::array<int32_t, KCOMP_NUM_REPORTS> selected_{};
    std::array<int32_t, KCOMP_NUM_OPTIONS> options_{};
    // Each status text with the room its storage has.
    std::array<char*, KCOMP_NUM_REPORTS> status_{};
    std::array<size_t, KCOMP_NUM_REPORTS> statusRoom_{};
    std::vector<uint32_t> columns_;
    int32_t currentReport_ = 0;
};

// The plain-function interface of the dialog code.
KComp_Report* KComp_New(int32_t mode);
void KComp_Delete(KComp_Report* ctx);
void KComp_SelectReport(KComp_Report* ctx, int32_t report);
void KComp_DeselectReport(KComp_Report* ctx, int32_t report);
int32_t KComp_IsReportSelected(KComp_Report* ctx, int32_t report);
void KComp_DeselectAllReports(KComp_Report* ctx);
void KComp_SetOption(KComp_Report* ctx, int32_t option, int32_t value);
const char* KComp_SetOldConfigName(KComp_Report* ctx, const char* name);
const char* KComp_SetNewConfigName(KComp_Report* ctx, const char* name);
void KComp_SetOldConfigTime(KComp_Report* ctx, const char* time);
void KComp_SetNewConfigTime(KComp_Report* ctx, const char* time);
// Runs the compare; the result is the writer's output.
int32_t KComp_Compare(KComp_Report* ctx, const char* oldDir, const char* newDir, void** result);
