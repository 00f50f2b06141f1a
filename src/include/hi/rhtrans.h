// Host records (local form) translated into their LH records and back, field
// by field: texts terminated without their trailing blanks and padded with
// blanks again on the way back, one-character flags widened to integers.
// A translator reads only host fields that lie inside the host record's
// length and leaves the LH fields of the others as they were; the entries of
// a record are those its count gives, never more than lie inside it. On the
// way to the host a translator writes the fields of the record's type and
// leaves its envelope (type code and length) to the builder, except where
// the LH record holds them (the list records, HIQ).
#pragma once

#include <cstdint>

#include "hi/lhrec.h"

// More partner types in a "CTQ " than its record holds: none are copied.
constexpr int32_t RH_RC_CTQ_OVERFLOW = 10011;

#define RH_DECLARE_TRANSLATORS(T)                                                                                      \
    void rh2lh_##T(const uint8_t* host, LH##T* lh);                                                                    \
    void lh2rh_##T(const LH##T* lh, uint8_t* host);

RH_DECLARE_TRANSLATORS(IOI)
RH_DECLARE_TRANSLATORS(PRI)
RH_DECLARE_TRANSLATORS(PAI)
RH_DECLARE_TRANSLATORS(CPI)
RH_DECLARE_TRANSLATORS(CHI)
RH_DECLARE_TRANSLATORS(IDI)
RH_DECLARE_TRANSLATORS(PRQ)
RH_DECLARE_TRANSLATORS(DVI)
RH_DECLARE_TRANSLATORS(SWI)
RH_DECLARE_TRANSLATORS(SCI)
RH_DECLARE_TRANSLATORS(POI)
RH_DECLARE_TRANSLATORS(PCI)
RH_DECLARE_TRANSLATORS(CUI)
RH_DECLARE_TRANSLATORS(LCI)
RH_DECLARE_TRANSLATORS(OSI)
RH_DECLARE_TRANSLATORS(EDI)
RH_DECLARE_TRANSLATORS(EGI)
RH_DECLARE_TRANSLATORS(GGI)
RH_DECLARE_TRANSLATORS(CAI)
RH_DECLARE_TRANSLATORS(DAI)
RH_DECLARE_TRANSLATORS(COI)
RH_DECLARE_TRANSLATORS(ODI)
RH_DECLARE_TRANSLATORS(CTC)
RH_DECLARE_TRANSLATORS(PRF)
RH_DECLARE_TRANSLATORS(CUF)
RH_DECLARE_TRANSLATORS(DVF)
RH_DECLARE_TRANSLATORS(CSSI)
RH_DECLARE_TRANSLATORS(HIQ)
// The lists: the LH record must have room for the entries taken
// (rhLHObjSize); on the way back as many entries as its count says.
RH_DECLARE_TRANSLATORS(CII)
RH_DECLARE_TRANSLATORS(CXI)
RH_DECLARE_TRANSLATORS(CX2)
RH_DECLARE_TRANSLATORS(PLI)
RH_DECLARE_TRANSLATORS(PL2)

#undef RH_DECLARE_TRANSLATORS

// 0, or RH_RC_CTQ_OVERFLOW with the partner types left alone.
int32_t rh2lh_CTQ(const uint8_t* host, LHCTQ* lh);
void lh2rh_CTQ(const LHCTQ* lh, uint8_t* host);

// The SCSI records: the LH record takes the size the first function gives
// and states it in its first field; of a host record only the parameter
// blocks, values, entries and strings that lie inside it are taken.
uint32_t rhOIILHSize(const uint8_t* host);
void rh2lh_OII(const uint8_t* host, LHOII* lh);
// The host "OII " of an LH record takes this size; its envelope is the
// builder's.
uint32_t rhOIIHostSize(const LHOII* lh);
void lh2rh_OII(const LHOII* lh, uint8_t* host);
uint32_t rhOUILHSize(const uint8_t* host);
void rh2lh_OUI(const uint8_t* host, LHOUI* lh);

// Bytes of the LH record of a host record that has an LH record: its type's
// size, for a list grown by the entries the record holds.
uint32_t rhLHObjSize(const uint8_t* record);
// The record's LH type into *type; for -1 null, otherwise a new LH record
// (op_allocMem; the caller frees it with op_freeMem) translated from it.
// The lists of names "PLI ", "PL2 " and the records "CTC " and "PRF " have
// their own builders' translations only: an internal failure here.
void* rh_translateHOMRecToLHObj(const uint8_t* record, int32_t* type);
// The same into the caller's LH record of `size` bytes: the LH type, or -1
// (the LH record left alone) for a record without one or whose LH record
// is larger than `size`.
int32_t rh_translateHOMRecInto(const uint8_t* record, void* lh, uint32_t size);
// Translates a "CAI ", "COI ", "CUI " or "DVI " record into the caller's LH
// record of `size` bytes, which must be that type's size.
void rh_HOM2LH(const uint8_t* record, void* lh, uint32_t size);
