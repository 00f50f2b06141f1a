// Collections fixture that also puts back the process-wide state the tests
// change: the configuration-file record, the mode, the flags with rules, the
// machines list, the selection sets and orphan lists and the texts.
#pragma once

#include "collections_fixture.h"
#include "objs/fmgmt.h"
#include "objs/oglobals.h"

namespace kwbtest {

class StateTest : public CollectionsTest {
protected:
    void TearDown() override
    {
        fMgmt_reset();
        fMgmt_setCFGNameForSave("");
        setKWBMode(0);
        setTreatPWSAsReadOnly(0);
        setChanged(0);
        setSaved(0);
        setResyncInProgress(0);
        setSCTCUseCount(0);
        setSCTCChanged(0);
        setNMachines(0);
        for (auto setter : {setOCLSelected, setOCLSelectedCommitted, setOCLSelectedUncommitted, setOCLPCuOrphans,
                            setOCLHosOrphans, setOCLSwitchOrphans})
            setter(nullptr);
        for (auto setter : {setMCFCFGName, setMCFUPKO, setMCFIUPKO, setMCFSavedAs, setMCFErrorMsg, setChartTitle,
                            setChartFoot1, setChartFoot2})
            setter(nullptr);
        CollectionsTest::TearDown();
    }
};

} // namespace kwbtest
