/*
 * Builds a gamma page with all it depends on and turns the signals it emits into values that a
 * test can compare. The constructor fills a projector record and the selection, hands the store to
 * the page, and connects the recorder last. A test then alters the record or the profile, works
 * the page, and compares sent with the requests it expects. GammaSent has equality and a
 * toString() so that QCOMPARE can check it and print it.
 */
#pragma once

// A gamma page on a store with one projector that the page can adjust: six
// points, connected, awake, every gamma-tone function of its model, mode
// on. The requests the page emits are recorded in order; the prompt
// answers the confirmations. Link lumora_pages and lumora_test_support.

#include "model/ModelProfile.h"
#include "model/ProjectorData.h"
#include "pages/GammaTabWidget.h"
#include "store/LumoraData.h"
#include "widgets/DesignStyle.h"

#include "ScriptedPrompt.h"
#include "StoreTestSupport.h"

#include <QList>
#include <QString>

#include <memory>

// One request as the page emitted it.
struct GammaSent
{
    QString kind; // "colour", "one", "three", "mode", "save", "load"
    QList<int> targets;
    // In the order of the signal's parameters, without the targets and the closing pointer: value,
    // point, colour for "colour", and r, g, b, point for "three".
    QList<int> args;
    bool operator==(const GammaSent& o) const
    {
        return kind == o.kind && targets == o.targets && args == o.args;
    }
};

// Qt Test finds this overload by the argument's type when a QCOMPARE fails, and frees the result
// with delete[], hence qstrdup(). Kind "one" with target 5 and arguments 10 and 2 reads "one(5 ;
// 10 2)".
inline char* toString(const GammaSent& s)
{
    QString text = s.kind + QLatin1Char('(');
    for (int t : s.targets)
        text += QString::number(t) + QLatin1Char(' ');
    text += QLatin1Char(';');
    for (int a : s.args)
        text += QLatin1Char(' ') + QString::number(a);
    return qstrdup(qPrintable(text + QLatin1Char(')')));
}

// The page keeps pointers to members and the connections capture this, so a fixture has to stay
// where it was built. It contains a widget and therefore needs a QApplication first.
struct GammaPageFixture
{
    static constexpr int Id = 5;

    explicit GammaPageFixture(bool withStyle = true)
        : store(MakeStore())
    {
        SetAllFunctions(true);
        projector = store->CreateProjector(Id);
        projector->m_ModelProfile = &profile;
        projector->m_ConnectionState = 3;
        projector->m_PowerSaveStandby.SetBool(false);
        projector->m_GammaToneMode.SetUChar(1);
        projector->m_GammaTonePoints.SetUChar(6);
        projector->m_GammaToneRange.SetInt(1563);
        projector->m_GammaToneTable.SetUChar(0);
        // The three lists must have as many entries as m_GammaTonePoints says, because SetValue()
        // writes by index and does not grow them.
        for (QVector<CVariantParameter>* list :
             {&projector->m_GammaTone0, &projector->m_GammaTone1, &projector->m_GammaTone2})
            list->resize(6);
        SelectProjectors({Id});
        page.SetData(store.get());
        if (withStyle)
            page.SetDesignStyle(&style);
        // Connected last, so whatever the page emits while it takes over its data and style is not
        // recorded.
        Record();
    }

    // Writes to the profile in place; the record only points at it, so a later call changes what
    // the projector can do without touching the record.
    void SetAllFunctions(bool on)
    {
        for (bool* flag : {&profile.GammaToneFunctions, &profile.ReqGammaToneAdjustmentPoints,
                           &profile.ReqGammaToneParameter, &profile.SetGammaToneParameter,
                           &profile.StoreGammaToneParameter, &profile.ReqGammaToneTableSelect,
                           &profile.SetGammaToneTableSelect, &profile.ReqGammaToneMode,
                           &profile.SetGammaToneMode})
            *flag = on;
    }

    // Projector entries for the ids, all of them laid out.
    void SelectProjectors(const QList<int>& ids)
    {
        // Replaces the earlier selection. The constructor creates a record for Id only, so other
        // ids need one of their own if the page is to find it.
        store->m_ProjectorListSelection.clear();
        for (int id : ids) {
            PJ_LIST_SELECTION_INFO entry;
            entry.kind = 0;
            entry.id = id;
            store->m_ProjectorListSelection.append(entry);
        }
        store->m_LayoutedProjectors = ids;
    }

    // Colours 0 and 1 pick the first two lists, and any other number the third. The point must be
    // 0 to 5 and the value must fit in a char.
    void SetValue(int color, int point, int value)
    {
        QVector<CVariantParameter>& list = color == 0   ? projector->m_GammaTone0
                                           : color == 1 ? projector->m_GammaTone1
                                                        : projector->m_GammaTone2;
        list[point].SetChar(static_cast<char>(value));
    }

    // The value signal has three overloads, told apart only by their parameters, so each
    // connection needs a cast to pick one. The target list is copied during the signal, as the
    // pointer is the sender's, and the int pointer at the end is left alone.
    void Record()
    {
        using Colour = void (LumoraSubWidget::*)(QList<int>*, int, int, int, int*);
        using One = void (LumoraSubWidget::*)(QList<int>*, int, int, int*);
        using Three = void (LumoraSubWidget::*)(QList<int>*, int, int, int, int, int*);
        QObject::connect(&page, static_cast<Colour>(&LumoraSubWidget::PJSetGammaToneValueRequest),
                         [this](QList<int>* t, int value, int point, int color, int*) {
                             sent.append({QStringLiteral("colour"), *t, {value, point, color}});
                         });
        QObject::connect(&page, static_cast<One>(&LumoraSubWidget::PJSetGammaToneValueRequest),
                         [this](QList<int>* t, int value, int point, int*) {
                             sent.append({QStringLiteral("one"), *t, {value, point}});
                         });
        QObject::connect(&page, static_cast<Three>(&LumoraSubWidget::PJSetGammaToneValueRequest),
                         [this](QList<int>* t, int r, int g, int b, int point, int*) {
                             sent.append({QStringLiteral("three"), *t, {r, g, b, point}});
                         });
        QObject::connect(&page, &LumoraSubWidget::PJSetGammaToneModeRequest,
                         [this](QList<int>* t, int value, int*) {
                             sent.append({QStringLiteral("mode"), *t, {value}});
                         });
        QObject::connect(&page, &LumoraSubWidget::PJSaveGammaToneRequest,
                         [this](QList<int>* t, int memory, int*) {
                             sent.append({QStringLiteral("save"), *t, {memory}});
                         });
        QObject::connect(&page, &LumoraSubWidget::PJLoadGammaToneRequest,
                         [this](QList<int>* t, int memory, int*) {
                             sent.append({QStringLiteral("load"), *t, {memory}});
                         });
    }

    // The profile outlives the store, whose records point at it.
    CModelProfile profile;
    std::unique_ptr<CLumoraData> store;
    CDesignStyle style;
    CScriptedPrompt prompt;
    CProjectorData* projector = nullptr;
    // Declared after the store, the style and the prompt, so it is destroyed before them and its
    // pointers stay valid to the end.
    GammaTabWidget page;
    QList<GammaSent> sent;
};
