// The call classes of the newer host queries: one object holds one request
// buffer with its request block, the parameter records behind it, the query
// codes to send and the host level the request needs, and after the call
// the reply with its output records. A call is built, filled, issued once,
// read and destroyed; failures are thrown as the host-interface code
// (uint32_t), never returned.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "hi/lhrec.h"
#include "hi/rhctxt.h"

class HOMCall {
public:
    HOMCall(uint32_t function, uint32_t object, const char* application, int32_t paramSize);
    HOMCall(const HOMCall&) = delete;
    HOMCall& operator=(const HOMCall&) = delete;

    // The request block inside the request buffer.
    uint8_t* getHRB();
    int32_t paramSize() const { return paramSize_; }
    // The parameter area behind the request block.
    uint8_t* params();
    // Resizes the parameter area keeping its content; new bytes are zero.
    void setParamBufferSize(int32_t size);
    // Appends a zeroed record of the 4-character type and size; its address.
    uint8_t* appendObject(const char* type, int32_t size);
    // Appends a "CXI " record of the kind, number and names (each cut to 8
    // characters, blank-padded; entry numbers and the key text zero).
    void appendInputCXI(uint32_t kind, uint32_t number, const std::vector<std::string>& names);
    // The host support level the request needs; 0 for none.
    void setRequiredLevel(uint32_t level) { requiredLevel_ = level; }
    uint32_t requiredLevel() const { return requiredLevel_; }
    // At most six: the request block has six qualifier entries.
    void addQueryCode(uint32_t code);
    void removeQueryCode(uint32_t code);
    const std::set<uint32_t>& queryCodes() const { return queryCodes_; }

    // Sends the request: throws RH_RC_NOT_SUPPORTED when the host lacks the
    // required level, the call's code when its low 16 bits are not 0;
    // otherwise returns it. A call is issued once.
    int32_t issueCall(int32_t flag);
    // The reply's records of the 4-character type (all for null), in reply
    // order. Only records that lie wholly inside the reply count: a record
    // whose length runs past it, or is shorter than its header, ends the
    // walk. The addresses live as long as the call.
    std::vector<const uint8_t*> getOutputObjects(const char* type = nullptr) const;
    int32_t getOutputObjectCount(const char* type = nullptr) const;
    // The reply as a result context the caller frees (rhCtxt_free), for the
    // reply loader; the call holds no reply afterwards.
    rhCtxt* takeReplyContext();

private:
    uint32_t requiredLevel_ = 0;
    std::vector<uint8_t> request_;
    int32_t paramSize_ = 0;
    std::vector<uint8_t> reply_;
    std::set<uint32_t> queryCodes_;
};

// A query over a scope of host systems: the objects record ("CII ") at the
// start of the parameter area and the scope record behind it.
class ScopedQueryCall : public HOMCall {
public:
    ScopedQueryCall(uint32_t function, uint32_t object, const char* application);

    void setScope(const std::vector<std::string>& hosts);
    void setScopeAll();
    void setModeAll();
    void setObjects(uint32_t kind, const std::vector<uint32_t>& numbers);
    void setObjects(uint32_t kind, const std::vector<std::string>& names);

private:
    // Resizes the objects record for n entries (-1: none), moving the scope
    // record behind it; the new entries are zero.
    uint8_t* resizeObjects(uint32_t kind, int32_t n);

    int32_t objectsSize_ = 0;
    int32_t scopeSize_ = 0;
};

// "Query Relation CntlUnit": the relations of one control unit as the
// related hosts see them.
class QRCUCall : public ScopedQueryCall {
public:
    QRCUCall();
    void setRelatedHosts(const std::vector<std::string>& hosts);
    // The queried control unit: its number as the one object of kind 13.
    void setObjectKey(uint32_t cuNumber);
};

// "Query Relation Device": the relations of devices as the related CHPIDs
// see them.
class QRDCall : public ScopedQueryCall {
public:
    QRDCall();
    // The related CHPIDs; `only` asks for those alone.
    void setRelatedCHPIDs(const std::vector<uint32_t>& chpids, bool only);
};

// "QED Status": the status of devices.
class QEDStatusCall : public ScopedQueryCall {
public:
    QEDStatusCall();
};

// A "SASI" reply record and the "SLI " record that followed it (null for
// none); both point into the reply of the call that read them.
struct SASIwithSLI {
    const uint8_t* sasi = nullptr;
    const uint8_t* sli = nullptr;
};

// The activation status of the SASIs, each with its SLI where the host's
// level gives them.
class GetAllSASIsWithSLIsCall : public HOMCall {
public:
    GetAllSASIsWithSLIsCall();
    int32_t issueCall();
    // The pairs in reply order; an "SLI " before any "SASI" is an internal
    // failure.
    std::vector<SASIwithSLI> getOutputSASIsWithSLIs() const;
};

// A command sent to the Skelda hosts; the replies are "MSI " records. The
// call's host errors are not shown at once: its caller shows them.
class SkeldaCommandCall : public HOMCall {
public:
    SkeldaCommandCall();
    int32_t issueCall(const std::string& command);
};

// The host's CHPID types appended to *ctqs; the call's code, or
// RH_RC_CTQ_OVERFLOW for a type with more partners than its record holds,
// keeping the types before it.
int32_t rhCTQ_getAll(std::vector<LHCTQ>* ctqs);

// The header and entries of a "CII " list record.
constexpr uint32_t CII_HEADER = 16;
constexpr uint32_t CII_KIND = 8;
constexpr uint32_t CII_COUNT = 12;
constexpr uint32_t CII_ENTRY = 12;
constexpr uint32_t CII_ENTRY_NAME = 0;
constexpr uint32_t CII_ENTRY_NUMBER = 8;
