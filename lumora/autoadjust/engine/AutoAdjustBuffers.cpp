/*
 * Builds the shared block on first use, zeroed, on the heap.
 */
#include "autoadjust/engine/AutoAdjustBuffers.h"

#include <memory>

CAutoAdjustBuffers& CAutoAdjustBuffers::Shared()
{
    static std::unique_ptr<CAutoAdjustBuffers> buffers(new CAutoAdjustBuffers());
    return *buffers;
}
