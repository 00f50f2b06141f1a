#include "graf/visibility.h"

#include <string>

#include "objs/calllog.h"

void snk_computeVisibility(int32_t crop)
{
    calllog_record("snk_computeVisibility(" + std::to_string(crop) + ")");
}
