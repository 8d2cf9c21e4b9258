// The camera list's factory lives beside the page: the camera interface
// knows none of the cameras that implement it.
#include "autoadjust/camera/AutoAdjustCamera.h"

#include "autoadjust/camera/AutoAdjustQtCamera.h"

namespace {

CAutoAdjustCamera::Factory& CurrentFactory()
{
    static CAutoAdjustCamera::Factory factory;
    return factory;
}

} // namespace

void CAutoAdjustCamera::SetFactory(Factory factory)
{
    CurrentFactory() = std::move(factory);
}

CAutoAdjustCamera* CAutoAdjustCamera::Create()
{
    if (CurrentFactory())
        return CurrentFactory()();
    return new CQtCamera();
}
