// The attachment changes that the control units' connection route hands
// over when the second object is a processor.
#pragma once

#include <cstdint>
#include <vector>

#include "homserver.h"

HomReply homAttachmentChange(HomServer& server, const HomRequest& request);
// The numbers of a whole "CII " list record (local form), in order; false
// when the record is not one or its count overruns it.
bool homListNumbers(const HomRecord& list, std::vector<uint32_t>& numbers);
// Keeps the records of a range in the UPKO's family of `type`, each new
// (`adding`) or each defined, or none of them with return code 8.
HomReply homStoreRange(HomUpko& upko, const char* type, const std::vector<HomRecord>& records, bool adding);
