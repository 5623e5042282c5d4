#pragma once

#include <QQuickPaintedItem>

#include <qcustomplot.h>

#include <memory>

class ChartGraph;
class ChartPlot;

/// The pressure chart of one check as a Qt Quick item: a QCustomPlot chart that is never shown as
/// a widget, with the pointer gestures passed on to it. A redraw asked for is made once before the
/// next frame and draws only what changed since the last one: the new points of the curve, the
/// axes' selection, or the whole chart when the axes, the size or the other lines changed.
class CustomPlotItem : public QQuickPaintedItem
{
    Q_OBJECT
public:
    explicit CustomPlotItem(QQuickItem* parent = nullptr);
    ~CustomPlotItem() override;

    /// Creates and sets up the chart; every other operation does nothing before this call.
    Q_INVOKABLE void initCustomPlot();

    void paint(QPainter* painter) override;

    /// The chart, null before `initCustomPlot`.
    QCustomPlot* customPlot() const;

public slots:
    void addDataTrack();
    void addLoLimitTrack();
    void addHiLimitTrack();
    /// Append one point (time in s, pressure in kPa); nothing is redrawn.
    void addDataPoint(float x, float y);
    void addLoLimitPoint(float x, float y);
    void addHiLimitPoint(float x, float y);
    void removeDataPoints();
    void removeLoLimitPoints();
    void removeHiLimitPoints();
    /// Set the time (x) or pressure (y) range; nothing is redrawn.
    void setRangeX(float min, float max);
    void setRangeY(float min, float max);
    /// Zooms the one selected axis, or both when none or both are selected; above 1 narrows.
    void zoom(float scale);
    void zoomAxis(QCPAxis* axis, float scale);
    void replot();
    void selectXAxes();
    void selectYAxes();
    void unselectAxes();

signals:
    /// The user pressed, scrolled or pinched the chart.
    void sceneManipulated();
    /// With true when a selection made by the user leaves no axis selected.
    void selectionChanged(bool hide);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void touchEvent(QTouchEvent* event) override;
    /// Makes the redraw asked for since the last frame.
    void updatePolish() override;

private slots:
    void updateCustomPlotSize();
    void onCustomReplot();
    void handleSelectionChange();

private:
    /// What must be drawn anew at the next redraw.
    enum Change { NoChange = 0, NewPoints = 1, AxesSelection = 2, WholeChart = 4 };

    void requestRedraw();
    void redraw();
    void setRange(QCPAxis* axis, float min, float max);
    bool axisLabelsSelected() const;
    int addTrack(const QColor& colour);
    QCPGraph* graph(int index) const;
    void addPoint(int index, float x, float y);
    void removePoints(int index);
    void selectAxis(QCPAxis* axis);
    /// Narrows (scale above 1) or widens the axis by (scale - 1) of its span at each end; an axis
    /// whose ends would meet or cross keeps its range.
    static void scaleAxis(QCPAxis* axis, float scale);
    void postMouseEvent(QMouseEvent* event);

    std::unique_ptr<ChartPlot> m_CustomPlot;
    int m_changes = NoChange;
    // The first point of the data graph that is not drawn yet.
    int m_undrawnFrom = 0;
    int m_dataGraph = -1;
    int m_loLimitGraph = -1;
    int m_hiLimitGraph = -1;

    /// True while a two-finger gesture lasts, on whichever chart it began.
    static bool scaleMode;
};
