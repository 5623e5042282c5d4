#pragma once

#include <qcustomplot.h>

#include <optional>

/// A graph that can draw its newest points alone, onto what it has drawn before.
class ChartGraph : public QCPGraph
{
public:
    ChartGraph(QCPAxis* keyAxis, QCPAxis* valueAxis);

    /// Draws the line from point `from - 1` to the last point with the graph's own drawing
    /// (adaptive sampling included); returns the pixels it may have touched.
    QRect drawTail(QCPPainter* painter, int from);
};

/// The chart behind CustomPlotItem. Its graphs lie on a buffered layer of their own above the
/// axes, and the axes on another, so that new points can be drawn alone onto the curves' buffer
/// and a selected axis alone onto its buffer; the item shows the buffers of the last drawing
/// instead of drawing the chart again at every paint.
class ChartPlot : public QCustomPlot
{
public:
    ChartPlot();

    /// Paints the background and the buffers as they are; false when the buffers cannot be read
    /// (OpenGL buffers), and the caller draws the chart itself.
    bool drawBuffers(QPainter* painter) const;
    /// Draws the points of `graph` from `from` on onto the curves' buffer; the pixels touched, or
    /// nothing when the buffers need a whole replot first.
    std::optional<QRect> drawTail(ChartGraph* graph, int from);
    /// Draws the axes' layer alone, as after a change of their selection.
    void replotAxes();
};
