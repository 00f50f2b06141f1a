// The configuration's master configuration file (MCF) on the host: the
// local-changes flag of the UPKO record, and the offer after an open.
#pragma once

// The UPKO record's local-changes flag becomes 'N' (logged for undo); a
// configuration without a UPKO record has none.
void filmain_clearLocalChangesFlag();
// After an open with master-configuration-file sharing: offers to build the
// production configuration. Stand-in until it is built: records
// "filmain_offerProductionConfig" in the call log.
void filmain_offerProductionConfig();
