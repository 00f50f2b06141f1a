// How one host control unit should be attached: the CHPIDs it uses with
// their link addresses, and per processor or channel subsystem reached
// through them the CU address, unit-address ranges, protocol, I/O
// concurrency level and managed CHPID count of its attachment. A list
// starts as what the host objects say, is changed by a dialog, compared
// with the host objects and applied to the host (HCu_setHChpidConnections).
// Processor entries are made on first use and settle their CU address and
// attributes only when first asked, from the CU's own attachment, a sibling
// entry or the host's defaults.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "hi/hcuproc.h"
#include "objs/records.h"

struct HCuChpidConnEntry;
class HCuChpidList;

// Maps over records iterate in record order (type code, pool position), so
// that what a list sends does not depend on where the heap put a record.
struct HRecordOrder {
    bool operator()(const void* a, const void* b) const;
};

class HCuChpidEntry {
public:
    explicit HCuChpidEntry(const tagHCUCHPID* link);
    // The CU is not kept: an entry says only how the CHPID is linked.
    HCuChpidEntry(tagHCHPID* chpid, const tagHCU* cu, bool linkAddressPresent, uint32_t linkAddress, bool twoByte);

    // The CU has a link to the CHPID with the same link-address values.
    bool matchesUPKO(const tagHCU* hcu) const;
    // The link matches and neither it nor (for a spanned CHPID) any other
    // instance of its CHPID has a route.
    bool hasNoPhysRoute(const tagHCU* hcu) const;

    tagHCHPID* getChpid() const { return chpid_; }
    bool hasLinkAddress() const { return linkAddressPresent_; }
    bool isTwoByte() const { return twoByte_; }
    uint32_t getLinkAddress() const { return linkAddress_; }

private:
    tagHCHPID* chpid_;
    bool linkAddressPresent_;
    bool twoByte_;
    uint32_t linkAddress_;
};

class HCuProcEntry {
public:
    HCuProcEntry(HCuChpidList* list, tagHCP* hcp, tagHCU* hcu);

    // Outside standalone mode each first settles the CU address (filling).
    uint32_t getCuAddr();
    // `set` says, for CU address 255, that 255 is a real address.
    void setCuAddr(uint32_t cuAddr, bool set);
    bool hasCuAddr();
    // Empty after a failed request for the host's defaults.
    std::vector<tagHCUPROC_UNITADDRRNG> getUARanges();
    // At most LHCAI_RANGES ranges; more is the caller's bug.
    void setUARanges(const std::vector<tagHCUPROC_UNITADDRRNG>& ranges);
    uint32_t getProtocol();
    void setProtocol(uint32_t protocol);
    uint32_t getIOConLevel();
    void setIOConLevel(uint32_t level);

    // Equal to the CU's attachment to the processor; without one, only an
    // entry nobody settled or changed matches.
    bool matchesUPKO(tagHCU* hcu) { return matchesUPKO(hcu, 0); }
    bool matchesUPKO(tagHCU* hcu, int32_t seed);
    // Sends what differs: a new attachment together with the link request
    // (none without one), else the attachment's update. The host code.
    int32_t apply(tagHCU* hcu, const HCuChpidConnEntry* link, int32_t seed);

    int32_t getMngdChpidCount() const { return mngdChpidCount_; }
    void setMngdChpidCount(int32_t count) { mngdChpidCount_ = count; }
    bool isFilled() const { return filled_; }
    // Made from the CU's attachment to the processor, or re-read from it.
    bool existsOnHost() const { return onHost_; }
    // After the attachment was made on the host: its unit address ranges
    // and protocol taken again from the host.
    void rereadFromHost();
    // The last request for the host's defaults failed (its error shown
    // already, without a parent window).
    bool hasError() const { return error_; }
    void setSuggestedCuAddr(int32_t cuAddr) { suggestedCuAddr_ = cuAddr; }
    // The step between the CUADDs of the control units edited together; 0
    // when none was given.
    uint32_t getCuAddrOffset() const { return cuAddrOffset_; }
    void setCuAddrOffset(uint32_t offset) { cuAddrOffset_ = offset; }
    tagHCP* getHCP() const { return hcp_; }
    const char* getProcId() const { return procId_; }
    tagHCU* getCu() const { return cu_; }
    // Not 255, or 255 with the set flag.
    bool cuAddrIsSet() const;

private:
    friend class HCuChpidList;

    void fillDefaults(int32_t seed, tagHCU* hcu);
    void loadAttributes();
    const HCuProcEntry* findSiblingCuAddr() const;
    // The host's block taken whole; false (error shown) for a failed
    // request or a block of more ranges than fit.
    bool askDefaults(tagHCU* cu, OCL chpids, HCuProcAttrs* block);
    void copyRanges(uint32_t count, const tagHCUPROC_UNITADDRRNG* ranges);
    void copyRangesOf(const tagHCUPROC* attachment);
    HCuProcAttrs block() const;

    HCuChpidList* list_;
    tagHCP* hcp_;
    tagHCU* cu_;
    uint32_t cuAddr_ = HCUPROCLINK_CUA_NOTSET;
    int32_t mngdChpidCount_ = 0;
    uint32_t protocol_ = 0;
    uint32_t rangeCount_ = 0;
    tagHCUPROC_UNITADDRRNG ranges_[LHCAI_RANGES] = {};
    uint32_t ioConLevel_ = 0;
    uint8_t cuAddrGiven_ = HCUPROC_GIVEN_NO;
    bool filled_ = false;
    bool onHost_ = false;
    bool loaded_ = false;
    bool error_ = false;
    int32_t errorCode_ = 0;
    int32_t seed_ = -1;
    int32_t seedFactor_ = 1;
    char procId_[9] = {};
    uint32_t cssId_ = 0;
    int32_t suggestedCuAddr_ = -1;
    uint32_t cuAddrOffset_ = 0;
};

class HCuChpidList {
public:
    explicit HCuChpidList(tagHCU* hcu);
    ~HCuChpidList() = default;
    // A copy's processor entries belong to the copy.
    HCuChpidList(const HCuChpidList& other);
    HCuChpidList& operator=(const HCuChpidList& other);

    // Another CU: the processor entries of the list's processors take its
    // CU address and flag, or its default ones where it is not attached.
    void setCu(tagHCU* hcu);
    tagHCU* getCu() const { return cu_; }

    void add(tagHCHPID* hchpid, bool linkAddressPresent, uint32_t linkAddress, bool twoByte);
    void remove(tagHCHPID* hchpid);
    HCuChpidEntry* find(tagHCHPID* hchpid);
    // Made when missing; never null.
    HCuProcEntry& find(tagHCP* hcp);

    // The CHPIDs (with a CU interface, only those defined through it),
    // appended; the vector's size.
    int32_t getChpids(std::vector<tagHCHPID*>& chpids, const tagCUINT* cuInterface) const;
    // Their processors or channel subsystems, a spanned CHPID's other
    // instances' too, each once; the vector's size.
    int32_t getHCPs(std::vector<tagHCP*>& hcps, const tagCUINT* cuInterface) const;
    // The CHPIDs now two-byte that used one-byte link addresses when added.
    int32_t getChpidsChangingTo2Byte(std::vector<tagHCHPID*>& chpids) const;

    bool matchesUPKO();

    // The CHPID a definition dialog asks the host's defaults for while the
    // list holds none yet (null: none).
    void setPendingChpid(tagHCHPID* hchpid) { pending_ = hchpid; }
    tagHCHPID* getPendingChpid() const { return pending_; }

private:
    void add(const tagHCUCHPID* link);

    tagHCU* cu_;
    std::map<tagHCHPID*, HCuChpidEntry, HRecordOrder> chpids_;
    std::map<tagHCP*, HCuProcEntry, HRecordOrder> procs_;
    std::set<tagHCHPID*, HRecordOrder> oneByte_;
    tagHCHPID* pending_ = nullptr;
};
