#include "main/compare/report.h"

#include "main/compare/errmsg.h"

int32_t KComp_Report::GetOption(int32_t option) const
{
    if (option < 0 || option >= KCOMP_NUM_OPTIONS) {
        KComp_ErrMsg("GetOption: unknown option: %d", option);
        return 0;
    }
    return options_[static_cast<size_t>(option)];
}

void KComp_Report::SetOption(int32_t option, int32_t value)
{
    if (option < 0 || option >= KCOMP_NUM_OPTIONS) {
        KComp_ErrMsg("SetOption: unknown option: %d", option);
        return;
    }
    options_[static_cast<size_t>(option)] = value;
}
