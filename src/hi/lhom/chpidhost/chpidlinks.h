// What the CHPID host operations share: checked list members, the
// partition-link records they send, the CHPID lists behind them, and the
// model's side of a CHPID's partition links.
#pragma once

#include <cstdint>
#include <vector>

#include "hi/lhrec.h"
#include "objs/lhcx2.h"
#include "objs/ocl.h"
#include "objs/records.h"

namespace chpidhost {

tagHCHPID* chpidAt(OCL list, int32_t i);
tagHPART* partitionAt(OCL list, int32_t i);
const tagHPROC* procOf(const tagHCHPID* chpid);

// A partition-link record to send, with the partition it names.
struct PartitionLink {
    LHCHI record;
    tagHPART* partition;
};
// The record of the CHPID id and the partition (its processor and CSS).
PartitionLink partitionLink(uint32_t chpidId, tagHPART* partition, uint32_t linkType);

// A CHPID list record ("CX2 ") of one processor and CSS, sized for its
// entries; it frees itself.
class ChpidList {
public:
    ChpidList(const char* procId, uint32_t cssId, const std::vector<uint32_t>& chpidIds);
    const LHCX2* get() const { return reinterpret_cast<const LHCX2*>(words_.data()); }

private:
    std::vector<uint32_t> words_;
};

// Every partition link of the instance unlinked from both ends and
// destroyed.
void clearPartitionLinks(tagHCHPID* instance);
// Each link whose partition is of the instance's CSS loaded under the
// instance's id and joined to partition and instance; the first failing
// code.
int32_t fillPartitionLinks(tagHCHPID* instance, const std::vector<PartitionLink>& links);

// The host change of the unit opened; its code.
int32_t beginChange();

} // namespace chpidhost
