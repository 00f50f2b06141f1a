// The choose-columns dialogs of a processor's channel-path and channel-
// subsystem lists. For channel paths the columns of the processor's
// partitions are chosen as one group, the "Partitions" entry.
#pragma once

#include <cstdint>

#include "main/choosecols.h"

struct tagHCP;

// The item data of the "Partitions" entry: every partition-number field.
constexpr int32_t CHPIDCOLS_PARTITIONS = 1000;

class ChooseCHPIDColumnsDialog : public ChooseColumnsDialog {
public:
    explicit ChooseCHPIDColumnsDialog(tagHCP* processor);

    bool run(HWND parent, FilterContext* context) override;
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onOK() override;
    bool isColumnChosen(int32_t field) override;
    bool restoreSortOrder() override;

private:
    bool isPartitionField(int32_t field) const;

    tagHCP* processor_;
};

class ChooseCSSColumnsDialog : public ChooseColumnsDialog {
public:
    explicit ChooseCSSColumnsDialog(tagHCP* processor);

    LRESULT onOK() override;
};
