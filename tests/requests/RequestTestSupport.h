#pragma once

#include <QList>
#include <QMutexLocker>
#include <QString>
#include <QStringList>

#include <memory>

#include "StoreTestSupport.h"

#include "core/CommandFunctions.h"
#include "core/CommandFunctionsEvent.h"
#include "core/EventBase.h"
#include "model/ProjectorData.h"

// Fixtures of the request-layer and demo tests. They never run an engine
// operation: the engine's own queued call that would start one is cut, so
// what a request queued stays in the records' pending lists to be read,
// and no connection is ever opened. The records point at 127.0.0.1 all the
// same.

// A store as the main window builds it, with its engine kept from running.
inline std::unique_ptr<CLumoraData> MakeQuietStore(const QString& profilePath = ShippedProfilePath())
{
    auto store = MakeStore(QStringList(), profilePath);
    CCommandFunctions* engine = store->m_CommandFunctions;
    QObject::disconnect(engine, &CCommandFunctions::CheckCommand, engine,
                        &CCommandFunctions::f_OnCheckCommand);
    return store;
}

inline CProjectorData* AddLoopbackProjector(CLumoraData& store, int id)
{
    CProjectorData* record = store.CreateProjector(id);
    if (record) {
        record->m_Address = QStringLiteral("127.0.0.1");
        record->m_PortText = QStringLiteral("7142");
    }
    return record;
}

// The operations waiting in the record's queue, oldest first.
inline QList<CCommandFunctionsEvent*> PendingOperations(CProjectorData* record)
{
    QList<CCommandFunctionsEvent*> events;
    QMutexLocker locker(&record->m_QueueMutex);
    for (CEventContainer* container : qAsConst(record->m_PendingList))
        events.append(dynamic_cast<CCommandFunctionsEvent*>(container->GetEvent()));
    return events;
}

inline void DropPendingOperations(CProjectorData* record)
{
    QMutexLocker locker(&record->m_QueueMutex);
    for (CEventContainer* container : qAsConst(record->m_PendingList)) {
        delete container->GetEvent();
        delete container;
    }
    record->m_PendingList.clear();
}

inline QList<CVariantParameter> Params(const QVariantList& values)
{
    QList<CVariantParameter> list;
    for (const QVariant& value : values) {
        CVariantParameter p;
        switch (value.type()) {
        case QVariant::String: p.SetString(value.toString()); break;
        case QVariant::Bool: p.SetBool(value.toBool()); break;
        case QVariant::DateTime: p.SetDateTime(value.toDateTime()); break;
        case QVariant::ByteArray: p.SetByteArray(value.toByteArray()); break;
        default: p.SetInt(value.toInt()); break;
        }
        list.append(p);
    }
    return list;
}
