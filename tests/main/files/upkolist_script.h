// The user choosing a UPKO in the UPKO list of the command being run, over
// the host the test talks to: the qualifier asked first is the UPKO's own,
// then the UPKO is selected and taken (OK; Load in the UPKO manager), and
// where the list asks for a local file the file dialog gets `file`.
#pragma once

#include <string>

#include "main/upkoask.h"
#include "main/upkolist.h"
#include "support/scripted_user.h"

namespace maintest {

// The list line of the UPKO, -1 when it is not listed.
inline int upkoLine(const kwbtest::Dialog& d, const std::string& upko)
{
    const std::vector<std::string> lines = d.items(UPKOLIST_IDC_LIST);
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind(upko + "\t", 0) == 0)
            return static_cast<int>(i);
    return -1;
}

inline void scriptUPKOChoice(kwbtest::ScriptedUser& user, const char* dialog, const std::string& upko,
                             const std::string& file = "")
{
    user.answerDialog(UPKOASK_QUALIFIER_DIALOG, [upko](kwbtest::Dialog& d) {
        d.setText(UPKOASK_IDC_QUALIFIER, upko.substr(0, upko.find('.')));
        d.ok();
    });
    user.answerDialog(dialog, [upko, dialog](kwbtest::Dialog& d) {
        const int line = upkoLine(d, upko);
        ASSERT_GE(line, 0) << upko << " is not listed";
        d.select(UPKOLIST_IDC_LIST, line);
        d.click(std::string(dialog) == UPKOLIST_NEW_DIALOG ? UPKOLIST_IDC_LOAD : IDOK);
    });
    if (!file.empty())
        user.answerFileDialog(kwbtest::FileAnswer::path(file));
}

} // namespace maintest
