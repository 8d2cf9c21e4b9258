/*
 * Implements the event types as small value holders: an event carries its key and id, and the
 * abort event sets both to 0. A container copies only the pointer, so a copied container refers to
 * the same event.
 */
#include "core/EventBase.h"

CEventBase::CEventBase() = default;
CEventBase::CEventBase(const CEventBase& other) = default;
CEventBase& CEventBase::operator=(const CEventBase& other) = default;
CEventBase::~CEventBase() = default;

int CEventBase::GetKey() const { return ekey; }
int CEventBase::GetID() const { return eid; }
void CEventBase::SetKey(int key) { ekey = key; }
void CEventBase::SetID(int id) { eid = id; }

CEventAbort::CEventAbort()
{
    eid = 0;
    ekey = 0;
}

CEventContainer::CEventContainer(CEventBase* event) : m_pEvent(event) {}
CEventContainer::CEventContainer(const CEventContainer& other) = default;
CEventContainer& CEventContainer::operator=(const CEventContainer& other) = default;
CEventContainer::~CEventContainer() = default;

CEventBase* CEventContainer::GetEvent() const { return m_pEvent; }
