#pragma once

#include <QList>
#include <QObject>

#include "model/VariantParameter.h"

class CDataFunctions;
class CLumoraData;
class CProjectorData;

// The off-line simulation of demo mode: Lumora works without any
// projector, its projector records filled with fixed demo values.
//
// The main window hands every command to SendCommand before it hands the
// same command to the request layer, which then completes it locally with
// result 0. SendCommand applies what the command would have done on a
// projector to the target records, so that the pages and the projector
// list see the changed values as after a real exchange. A refresh
// (command 1) fills a record with the demo values the first time it names
// the record; later refreshes keep what was set since.
//
// Both links are set by the owner and not owned. Everything runs on the GUI
// thread; the records are read and written without the data lock.
class CCreateDemoData : public QObject
{
    Q_OBJECT

public:
    // The four demo models: model texts; the projector name is the model
    // text followed by " Series". A (the default, and id 4 on), B (id 1),
    // C (id 2), D (id 3), as the shipped model profile names them.
    static constexpr char ModelA[] = "HL-E200";
    static constexpr char ModelB[] = "HL-B500";
    static constexpr char ModelC[] = "HL-U900";
    static constexpr char ModelD[] = "HL-U950";
    static constexpr char SeriesSuffix[] = " Series";

    explicit CCreateDemoData(QObject* parent = nullptr);
    ~CCreateDemoData() override;

    void SetLumoraData(CLumoraData* data) { m_LumoraData = data; }
    void SetDataFunctions(CDataFunctions* functions) { m_DataFunctions = functions; }
    CLumoraData* GetLumoraData() const { return m_LumoraData; }
    CDataFunctions* GetDataFunctions() const { return m_DataFunctions; }

    // The arguments of a command request. Commands above 177 go on to the
    // request layer unchanged; every other command is applied to the
    // records of the targets that the data store holds.
    void SendCommand(int command, QList<CVariantParameter>* params, int from, int act,
                     QList<int>* targets, int ackKey, bool cache, bool log);

    // Fills the records of the listed ids with the demo values (first
    // fill) or repeats the values that every refresh sets (a record filled
    // before keeps its edited values).
    void SetDemoData(QList<int>* targets);

private:
    void f_ApplyCommand(CProjectorData* record, int command, const QList<CVariantParameter>* params,
                        int act);

    CLumoraData* m_LumoraData = nullptr;
    CDataFunctions* m_DataFunctions = nullptr;
};
