// Mismatches applied to the bundled sample as the resolution applies them:
// inside one unit of work, with the import's machinery started and its key
// index filled. Every test ends by backing the unit out, and the store must
// then be the sample again, byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../compare/mismatch_records.h"
#include "di/iehash.h"
#include "di/ieimport.h"
#include "hostdlg_fixture.h"
#include "main/mismatch/apply.h"
#include "main/uow.h"
#include "objs/comp.h"

namespace maintest {

class SampleApplyTest : public HostDialogTest {
protected:
    static constexpr uint8_t kAll = MISMATCH_RES_ADD | MISMATCH_RES_DELETE | MISMATCH_RES_MODIFY;

    SampleApplyTest() : HostDialogTest(DialogConfig::standalone) {}
    void SetUp() override
    {
        HostDialogTest::SetUp();
        uow_startNull(__FILE_NAME__, __LINE__);
        ASSERT_TRUE(kwbtest::readSampleFile());
        uow_end("");
        dropUnits();
        note_ = comp_noteStore();
        uow_start(__FILE_NAME__, __LINE__);
        ImportInit();
        ieHashTbl_populateAll();
    }
    void TearDown() override
    {
        ImportTerm();
        uow_backout();
        // A difference is also told in a message box, which no script
        // answers: the test fails, and the next finds the library as ever.
        int32_t compared = COMP_FAIL;
        try {
            compared = comp_compareWithNote(note_);
        } catch (...) {
        }
        EXPECT_EQ(compared, COMP_OK) << "the backout restores the sample";
        dropUnits();
        HostDialogTest::TearDown();
    }

    s_mismatch* object(uint8_t verb, const char* table, const char* name, uint8_t kind = MISMATCH_OBJECT)
    {
        s_mismatch* m = records_.add(kind, verb, table, name);
        m->pmrStatus = kAll;
        return m;
    }
    // An attribute's modify (or add) to the local value; the master value
    // when one is given.
    s_mismatch* attribute(const char* table, const char* name, const char* column, const char* value,
                          uint8_t verb = MISMATCH_MODIFY, const char* master = nullptr)
    {
        s_mismatch* m = records_.add(MISMATCH_ATTRIBUTE, verb, table, name, &parent_);
        m->pmrStatus = kAll;
        (verb == MISMATCH_ADD ? m->newColumn : m->oldColumn) = column;
        m->newValue = value;
        m->oldValue = master;
        return m;
    }
    static std::string message(const s_mismatch* m) { return m->message != nullptr ? m->message : ""; }
    // Applies the mismatch and checks what it leaves: the resolution and
    // the message (none when null).
    static void expectApplied(s_mismatch* m, uint8_t resolution, const char* text)
    {
        mcf_applyMismatch(m);
        EXPECT_EQ(m->resolution, resolution);
        EXPECT_EQ(message(m), text != nullptr ? text : "");
    }
    struct Outcome {
        s_mismatch* m;
        uint8_t resolution;
        const char* message;
    };
    // The cases in their order, each traced by its table, name and column.
    template <size_t N> static void expectOutcomes(const Outcome (&cases)[N])
    {
        for (const Outcome& c : cases) {
            const char* column = mcf_attributeName(c.m);
            SCOPED_TRACE(std::string(c.m->table) + " " + c.m->name + " " + (column != nullptr ? column : ""));
            expectApplied(c.m, c.resolution, c.message);
        }
    }
    template <class T> static T* find(int32_t tableId, const char* name)
    {
        void* found = nullptr;
        return ieHash_findObject(tableId, name, &found) == 1 ? static_cast<T*>(found) : nullptr;
    }

    comparetest::MismatchRecords records_;

private:
    static s_mismatch addableParent()
    {
        s_mismatch parent{};
        parent.pmrStatus = kAll;
        return parent;
    }
    // The parent of the attributes: an object that may be added.
    s_mismatch parent_ = addableParent();
    StoreNote* note_ = nullptr;
};

} // namespace maintest
