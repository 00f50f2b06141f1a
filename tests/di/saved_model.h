// A model of the physical side that goes through a configuration file: the
// store saved as this release writes it and read back into fresh pools, as
// the program opens a file, so that tests see what a file can hold.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include <plat/kernel.h>

#include "objs/op.h"
#include "objs/rdwrt.h"
#include "objs/savehdr.h"
#include "phys_model.h"
#include "support/objs_start.h"

namespace kwbtest {

class SavedModelTest : public PhysModelTest {
protected:
    void SetUp() override
    {
        startObjs();
        PhysModelTest::SetUp();
        rdwrt_init();
        savehdr_initNew();
    }
    void TearDown() override
    {
        if (savehdr_get() != nullptr)
            savehdr_term();
        PhysModelTest::TearDown();
    }

    // Saves the store as `name` in the test's folder; its path.
    std::string save(const std::string& name) const
    {
        const std::string path = root() + "/" + name;
        OFSTRUCT info;
        HFILE file = OpenFile(path.c_str(), &info, OF_CREATE);
        uint32_t bytes = 0;
        EXPECT_TRUE(rdwrt_writeFile(file, name.c_str(), FALSE, &bytes));
        _lclose(file);
        return path;
    }

    // A fresh store with the file `name` read into it; false when the
    // reader refuses it.
    bool load(const std::string& name) const
    {
        if (savehdr_get() != nullptr)
            savehdr_term();
        op_freePools();
        op_allocPools();
        rdwrt_init();
        const std::string path = root() + "/" + name;
        OFSTRUCT info;
        HFILE file = OpenFile(path.c_str(), &info, OF_READ);
        uint32_t bytes = 0;
        const BOOL read = rdwrt_readFile(file, name.c_str(), &bytes);
        _lclose(file);
        LPCSTR detail = "";
        rdwrt_getReadFailure(&detail);
        EXPECT_TRUE(read) << detail;
        return read != FALSE;
    }

    // Saves the store as `name` and reads the file into a fresh store.
    bool throughAFile(const std::string& name)
    {
        save(name);
        return load(name);
    }
};

} // namespace kwbtest
