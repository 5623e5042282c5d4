/*
 * Extends a plotted curve without redrawing the whole chart. Axes and curves sit on separately
 * buffered layers, so new points can be painted straight onto the curves' existing buffer while
 * the axes are replotted on their own. The finished buffers can then be copied in layer order to
 * another painter.
 */
#include "chartplot.h"

#include <memory>

namespace {

const QString CURVES_LAYER = QStringLiteral("curves");
const QString AXES_LAYER = QStringLiteral("axes");

// The library keeps a buffer's pixmap and a layer's buffer to itself; a pointer to the protected
// member, taken in a derived class, reads them.
struct PixmapBuffer : QCPPaintBufferPixmap
{
    static const QPixmap& of(const QCPPaintBufferPixmap& buffer) { return buffer.*(&PixmapBuffer::mBuffer); }
};

struct LayerBuffer : QCPLayer
{
    static QSharedPointer<QCPAbstractPaintBuffer> of(const QCPLayer& layer)
    {
        return (layer.*(&LayerBuffer::mPaintBuffer)).toStrongRef();
    }
};

} // namespace

ChartGraph::ChartGraph(QCPAxis* keyAxis, QCPAxis* valueAxis)
    : QCPGraph(keyAxis, valueAxis)
{
}

QRect ChartGraph::drawTail(QCPPainter* painter, int from)
{
    const int count = mDataContainer->size();
    if (from >= count || !keyAxis() || !valueAxis())
        return {};
    // Starts one point early so that the new line joins the old: with 12 points and from 10,
    // points 9 to 11 are drawn.
    const int first = qMax(0, from - 1);
    const QSharedPointer<QCPGraphDataContainer> all = mDataContainer;
    QVector<QCPGraphData> points(all->constBegin() + first, all->constEnd());
    const double firstKey = points.first().key;
    const double lastKey = points.last().key;
    // The inherited draw paints whatever the container holds, so a temporary one with just the
    // tail stands in while `all` keeps the full data alive.
    mDataContainer = QSharedPointer<QCPGraphDataContainer>::create();
    mDataContainer->add(points, true);

    painter->save();
    painter->setClipRect(clipRect().translated(0, -1));
    applyDefaultAntialiasingHint(painter);
    draw(painter);
    painter->restore();
    // Without this the graph would be left with only its tail.
    mDataContainer = all;

    // Leaves room for the line's thickness and smoothing: a pen 2 wide gives 4 pixels on each
    // side.
    const int margin = qCeil(pen().widthF()) + 2;
    const double left = keyAxis()->coordToPixel(firstKey);
    const double right = keyAxis()->coordToPixel(lastKey);
    const QRect area = clipRect();
    // Taking the smaller and larger pixel keeps the rectangle valid on a reversed key axis. It
    // spans the full height because only the key range is measured.
    return QRect(QPoint(qFloor(qMin(left, right)) - margin, area.top()),
                 QPoint(qCeil(qMax(left, right)) + margin, area.bottom()))
        .intersected(area.adjusted(-margin, -margin, margin, margin));
}

ChartPlot::ChartPlot()
{
    addLayer(CURVES_LAYER, layer(QStringLiteral("overlay")), limAbove);
    // Legend and overlay stay unused; below the axes they share the grid's buffer.
    moveLayer(layer(QStringLiteral("legend")), layer(AXES_LAYER), limBelow);
    moveLayer(layer(QStringLiteral("overlay")), layer(AXES_LAYER), limBelow);
    layer(AXES_LAYER)->setMode(QCPLayer::lmBuffered);
    layer(CURVES_LAYER)->setMode(QCPLayer::lmBuffered);
    setCurrentLayer(CURVES_LAYER);
}

bool ChartPlot::drawBuffers(QPainter* painter) const
{
    // Checks every buffer before painting, so a false result leaves the painter untouched.
    for (const QSharedPointer<QCPAbstractPaintBuffer>& buffer : mPaintBuffers) {
        if (!dynamic_cast<const QCPPaintBufferPixmap*>(buffer.data()))
            return false;
    }
    if (mBackgroundBrush.style() != Qt::NoBrush)
        painter->fillRect(mViewport, mBackgroundBrush);
    for (const QSharedPointer<QCPAbstractPaintBuffer>& buffer : mPaintBuffers)
        painter->drawPixmap(0, 0, PixmapBuffer::of(static_cast<const QCPPaintBufferPixmap&>(*buffer)));
    return true;
}

std::optional<QRect> ChartPlot::drawTail(ChartGraph* graph, int from)
{
    QCPLayer* curves = layer(CURVES_LAYER);
    // Invalidated buffers await a full replot, so a tail painted now would be lost.
    if (!graph || graph->layer() != curves || hasInvalidatedPaintBuffers())
        return std::nullopt;
    const QSharedPointer<QCPAbstractPaintBuffer> buffer = LayerBuffer::of(*curves);
    if (!buffer || buffer->size() != viewport().size())
        return std::nullopt;
    // Painting starts without clearing the buffer, so the curve drawn earlier remains.
    std::unique_ptr<QCPPainter> painter(buffer->startPainting());
    if (!painter || !painter->isActive())
        return std::nullopt;
    const QRect area = graph->drawTail(painter.get(), from);
    // The painter must end before the buffer is told that painting is done.
    painter.reset();
    buffer->donePainting();
    return area;
}

void ChartPlot::replotAxes()
{
    // Replots the whole chart by itself when the buffers are not ready.
    layer(AXES_LAYER)->replot();
}
