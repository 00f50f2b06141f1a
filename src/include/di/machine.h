// Machines and their partitions: the partitioning styles, the style change,
// the current processor of a machine and the partition texts.
#pragma once

#include <cstdint>

#include "objs/ocl.h"
#include "objs/records.h"

struct tagHCP;

// One domain for all host processors of the machine.
constexpr uint16_t MACHINE_STYLE_CORVELL = 0x1;
// One domain per host processor, one partition per view.
constexpr uint16_t MACHINE_STYLE_MDF = 0x2;

bool machine_CorvellActive(const tagMACHINE* machine);
bool machine_MDFActive(const tagMACHINE* machine);

// The processor of the first domain, in domain order, that has a current
// view; null when none has.
tagHPROC* machine_firstCurrentHProc(const tagMACHINE* machine);
bool machine_isXMP(const tagMACHINE* machine);
// Rebinds every processor in the other style; the views keep their user
// fields and CHPID tables.
void machine_changeStyle(tagMACHINE* machine);
// Every host partition has an image number (true without partitions).
bool HCP_usesImageNums(tagHCP* hcp);

tagDOMAIN* lpar_domain(const tagLPAR* lpar);
// Null when the view has no domain.
tagMACHINE* lpar_machine(const tagLPAR* lpar);
// The bound host partition's image number; 0 without one.
uint32_t lpar_partNumber(const tagLPAR* lpar);
// False when empty, else whether the first partition has a number.
bool lpar_setHasImageNumbers(OCL lpars);
// Host partition texts in the maker's style, host processor texts in the
// other; a machine in neither style is an internal failure.
const char* lpar_szPartitionLabel(const tagLPAR* lpar);
const char* lpar_szPartitionDescription(const tagLPAR* lpar);
// A scratch string with the system name.
const char* lpar_szSystemName(const tagLPAR* lpar);
