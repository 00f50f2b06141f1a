/*
 * Keeps one counter as the current token; a new token is its increment.
 */
#include "di/diagstat.h"

namespace {

int32_t currentToken = 0;

} // namespace

int32_t diagramStatus_getToken()
{
    return currentToken;
}

int32_t diagramStatus_newToken()
{
    return ++currentToken;
}
