/*
 * Deletes the port here, where PortTCP.h makes the forward-declared type complete.
 */
#include "core/Transport.h"

#include "base/ExceptionLog.h"
#include "core/PortTCP.h"

CTransport::CTransport(QObject* parent) : QObject(parent) {}

CTransport::~CTransport()
{
    try {
        delete m_pPort;
        m_pPort = nullptr;
    }
    LUMORA_CATCH_AND_LOG
}
