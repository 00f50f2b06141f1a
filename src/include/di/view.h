// Processor views: the navigation between host processors, views, domains,
// machines and partitions, the current view of a domain and its switch, and
// the sets of views and processors of a machine. A host object counts as
// present only while its processor's view is its domain's current view.
#pragma once

#include <cstdint>

#include "objs/ocl.h"
#include "objs/records.h"

tagVIEW* HProc_view(const tagHPROC* hproc);
tagDOMAIN* HProc_domain(const tagHPROC* hproc);
tagMACHINE* HProc_machine(const tagHPROC* hproc);
tagDOMAIN* view_domain(const tagVIEW* view);
tagMACHINE* view_machine(const tagVIEW* view);
tagMACHINE* HChpid_machine(const tagHCHPID* hchpid);
tagHPROC* lpar_findHProc(const tagLPAR* lpar);
tagMACHINE* lpar_findMachine(const tagLPAR* lpar);
tagVIEW* HPart_view(const tagHPART* hpart);

// Whether every view of a configuration just read names a domain that lists
// it, every domain lists only views that name it back, and every domain's
// current view is one of its own or none. The view queries rely on these
// links; a file that breaks them is refused.
bool view_domainLinksAgree();

// The view when it is its domain's current view, else null (also for null).
tagVIEW* view_filterCurrentView(tagVIEW* view);
tagVIEW* HChpid_findCurrentView(const tagHCHPID* hchpid);
tagVIEW* HPart_findCurrentView(const tagHPART* hpart);
bool HProc_isPrimary(const tagHPROC* hproc);
bool HProc_inCurrentView(const tagHPROC* hproc);
bool HChpid_inCurrentView(const tagHCHPID* hchpid);
bool HPart_inCurrentView(const tagHPART* hpart);

// Maker's style: the processor's view becomes current; MDF style: the
// domain's first view is switched on or off. The domain is logged and the
// CTC connections are marked changed in every case.
void setCurrentView(tagHPROC* hproc);

int32_t machine_viewAllSet(const tagMACHINE* machine, OCL* set);
int32_t machine_viewSet(const tagMACHINE* machine, OCL* set);
int32_t machine_HProcSet(const tagMACHINE* machine, OCL* set);
// The processors of all views, as machine_HProcSet.
int32_t machine_HProcCurrentSet(const tagMACHINE* machine, OCL* set);

// A new list (the caller frees it) of the other processors of the machine,
// in the order of HProc_allSet.
OCL HProc_findAlternateProcessors(const tagHPROC* hproc);
