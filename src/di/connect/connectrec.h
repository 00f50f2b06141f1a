// What the connect engine's files share: record views of interfaces, the
// operation trace and the bounded message builder.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

#include "di/connect.h"
#include "di/connector.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "objs/undo.h"

namespace connect_detail {
inline constexpr int32_t kTrace = 80000;

inline tagHEADER* hdrOf(const void* record)
{
    return const_cast<tagHEADER*>(static_cast<const tagHEADER*>(record));
}
inline tagCONNECTOR* patchportOf(const ConnectionInterface& ci)
{
    return reinterpret_cast<tagCONNECTOR*>(ci.getObject());
}
inline tagHEADER* connectionObject(const ConnectionInterface& ci)
{
    return ci.isNull() ? nullptr : hdrOf(ci.getConnectionObject());
}
// Whether the patchport side is the one that does not carry the downward
// link, by the direction flags alone.
inline bool sideFacesUpByFlags(const ConnectionInterface& ci)
{
    return ci.getIndex() == ((patchportOf(ci)->wOrientation & SUB_IS_BACK) ? 0 : 1);
}
// The one pointer of the records with a single link field (or the upper
// link of a connector).
inline tagHEADER** upwardField(tagHEADER* object)
{
    switch (object->type) {
    case TYPE_CONNECTOR:
        return &reinterpret_cast<tagCONNECTOR*>(object)->lpUpper;
    case TYPE_CUINT:
        return &reinterpret_cast<tagCUINT*>(object)->lpSuper;
    case TYPE_DIRPORT:
        return &reinterpret_cast<tagDIRPORT*>(object)->lpSuper;
    case TYPE_PORT:
        return &reinterpret_cast<tagPORT*>(object)->lpSuper;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

// The permanence and cable of a connection, taken off a cable end while its
// patchports are turned over and given to another afterwards.
struct KeptConnection {
    bool permanent = false;
    tagCABLE* cable = nullptr;

    void takeFrom(const ConnectionInterface& ci, tagCMINT* cableEnd)
    {
        permanent = ci.isPermanentlyConnected();
        cable = ci.getConnectionCable();
        setConnectionPermanent(ci, false);
        undo_save(hdrOf(cableEnd));
        cableEnd->lpCable = nullptr;
    }
};

// The line every public operation begins with.
#define CONNECT_TRACE_OPERATION(name) obuTrace(connect_detail::kTrace, __FILE__, __LINE__, "***** %s: ", name)
// A decision of the engine, worded freely.
#define CONNECT_TRACE(...) obuTrace(connect_detail::kTrace, __FILE__, __LINE__, __VA_ARGS__)

// A catalogue format filled with the arguments, bounded by the scratch
// size; user texts only ever come in as arguments.
inline std::string formatMessage(int32_t id, ...)
{
    char text[RINGSTRING_SIZE];
    va_list args;
    va_start(args, id);
    std::vsnprintf(text, sizeof text, RingString(id), args);
    va_end(args);
    return text;
}

// Builds the text only when someone will see it.
template <class Build> inline bool refuse(HWND hwnd, ConnectErrorText errorText, Build build)
{
    if (hwnd == nullptr && errorText == nullptr)
        return false;
    return reportRefusal(build(), hwnd, errorText);
}

} // namespace connect_detail
