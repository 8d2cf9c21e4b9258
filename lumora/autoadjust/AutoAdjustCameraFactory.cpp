#include "autoadjust/AutoAdjustCamera.h"

#include "autoadjust/AutoAdjustQtCamera.h"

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
