// The table export's dialogs under test: the run's text-file choices and
// the table library's options forgotten before and after each test, and
// the information boxes the dialogs answer with.
#pragma once

#include <string>

#include "di/ieoptions.h"
#include "filedlg_fixture.h"
#include "main/iemain.h"

namespace maintest {

class TableDialogTest : public FileTest {
protected:
    void SetUp() override
    {
        FileTest::SetUp();
        iemain_forgetTextFileOptions();
        ieForgetOptions();
    }
    void TearDown() override
    {
        iemain_forgetTextFileOptions();
        ieForgetOptions();
        FileTest::TearDown();
    }
    void expectBox(const std::string& text)
    {
        user.answerBox(IDOK, kwbtest::BoxMatch{text, std::nullopt, MB_OK | MB_ICONINFORMATION});
    }
};

} // namespace maintest
