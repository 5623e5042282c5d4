#include "customplotitem.h"

#include "chartplot.h"

#include <QCoreApplication>
#include <QPainter>
#include <QtMath>

bool CustomPlotItem::scaleMode = false;

namespace {

const QColor DATA_COLOUR(QStringLiteral("#00deec"));
const QColor LO_LIMIT_COLOUR(0, 177, 243);
const QColor HI_LIMIT_COLOUR(243, 177, 0);
const QColor LABEL_COLOUR(QStringLiteral("#999999"));
const QColor TICK_LABEL_COLOUR(QStringLiteral("#00bbbb"));

void setUpAxis(QCPAxis* axis, const QString& label)
{
    axis->setLabel(label);
    axis->setLabelColor(LABEL_COLOUR);
    axis->setTickLabelColor(TICK_LABEL_COLOUR);
    axis->setLabelFont(QFont(QStringLiteral("Arial"), 8));
    axis->setTickLabelFont(QFont(QStringLiteral("Arial"), 9));
    axis->setLabelPadding(0);
}

} // namespace

CustomPlotItem::CustomPlotItem(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setFlag(QQuickItem::ItemHasContents, true);
    setAcceptedMouseButtons(Qt::AllButtons);
    setAcceptHoverEvents(true);
    setAcceptTouchEvents(true);
    // The chart paints in software: its buffers are composed into an image, which is uploaded
    // once, rather than each buffer being drawn into a framebuffer object.
    setRenderTarget(QQuickPaintedItem::Image);
    setOpaquePainting(true);
    setPerformanceHint(QQuickPaintedItem::FastFBOResizing, true);

    connect(this, &QQuickItem::widthChanged, this, &CustomPlotItem::updateCustomPlotSize);
    connect(this, &QQuickItem::heightChanged, this, &CustomPlotItem::updateCustomPlotSize);
}

CustomPlotItem::~CustomPlotItem() = default;

QCustomPlot* CustomPlotItem::customPlot() const
{
    return m_CustomPlot.get();
}

void CustomPlotItem::initCustomPlot()
{
    m_CustomPlot = std::make_unique<ChartPlot>();
    m_dataGraph = m_loLimitGraph = m_hiLimitGraph = -1;
    m_changes = WholeChart;
    m_CustomPlot->setOpenGl(true, 0);
    updateCustomPlotSize();

    setUpAxis(m_CustomPlot->xAxis, tr("t, sec."));
    setUpAxis(m_CustomPlot->yAxis, tr("P, kPa"));
    m_CustomPlot->xAxis->setRange(-0.1, 60);
    m_CustomPlot->yAxis->setRange(-1, 1200);

    m_CustomPlot->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom | QCP::iSelectAxes);
    m_CustomPlot->setBackground(QBrush(Qt::black));

    connect(m_CustomPlot.get(), &QCustomPlot::afterReplot, this, &CustomPlotItem::onCustomReplot);
    connect(m_CustomPlot.get(), &QCustomPlot::selectionChangedByUser, this,
            &CustomPlotItem::handleSelectionChange);

    replot();
}

void CustomPlotItem::paint(QPainter* painter)
{
    if (!m_CustomPlot)
        return;
    if (m_CustomPlot->drawBuffers(painter)) {
        // The chart covers whole pixels only; the rounded-up edge would otherwise show stale memory.
        for (const QRect& edge : QRegion(QRect(QPoint(), size().toSize())).subtracted(m_CustomPlot->viewport()))
            painter->fillRect(edge, Qt::black);
        return;
    }
    // An image rather than a pixmap: the scene graph may call this from its render thread.
    QImage picture(size().toSize(), QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull())
        return;
    // The chart covers whole pixels only; the rounded-up edge would otherwise show stale memory.
    picture.fill(Qt::black);
    QCPPainter chartPainter(&picture);
    m_CustomPlot->toPainter(&chartPainter);
    chartPainter.end();
    painter->drawImage(QPoint(0, 0), picture);
}

void CustomPlotItem::addDataTrack()
{
    m_dataGraph = addTrack(DATA_COLOUR);
}

void CustomPlotItem::addLoLimitTrack()
{
    m_loLimitGraph = addTrack(LO_LIMIT_COLOUR);
}

void CustomPlotItem::addHiLimitTrack()
{
    m_hiLimitGraph = addTrack(HI_LIMIT_COLOUR);
}

int CustomPlotItem::addTrack(const QColor& colour)
{
    if (!m_CustomPlot)
        return -1;
    auto* track = new ChartGraph(m_CustomPlot->xAxis, m_CustomPlot->yAxis);
    QPen pen(colour);
    pen.setStyle(Qt::SolidLine);
    pen.setWidth(2);
    track->setPen(pen);
    return m_CustomPlot->graphCount() - 1;
}

QCPGraph* CustomPlotItem::graph(int index) const
{
    if (!m_CustomPlot || index < 0 || index >= m_CustomPlot->graphCount())
        return nullptr;
    return m_CustomPlot->graph(index);
}

void CustomPlotItem::addDataPoint(float x, float y)
{
    addPoint(m_dataGraph, x, y);
}

void CustomPlotItem::addLoLimitPoint(float x, float y)
{
    addPoint(m_loLimitGraph, x, y);
}

void CustomPlotItem::addHiLimitPoint(float x, float y)
{
    addPoint(m_hiLimitGraph, x, y);
}

void CustomPlotItem::addPoint(int index, float x, float y)
{
    QCPGraph* track = graph(index);
    if (!track)
        return;
    // Only a point after the last one of the curve is drawn alone; one that sorts in earlier, or
    // one of a limit line, changes lines already drawn.
    const QSharedPointer<QCPGraphDataContainer> points = track->data();
    const bool appended = index == m_dataGraph && (points->isEmpty() || x >= (points->constEnd() - 1)->key);
    m_changes |= appended ? NewPoints : WholeChart;
    track->addData(x, y);
}

void CustomPlotItem::removeDataPoints()
{
    removePoints(m_dataGraph);
}

void CustomPlotItem::removeLoLimitPoints()
{
    removePoints(m_loLimitGraph);
}

void CustomPlotItem::removeHiLimitPoints()
{
    removePoints(m_hiLimitGraph);
}

void CustomPlotItem::removePoints(int index)
{
    if (QCPGraph* track = graph(index)) {
        track->data()->clear();
        m_changes |= WholeChart;
    }
}

void CustomPlotItem::setRangeX(float min, float max)
{
    if (m_CustomPlot)
        setRange(m_CustomPlot->xAxis, min, max);
}

void CustomPlotItem::setRangeY(float min, float max)
{
    if (m_CustomPlot)
        setRange(m_CustomPlot->yAxis, min, max);
}

void CustomPlotItem::setRange(QCPAxis* axis, float min, float max)
{
    const QCPRange before = axis->range();
    axis->setRange(min, max);
    if (axis->range() != before)
        m_changes |= WholeChart;
}

void CustomPlotItem::zoom(float scale)
{
    if (!m_CustomPlot)
        return;
    const QList<QCPAxis*> selected = m_CustomPlot->selectedAxes();
    if (selected.size() == 1) {
        if (selected.first() == m_CustomPlot->yAxis)
            zoomAxis(m_CustomPlot->yAxis, scale);
        else if (selected.first() == m_CustomPlot->xAxis)
            zoomAxis(m_CustomPlot->xAxis, scale);
        return;
    }
    scaleAxis(m_CustomPlot->xAxis, scale);
    scaleAxis(m_CustomPlot->yAxis, scale);
    replot();
}

void CustomPlotItem::zoomAxis(QCPAxis* axis, float scale)
{
    if (!m_CustomPlot || !axis)
        return;
    scaleAxis(axis, scale);
    replot();
}

void CustomPlotItem::scaleAxis(QCPAxis* axis, float scale)
{
    const QCPRange range = axis->range();
    const float d = static_cast<float>((scale - 1) * (range.upper - range.lower));
    const float lower = static_cast<float>(range.lower + d);
    const float upper = static_cast<float>(range.upper - d);
    // From a factor of 1.5 the ends would meet or cross, which would turn a zoom-in into nothing
    // or into a zoom-out.
    if (lower < upper)
        axis->setRange(lower, upper);
}

void CustomPlotItem::replot()
{
    if (!m_CustomPlot)
        return;
    // Asked for without a change made here: the chart may have been changed directly.
    if (m_changes == NoChange)
        m_changes = WholeChart;
    requestRedraw();
}

void CustomPlotItem::requestRedraw()
{
    // Every request until the next frame is served by one redraw; without a window there is no
    // frame to wait for.
    if (window())
        polish();
    else
        redraw();
}

void CustomPlotItem::updatePolish()
{
    redraw();
}

void CustomPlotItem::redraw()
{
    // An item without an area yet is drawn once it has one.
    if (!m_CustomPlot || m_changes == NoChange || m_CustomPlot->viewport().isEmpty())
        return;
    if (m_changes & WholeChart) {
        // Its end is reported by afterReplot (onCustomReplot).
        m_CustomPlot->replot(QCustomPlot::rpRefreshHint);
        return;
    }
    QRect dirty;
    if (m_changes & NewPoints) {
        auto* curve = static_cast<ChartGraph*>(graph(m_dataGraph));
        const std::optional<QRect> area = m_CustomPlot->drawTail(curve, m_undrawnFrom);
        if (!area) {
            m_CustomPlot->replot(QCustomPlot::rpRefreshHint);
            return;
        }
        dirty = *area;
        m_undrawnFrom = curve->dataCount();
    }
    if (m_changes & AxesSelection) {
        m_CustomPlot->replotAxes();
        dirty = QRect(QPoint(), size().toSize());
    }
    m_changes = NoChange;
    if (!dirty.isEmpty())
        update(dirty);
}

void CustomPlotItem::selectXAxes()
{
    if (m_CustomPlot)
        selectAxis(m_CustomPlot->xAxis);
}

void CustomPlotItem::selectYAxes()
{
    if (m_CustomPlot)
        selectAxis(m_CustomPlot->yAxis);
}

void CustomPlotItem::selectAxis(QCPAxis* axis)
{
    // Selected labels are drawn in bold and may move the axes: then the whole chart is drawn.
    m_changes |= axisLabelsSelected() ? WholeChart : AxesSelection;
    m_CustomPlot->deselectAll();
    axis->setSelectedParts(QCPAxis::spAxis);
    requestRedraw();
}

void CustomPlotItem::unselectAxes()
{
    if (!m_CustomPlot)
        return;
    m_changes |= axisLabelsSelected() ? WholeChart : AxesSelection;
    m_CustomPlot->deselectAll();
    requestRedraw();
}

bool CustomPlotItem::axisLabelsSelected() const
{
    const QCPAxis::SelectableParts labels = QCPAxis::spTickLabels | QCPAxis::spAxisLabel;
    return (m_CustomPlot->xAxis->selectedParts() & labels) || (m_CustomPlot->yAxis->selectedParts() & labels);
}

void CustomPlotItem::postMouseEvent(QMouseEvent* event)
{
    QCoreApplication::postEvent(m_CustomPlot.get(),
                                new QMouseEvent(event->type(), event->localPos(), event->button(),
                                                event->buttons(), event->modifiers()));
}

void CustomPlotItem::mousePressEvent(QMouseEvent* event)
{
    if (!m_CustomPlot) {
        QQuickPaintedItem::mousePressEvent(event);
        return;
    }
    postMouseEvent(event);
    emit sceneManipulated();
}

void CustomPlotItem::mouseMoveEvent(QMouseEvent* event)
{
    if (m_CustomPlot)
        postMouseEvent(event);
}

void CustomPlotItem::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_CustomPlot)
        postMouseEvent(event);
}

void CustomPlotItem::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_CustomPlot)
        postMouseEvent(event);
}

void CustomPlotItem::wheelEvent(QWheelEvent* event)
{
    if (!m_CustomPlot) {
        QQuickPaintedItem::wheelEvent(event);
        return;
    }
    // 120 per notch: one notch away from the user gives 1.1, one towards 0.9.
    zoom(event->angleDelta().y() / 1200.0f + 1);
    emit sceneManipulated();
}

void CustomPlotItem::touchEvent(QTouchEvent* event)
{
    const QList<QTouchEvent::TouchPoint>& points = event->touchPoints();
    if (!m_CustomPlot || (points.size() < 2 && !scaleMode)) {
        // Ignored, so Qt Quick turns one finger into mouse events and the chart pans.
        QQuickPaintedItem::touchEvent(event);
        return;
    }
    // Lifting the fingers ends the pinch, also when the last two leave together.
    const bool fingersLifted = event->type() == QEvent::TouchEnd || event->type() == QEvent::TouchCancel;
    if (points.size() < 2 || fingersLifted) {
        // The rest of a pinch is swallowed, so the finger left on the screen does not pan.
        scaleMode = !fingersLifted;
        return;
    }
    scaleMode = true;

    const QTouchEvent::TouchPoint& first = points.first();
    const QTouchEvent::TouchPoint& last = points.last();
    const qreal startDistance = QLineF(first.startPos(), last.startPos()).length();
    const qreal distance = QLineF(first.pos(), last.pos()).length();
    const qreal diagonal = qSqrt(qreal(m_CustomPlot->width()) * m_CustomPlot->width()
                                 + qreal(m_CustomPlot->height()) * m_CustomPlot->height());
    if (diagonal <= 0)
        return;
    const qreal factor = distance > startDistance ? 1 + (distance - startDistance) / diagonal / 5
                                                  : 1 - (startDistance - distance) / diagonal / 5;
    zoom(float(factor));
    replot();
    emit sceneManipulated();
}

void CustomPlotItem::updateCustomPlotSize()
{
    if (!m_CustomPlot)
        return;
    const QRect area(0, 0, int(width()), int(height()));
    m_CustomPlot->setGeometry(area);
    m_CustomPlot->setViewport(area);
    m_changes |= WholeChart;
    requestRedraw();
}

void CustomPlotItem::onCustomReplot()
{
    // Also after the chart's own replots (a drag): whatever was waiting is drawn now.
    m_changes = NoChange;
    if (QCPGraph* curve = graph(m_dataGraph))
        m_undrawnFrom = curve->dataCount();
    update();
}

void CustomPlotItem::handleSelectionChange()
{
    if (m_CustomPlot && m_CustomPlot->selectedAxes().isEmpty())
        emit selectionChanged(true);
}
