#pragma once

// The base of every event: an identifier that travels back with results and
// a key that selects the handler.
class CEventBase
{
public:
    CEventBase();
    CEventBase(const CEventBase& other);
    CEventBase& operator=(const CEventBase& other);
    virtual ~CEventBase();

    virtual int GetKey() const;
    virtual int GetID() const;
    void SetKey(int key);
    void SetID(int id);

    int eid = 0;
    int ekey = 0;
};

// Key 0 ends the run loop of every worker thread.
class CEventAbort : public CEventBase
{
public:
    CEventAbort();
};

// One entry of an event queue. It does not own its event: whoever takes a
// container out of a queue deletes the event first, then the container.
class CEventContainer
{
public:
    explicit CEventContainer(CEventBase* event = nullptr);
    CEventContainer(const CEventContainer& other);
    CEventContainer& operator=(const CEventContainer& other);
    virtual ~CEventContainer();

    CEventBase* GetEvent() const;

private:
    CEventBase* m_pEvent;
};
