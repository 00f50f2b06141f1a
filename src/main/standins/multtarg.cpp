// Stand-in of the multiple connect's execution; building the real one
// deletes it here.
#include <string>

#include "main/connect/selmult.h"
#include "objs/calllog.h"
#include "standin_answers.h"

namespace {

// While this is empty, connectAll returns 1.
std::function<int32_t(HWND dialog)> g_connectAll;

} // namespace

void standins_setMulttargAnswer(std::function<int32_t(HWND dialog)> connect)
{
    g_connectAll = std::move(connect);
}

int32_t SelectMultRegularTargetDialog::connectAll(bool physicalOnly, int32_t mode)
{
    std::string line = std::string("SelectMultRegularTargetDialog::connectAll ") +
                       (physicalOnly ? "physical" : "standard") + " " + std::to_string(mode);
    // Only rows with a pending target that is not already existing are logged, each as its table
    // index and short name. If row 0 is existing and row 2 has X pending, a standard connect in
    // mode 1 ends in "standard 1 2:X".
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].pending != nullptr && !table[i].existing)
            line += " " + std::to_string(i) + ":" + table[i].pending->getShortName();
    }
    calllog_record(line);
    return g_connectAll ? g_connectAll(hwnd) : 1;
}
