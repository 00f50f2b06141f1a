#include "di/sctcinfo.h"

#include "physrec.h"

tagHCHPID* SCTCCPInfo_getCTCChpid(const tagSCTCCPINFO* connection)
{
    LOCALASSERT(connection != nullptr);
    return connection->lpCTCChpid;
}

tagHCHPID* SCTCCPInfo_getCNCChpid(const tagSCTCCPINFO* connection)
{
    LOCALASSERT(connection != nullptr);
    return connection->lpCNCChpid;
}

bool SCTCCPInfo_isImageHCu(const tagSCTCCPINFO* connection, const tagHCHPID* chpid, const tagHCU* hostCu)
{
    LOCALASSERT(connection != nullptr && chpid != nullptr);
    const bool ctcSide = chpid == connection->lpCTCChpid;
    LOCALASSERT(ctcSide || chpid == connection->lpCNCChpid);
    const int32_t count = ctcSide ? connection->nCTCImageCus : connection->nCNCImageCus;
    LOCALASSERT(count >= 0 && count <= SCTC_MAX_IMAGE_CUS);
    tagHCUPROC* const* images = ctcSide ? connection->lpCTCImageCuProcs : connection->lpCNCImageCuProcs;
    for (int32_t i = 0; i < count; ++i) {
        PHYSREC_CHECK(images[i], TYPE_HCUPROC);
        if (images[i]->lpHCu == hostCu)
            return true;
    }
    return false;
}

tagHCUCHPID* SCTCCPInfo_findHCuChpid(const tagSCTCCPINFO* connection, const tagHCHPID* chpid)
{
    PHYSREC_CHECK(chpid, TYPE_HCHPID);
    for (int32_t i = 0; i < vla_size(chpid->vlaHCuChpids); ++i) {
        auto* attachment = reinterpret_cast<tagHCUCHPID*>(vla_get(chpid->vlaHCuChpids, i));
        if (SCTCCPInfo_isImageHCu(connection, chpid, attachment->lpHCu))
            return attachment;
    }
    return nullptr;
}
