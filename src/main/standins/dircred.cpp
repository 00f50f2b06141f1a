#include "main/delstandins.h"
#include "objs/calllog.h"

int32_t& dircred_confirmDeletePortsAnswer()
{
    static int32_t answer = 0;
    return answer;
}

int32_t dircred_confirmDeletePorts(HWND, OCL sockets)
{
    calllog_record("dircred_confirmDeletePorts " + std::to_string(ocl_size(sockets)));
    return dircred_confirmDeletePortsAnswer();
}
