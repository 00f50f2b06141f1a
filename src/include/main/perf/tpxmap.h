// The performance resource of a configuration object: a mapper per kind
// of host object finds the identifier the performance data server knows
// it by, walking the server's resources and asking the user where the
// object alone does not decide.
#pragma once

#include <cstdint>
#include <string>

#include <plat/core.h>

#include "di/tpxclient.h"
#include "di/tpxres.h"
#include "objs/records_host.h"

enum TpxMappingState { TPXMAP_NOT_MAPPED = 0, TPXMAP_MAPPED = 1, TPXMAP_NOT_MAPPABLE = 2, TPXMAP_CANCELLED = 3 };

class TpxMapper {
public:
    TpxMapper(HWND owner, TpxClient* client, std::string objectName);
    virtual ~TpxMapper() = default;
    TpxMapper(const TpxMapper&) = delete;
    TpxMapper& operator=(const TpxMapper&) = delete;

    // Maps once: TPXMAP_MAPPED again without asking anything.
    int map();
    // A new identifier the caller deletes, or null when the object does not
    // map.
    TpxResourceIdentifier* getResourceIdentifier();
    // Warning 7813 naming the object.
    static void reportNoResource(const std::string& objectName);

    const std::string& getQualifier() const { return qualifier_; }
    const std::string& getResourceName() const { return resourceName_; }

protected:
    // Never TPXMAP_NOT_MAPPED.
    virtual int doMapping();

    HWND owner_;
    TpxClient* client_;
    std::string objectName_;
    std::string qualifier_;
    std::string resourceName_;
    const TpxResourceType* resourceType_ = nullptr;
    int state_ = TPXMAP_NOT_MAPPED;
};

class TpxProcessorMapper : public TpxMapper {
public:
    TpxProcessorMapper(HWND owner, TpxClient* client, tagHPROC* proc);

protected:
    int doMapping() override;

private:
    tagHPROC* proc_;
};

class TpxPartitionMapper : public TpxMapper {
public:
    TpxPartitionMapper(HWND owner, TpxClient* client, tagHPART* part);
    // The KRQ image running in the partition (its own name with
    // TPX_FAKE_PART_AS_KRQ); empty, after a warning, when none is found.
    std::string getKrqImageName();

protected:
    int doMapping() override;

private:
    tagHPART* part_;
};

class TpxChpidMapper : public TpxMapper {
public:
    TpxChpidMapper(HWND owner, TpxClient* client, tagHCHPID* chpid);

protected:
    int doMapping() override;

private:
    tagHCHPID* chpid_;
};

class TpxControlUnitMapper : public TpxMapper {
public:
    TpxControlUnitMapper(HWND owner, TpxClient* client, tagHCU* cu);

protected:
    int doMapping() override;

private:
    tagHCU* cu_;
};

class TpxDeviceMapper : public TpxMapper {
public:
    TpxDeviceMapper(HWND owner, TpxClient* client, tagHDEV* device);

protected:
    int doMapping() override;

private:
    tagHDEV* device_;
};

// The mapper of the object's kind (host processor, partition, CHPID,
// control unit or device; any other is an internal failure), which the
// caller deletes.
TpxMapper* tpxmap_createMapper(HWND owner, TpxClient* client, void* object);
