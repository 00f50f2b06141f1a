// Stand-ins for the host session library that the binding must refuse, one
// build per kind: STUB_NO_HOM lacks the HOM exchange; STUB_LEVEL9 has every
// export but reports a support level below the lowest usable one.
#include <cstdint>

extern "C" {

void* rh0_dc_i16(void* field)
{
    return field;
}
void* rh0_dc_i32(void* field)
{
    return field;
}
int32_t rh0_dc_sna(char*, int32_t)
{
    return 0;
}
int32_t rh0_dc_sne(char*, int32_t)
{
    return 0;
}
int32_t rh0_logon(const char*, const char*, const char*, void**)
{
    return 1000;
}
int32_t rh0_tlogon(const char*, uint16_t, const char*, const char*, const char*, void**)
{
    return 1000;
}
int32_t rh0_setrf(void*, const char*, uint16_t)
{
    return 0;
}
int32_t rh0_send(void*, const void*, uint32_t, void*, uint32_t)
{
    return 1000;
}
int32_t rh0_logoff(void**)
{
    return 0;
}
#if !defined(STUB_NO_HOM)
int32_t rh0_hom(void*, void*, uint32_t, void*, uint32_t, uint8_t, char*)
{
    return 1000;
}
#endif
int32_t rh0_message(int32_t, char* buffer, int32_t length)
{
    if (length > 0)
        buffer[0] = '\0';
    return 0;
}
int32_t rh0_keyNotice(char* buffer, int32_t length)
{
    if (length > 0)
        buffer[0] = '\0';
    return 0;
}
int32_t rh0_suppLevel(int32_t* first, int32_t* second)
{
    *first = 9;
    *second = 100;
    return 0;
}
}
