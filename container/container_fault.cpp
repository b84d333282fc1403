/*
 * Reduces a detailed container status to the single result code given to callers, with several
 * faults sharing a code.
 */
#include "container/container_fault.h"

TyxResult ResultCode(const ContainerStatus& status) {
    switch (status.fault) {
    case ContainerFault::None:
        return S_OK;
    case ContainerFault::NullPath:
        return E_INVALIDARG;
    case ContainerFault::NoTempName:
    case ContainerFault::TempWrite:
    case ContainerFault::NotCompressed:
    case ContainerFault::NotInflated:
    case ContainerFault::NotTyx:
    case ContainerFault::InflatedTooLarge:
        return E_FAIL;
    case ContainerFault::InflatedUnreadable:
    case ContainerFault::MemberFileUnmade:
        // The system's error number is passed on unchanged, so whoever makes one of these faults
        // must fill in systemError.
        return status.systemError;
    case ContainerFault::HeaderCut:
    case ContainerFault::LengthCut:
    case ContainerFault::RecordCut:
    case ContainerFault::MemberFileWrite:
    case ContainerFault::TooManyRecords:
        break;
    }
    // Shared by the faults that break out of the switch: data cut short, a failed member write and
    // too many records.
    return E_ACCESSDENIED;
}
