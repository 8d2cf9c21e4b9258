#pragma once

#include <QString>
#include <QWidget>

class AdjustmentPlusMinusWidget;
class CDesignStyle;
class QCheckBoxEx;

namespace Ui {
class EdgeBlendingInputWidget;
}

// The controls of one edge-blending side: an on/off switch, the range (the
// width of the blend zone) and the position (the zone's offset from the
// panel edge). It keeps the side's values in projector pixels and the limit
// the opposite side leaves, lowers the inputs' maxima under that limit
// (the values themselves are never clamped by it), and reports each change
// twice: to the drawing at once in drawing pixels (DispValueChangedEvent)
// and to the page when it is committed, in projector pixels
// (ValueChangedEvent). It never sends a request itself.
//
// The side code comes from SetSideCode, which the page calls when it builds
// its form; an input without one (code 0) emits nothing. A scale that is 0
// or not finite (no SetValues yet, or a panel size of 0) makes the drawing
// values undefined: the input then emits no display values and takes no
// drags.
class EdgeBlendingInputWidget : public QWidget
{
    Q_OBJECT

public:
    explicit EdgeBlendingInputWidget(QWidget* parent = nullptr);
    ~EdgeBlendingInputWidget() override;

    // 1 top, 2 bottom, 3 right, 4 left; any other code is refused and the
    // code stays. Shows the side's own title and, for left and right,
    // stacks the controls into the tall arrangement of the page's sides.
    void SetSideCode(int ctl);
    // The title text and, when a style is given, the look of the controls.
    void SetTitle(const QString& title, CDesignStyle* style);
    // The side's values from the projector record; a range or range
    // maximum of 0 or less becomes 1. Does not apply the limit.
    void SetValues(bool on, int range, int rangeMax, int position, int positionMax, double scale);
    // What the opposite side leaves; lowers the inputs' maxima.
    void SetLimit(int limit);
    // Whether the page allows the side to be changed at all. Not allowed
    // shows 1 and 0 and an unchecked switch; the values are kept.
    void SetInputEnabled(bool allowed);

    // The side's own title: "Control Top", "Control Bottom", "Control
    // Right" or "Control Left" as translated; empty for no side.
    QString SideTitle(int ctl) const;

    int SideCode() const { return m_nCtl; }
    bool IsSideOn() const { return m_bSideOn; }
    int Range() const { return m_nRange; }
    int RangeMaximum() const { return m_nRangeMax; }
    int Position() const { return m_nPosition; }
    int PositionMaximum() const { return m_nPositionMax; }
    int Limit() const { return m_nLimit; }
    double Scale() const { return m_dScale; }

public slots:
    void on_checkBox_clicked();
    void OnRangeValChanged(int val);
    void OnPositionValChanged(int val);
    // A drag on the drawing: val in drawing pixels. The ctl argument is not
    // read; the connection fixes the side.
    void OnDrawWidgetChanged(int ctl, int valType, int val, bool isFinish);

signals:
    // Range and position in drawing pixels; valType 1 on/off, 2 range,
    // 3 position, 4 all.
    void DispValueChangedEvent(int ctl, int valType, bool enable, int range, int position);
    // Range and position in projector pixels; valType 1, 2 or 3.
    void ValueChangedEvent(int ctl, int valType, bool enable, int range, int position);

private:
    void f_UpdateLimits();
    void f_UpdateInputs(bool d);
    void f_EmitDisplay(int valType);
    void f_EmitCommitted(int valType);
    void f_ArrangeTall();

    AdjustmentPlusMinusWidget* f_RangeInput() const;
    AdjustmentPlusMinusWidget* f_PositionInput() const;

    QString m_strTitleTop;
    QString m_strTitleBottom;
    QString m_strTitleLeft;
    QString m_strTitleRight;
    Ui::EdgeBlendingInputWidget* ui = nullptr;
    QString m_strEnabledTextStyle;
    QString m_strDisabledTextStyle;
    int m_nPosition = 0;
    int m_nPositionMax = 0;
    int m_nRange = 1;
    int m_nRangeMax = 1;
    bool m_bSideOn = false;
    int m_nCtl = 0;
    int m_nLimit = 0;
    double m_dScale = 0.0;
};
