// Display names of pooled records for traces, check reports and dumps: the
// type name, ":" and the record's key, e.g. "HCHPID:PROC1.1.1A FC SPAN [0/1]".
// A name never trusts the record: every record it reads is tested first, and
// a broken link is named instead of followed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "objs/lhcx2.h"
#include "objs/objhdr.h"

// Bytes of the longest name, terminator included; the lists of an array are
// cut there.
constexpr size_t OBU_NAME_MAX = 1024;

// out holds OBU_NAME_MAX bytes; each returns out.
char* obuGetObjectName(char* out, const void* record);
// A host key (the 52 key bytes): the type name and ":", for a CHPID key the
// processor id, channel-subsystem id and CHPID number, for any other "???".
char* obuGetKeyName(char* out, const void* key);
// A list record of the host-record cache.
char* obuGetLHCX2Name(char* out, const LHCX2* record);

// The type name of a type code ("HCHPID"), "(not in use)" for 0 and
// "(unknown)" for 1 and codes without a record type.
const char* obuTypeName(uint32_t type);
// CHPID type and access mode texts; an unknown code is formatted into a
// static buffer of its own ("unknown chpid type %lu", "unknown chpid access
// mode %lu").
const char* obuChpidTypeName(uint32_t code);
const char* obuChpidAccessModeName(uint32_t mode);

// True when the record's memory is readable for the size of a record of the
// type and its type code is the type; otherwise prints why (obuCheckPrintf).
bool obuIsValidObject(const void* record, OBJTYPEID type);
