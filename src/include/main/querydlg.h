// The filter editor of the object lists: the list's query as rows of four
// drop-downs (field, operator, value, connector to the next row), rows
// added and removed, values proposed from the model, earlier queries
// recalled from the history. OK checks each value against its field's kind,
// rebuilds the query in place and remembers it as the newest history text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "main/query.h"
#include "main/queryhistory.h"
#include "main/windialog.h"

constexpr char QUERYDLG_DIALOG[] = "EDIT_QUERY";
constexpr int QUERYDLG_IDC_WHERE = 3006;
constexpr int QUERYDLG_IDC_FIELD = 3007;
constexpr int QUERYDLG_IDC_OPERATOR = 3008;
constexpr int QUERYDLG_IDC_VALUE = 3009;
constexpr int QUERYDLG_IDC_CONNECTOR = 3010;
constexpr int QUERYDLG_IDC_SECOND_ROW = 3011;
constexpr int QUERYDLG_IDC_MORE = 3012;
constexpr int QUERYDLG_IDC_LESS = 3013;
constexpr int QUERYDLG_IDC_PREVIOUS = 3014;
constexpr int QUERYDLG_IDC_NEXT = 3015;
// The first row's controls; each further row's four ids follow.
constexpr int QUERYDLG_FIRST_ROW_ID = 4000;
constexpr int32_t QUERYDLG_HELP = 5622;
constexpr int32_t QUERYDLG_MAX_PROPOSALS = 100;

// The distinct texts of the field over the type's objects, in collection
// order until `limit` are held, then sorted: the value proposals of a text
// or number field.
std::vector<std::string> querydlg_valueProposals(const RecordType* type, const RecordField* field, size_t limit);

class QueryDefinitionDialog : public WinDialog {
public:
    QueryDefinitionDialog();

    // True when closed with OK.
    bool run(HWND parent, QueryHistory* history, QueryDefinition* query);

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onOK() override;

private:
    struct Row {
        int base;
        const RecordField* proposals; // whose values the value list holds
    };

    void addRow(QueryConnector connector, const RecordField* field, QueryOperator op, const char* value);
    void addRowLikeLast();
    void removeLastRow();
    void showQuery(const QueryDefinition& query);
    void fillRowLists(const Row& row, const RecordField* field);
    void fillValueProposals(Row& row, const RecordField* field);
    void updateButtons();
    bool validate();
    void buildQuery();
    void recall(const char* text);
    Row* rowOf(int id);
    const RecordField* rowField(const Row& row) const;
    int rowY(int index) const;

    QueryHistory* history_ = nullptr;
    QueryDefinition* query_ = nullptr;
    const RecordType* recordType_ = nullptr;
    int nextId_ = QUERYDLG_FIRST_ROW_ID;
    Row rows_[QUERY_MAX_CONDITIONS]{};
    int rowCount_ = 0;
    int freeIds_[QUERY_MAX_CONDITIONS]{};
    int freeCount_ = 0;
    int firstRowY_ = 0;
    int rowHeight_ = 0;
    int columnX_[4]{};
};
