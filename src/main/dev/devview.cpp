#include "main/dev/devview.h"

#include <cstring>

#include "objs/fatal.h"
#include "objs/recordcheck.h"
#include "objs/records_host.h"
#include "objs/safestr.h"

namespace {

void setColumns(DeviceFilter* filter, int k, int32_t kind, const char* first, const char* second)
{
    filter->osKind[k] = kind;
    filter->columnCount[k] = 2;
    safe_lstrcpyWithTrunc(filter->columnName[k][0], first, sizeof filter->columnName[k][0]);
    safe_lstrcpyWithTrunc(filter->columnName[k][1], second, sizeof filter->columnName[k][1]);
}

int columnsOf(const DeviceFilter* filter, const tagHOPSYS* opsys)
{
    LOCALASSERT(filter != nullptr && filter->parameterMode);
    RECORD_CHECK(opsys, TYPE_HOPSYS);
    return devfltr_kindIndex(filter, static_cast<int32_t>(opsys->ulType));
}

} // namespace

void devview_initAttributes(DeviceFilter* filter, int32_t parameterMode, int32_t osDefinitionMode)
{
    LOCALASSERT(filter != nullptr);
    std::memset(filter, 0, sizeof *filter);
    filter->parameterMode = parameterMode;
    filter->osDefinitionMode = osDefinitionMode;
    setColumns(filter, 0, DEVFLTR_KIND_KRQ, "DYNAMIC", "OFFLINE");
    setColumns(filter, 1, DEVFLTR_KIND_HOLLO, "OFFLINE", "UIRATE");
}

int32_t devview_getColumnCount(const DeviceFilter* filter, const tagHOPSYS* opsys)
{
    return filter->columnCount[columnsOf(filter, opsys)];
}

const char* devview_getColumnName(const DeviceFilter* filter, const tagHOPSYS* opsys, int32_t n)
{
    const int k = columnsOf(filter, opsys);
    LOCALASSERT(n >= 0 && n < filter->columnCount[k]);
    return filter->columnName[k][n];
}
