#pragma once

#include "core/EventThread.h"

// The common base of the command engine, the request layer and the
// communication log. It adds nothing to the worker base.
class CLumoraThread : public CEventThread
{
    Q_OBJECT

public:
    using CEventThread::CEventThread;
};
