// The attachment changes that the control units' connection route hands
// over when the second object is a processor.
#pragma once

#include "homserver.h"

HomReply homAttachmentChange(HomServer& server, const HomRequest& request);
