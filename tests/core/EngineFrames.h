#pragma once

// Frames written by the engine's own frame writer and request parameters,
// for the tests that drive the engine without a network.

#include <QByteArray>
#include <QList>

#include <initializer_list>

#include "core/CommandFunctions.h"
#include "model/VariantParameter.h"

inline QByteArray Frame(int classByte, int command, const QByteArray& data)
{
    QByteArray frame;
    CCommandFunctions::MakeFrame(frame, classByte, command, data.size(), &data);
    return frame;
}

// Parameters of a request, each set with SetLongLong.
inline QList<CVariantParameter> Ints(std::initializer_list<qint64> values)
{
    QList<CVariantParameter> list;
    for (qint64 value : values) {
        CVariantParameter parameter;
        parameter.SetLongLong(value);
        list.append(parameter);
    }
    return list;
}
