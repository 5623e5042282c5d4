// Chart benchmark: the program's chart item in a Qt Quick window painted in software.
//
// Live: the simulated kit delivers its three sensors every 20 ms; as during a check, the readings
// of one sensor are buffered and flushed into the chart every 50 ms with the tracking window and
// one refresh per flush. Printed per size: CPU seconds of the GUI thread per wall second, and the
// kit's clock against the wall clock (below 1 when the GUI thread cannot keep the kit's pace).
//
// Replay: 10,000 smooth, noisy and oscillating points fed in the replay's batches and pace until
// the frame that shows them all, against a bare QCustomPlot of the same size drawing the same
// points into an image in the same run (medians). Then a tap on the axis buttons: selection to
// the next frame.
//
//   chart_bench [live seconds [replay rounds]]
#include "diagnostic/customplotitem.h"
#include "diagnostic/viewer.h"
#include "kit/democase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QTimer>
#include <QtMath>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

const QVector<QSize> sizes{{1366, 768}, {1920, 1080}};
constexpr int replayPoints = 10000;
constexpr float accuracy = 3;
constexpr float loLimit = 497;
constexpr float hiLimit = 503;

double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Runs the event loop until `done` is true or `timeoutMs` has passed; false on timeout.
bool runUntil(const std::function<bool()>& done, int timeoutMs = 120000)
{
    QElapsedTimer clock;
    clock.start();
    // Wakes the loop now and then to look at the clock; the loop sleeps in between.
    QTimer wake;
    wake.start(50);
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

/// One window holding the chart item as the chart frame sets it up.
struct ChartWindow
{
    explicit ChartWindow(QSize size)
    {
        window.resize(size);
        item = new CustomPlotItem(window.contentItem());
        item->setSize(size);
        QObject::connect(&window, &QQuickWindow::frameSwapped, [this] { ++frames; });
        window.show();
        runUntil([this] { return frames > 0; });
        item->initCustomPlot();
        item->addLoLimitTrack();
        item->addHiLimitTrack();
        item->addDataTrack();
    }

    // What the page does when a check starts: empty chart, limit lines.
    void startCheck()
    {
        item->removeDataPoints();
        item->removeLoLimitPoints();
        item->removeHiLimitPoints();
        item->replot();
        item->addLoLimitPoint(-100000, loLimit);
        item->addLoLimitPoint(100000, loLimit);
        item->addHiLimitPoint(-100000, hiLimit);
        item->addHiLimitPoint(100000, hiLimit);
        item->replot();
    }

    // Waits for the first frame that starts after now.
    void nextFrame()
    {
        const int before = frames;
        runUntil([&] { return frames > before; });
    }

    QQuickWindow window;
    CustomPlotItem* item = nullptr;
    int frames = 0;
};

/// The recording side of a live check, reduced to what reaches the chart.
class LiveFeed : public QObject
{
public:
    LiveFeed(DemoCase& kit, CustomPlotItem* chart)
        : m_kit(kit)
        , m_chart(chart)
    {
        connect(&kit, &iCase::valueChanged, this, [this](uchar index, float value, uint time, bool) {
            if (index == 0)
                m_buffer.append({float(time) / 1000.0f, value});
            m_kitTime = time;
        });
        m_flush.setInterval(50);
        connect(&m_flush, &QTimer::timeout, this, &LiveFeed::flush);
        m_flush.start();
    }

    uint kitTime() const { return m_kitTime; }

private:
    void flush()
    {
        // The pressure wanders and trembles a little, as on a regulator.
        const double t = m_kitTime / 1000.0;
        m_kit.setValue(0, float(500 + 2 * qSin(t / 3) + QRandomGenerator::global()->bounded(0.6)));
        if (m_buffer.isEmpty())
            return;
        for (const QPointF& point : qAsConst(m_buffer))
            m_chart->addDataPoint(float(point.x()), float(point.y()));
        scale(float(m_buffer.last().x()), float(m_buffer.last().y()));
        m_chart->replot();
        m_buffer.clear();
    }

    // The tracking window of a run: the last 20 s and 5 s ahead, the value +- the limits' span.
    void scale(float time, float value)
    {
        const float half = qMax(10 * accuracy, hiLimit - loLimit);
        const float lo = value - half;
        const float hi = value + half;
        const auto moved = [](float now, float old) { return (now - old) / old >= 0.01f || (now - old) / old <= -0.01f; };
        if (moved(lo, m_lo) || moved(hi, m_hi)) {
            m_lo = lo;
            m_hi = hi;
        }
        if (time < 20)
            m_chart->setRangeX(0, 25);
        else
            m_chart->setRangeX(time - 20, time + 5);
        m_chart->setRangeY(m_lo, m_hi);
    }

    DemoCase& m_kit;
    CustomPlotItem* m_chart;
    QVector<QPointF> m_buffer;
    QTimer m_flush;
    uint m_kitTime = 0;
    float m_lo = 0;
    float m_hi = 0;
};

struct LiveFigures
{
    double cores;
    double pace;
};

LiveFigures live(QSize size, int seconds)
{
    ChartWindow chart(size);
    chart.startCheck();
    DemoCase kit;
    kit.connect();
    for (uchar i = 0; i < 3; ++i)
        kit.setPower(i, true);
    kit.setTime(0);
    kit.setValueNotification(true);
    LiveFeed feed(kit, chart.item);

    QElapsedTimer wall;
    wall.start();
    const double cpuStart = threadCpuSeconds();
    runUntil([&] { return wall.elapsed() >= seconds * 1000; }, seconds * 1000 + 60000);
    const double cpu = threadCpuSeconds() - cpuStart;
    const double elapsed = wall.elapsed() / 1000.0;
    kit.setValueNotification(false);
    return {cpu / elapsed, feed.kitTime() / 1000.0 / elapsed};
}

QVector<QPointF> shape(const QString& name)
{
    QVector<QPointF> points;
    QRandomGenerator random(7);
    for (int i = 0; i < replayPoints; ++i) {
        const double t = i * 0.05;
        double value = 500 + 20 * qSin(t / 40);
        if (name == QLatin1String("noisy"))
            value += random.bounded(10.0) - 5;
        else if (name == QLatin1String("oscillating"))
            value += (i % 2 ? 15 : -15);
        points.append({t, value});
    }
    return points;
}

// The replay's scale: the whole time, the values and limits widened by a tenth of their span.
void replayScale(CustomPlotItem* chart, const QVector<QPointF>& points)
{
    double lo = loLimit;
    double hi = hiLimit;
    for (const QPointF& point : points) {
        lo = qMin(lo, point.y());
        hi = qMax(hi, point.y());
    }
    const double span = hi - lo;
    chart->setRangeX(float(points.first().x()), float(points.last().x()));
    chart->setRangeY(float(lo - span / 10), float(hi + span / 10));
    chart->replot();
}

/// Wall and GUI-thread CPU milliseconds of one measured piece.
struct Cost
{
    double wall = 0;
    double cpu = 0;
};

class CostClock
{
public:
    CostClock()
        : m_cpu(threadCpuSeconds())
    {
        m_wall.start();
    }
    Cost elapsed() const { return {m_wall.nsecsElapsed() / 1e6, (threadCpuSeconds() - m_cpu) * 1000}; }

private:
    QElapsedTimer m_wall;
    double m_cpu;
};

Cost bareDraw(QSize size, const QVector<QPointF>& points)
{
    const CostClock clock;
    QCustomPlot plot;
    plot.setGeometry(QRect(QPoint(), size));
    plot.setViewport(QRect(QPoint(), size));
    plot.setBackground(QBrush(Qt::black));
    plot.xAxis->setLabel(QStringLiteral("t, sec."));
    plot.yAxis->setLabel(QStringLiteral("P, kPa"));
    QCPGraph* graph = plot.addGraph();
    graph->setPen(QPen(QColor(QStringLiteral("#00deec")), 2));
    QVector<double> keys;
    QVector<double> values;
    for (const QPointF& point : points) {
        keys.append(point.x());
        values.append(point.y());
    }
    graph->setData(keys, values, true);
    plot.xAxis->setRange(keys.first(), keys.last());
    plot.yAxis->setRange(470, 530);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QCPPainter painter(&image);
    plot.toPainter(&painter, size.width(), size.height());
    painter.end();
    return clock.elapsed();
}

Cost itemReplay(ChartWindow& chart, const QVector<QPointF>& points)
{
    chart.startCheck();
    chart.nextFrame();
    const CostClock clock;
    replayScale(chart.item, points);
    int next = 0;
    QTimer tick;
    tick.setInterval(Viewer::tickInterval);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const int end = qMin(next + Viewer::batchSize, points.size());
        for (; next < end; ++next)
            chart.item->addDataPoint(float(points[next].x()), float(points[next].y()));
        chart.item->replot();
        if (next == points.size())
            tick.stop();
    });
    tick.start();
    runUntil([&] { return !tick.isActive(); });
    chart.nextFrame();
    return clock.elapsed();
}

Cost tap(ChartWindow& chart, const std::function<void()>& action)
{
    const CostClock clock;
    action();
    chart.nextFrame();
    return clock.elapsed();
}

// Medians of the wall and of the CPU times.
Cost median(const std::vector<Cost>& costs)
{
    std::vector<double> wall;
    std::vector<double> cpu;
    for (const Cost& cost : costs) {
        wall.push_back(cost.wall);
        cpu.push_back(cost.cpu);
    }
    return {median(wall), median(cpu)};
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? atoi(argv[1]) : 60;
    const int rounds = argc > 2 ? atoi(argv[2]) : 3;

    double liveCores = 0;
    std::printf("%-12s %-11s %14s %12s\n", "live", "size", "GUI cores", "kit pace");
    for (const QSize& size : sizes) {
        const LiveFigures figures = live(size, seconds);
        std::printf("%-12s %4dx%-6d %14.3f %12.3f\n", "", size.width(), size.height(), figures.cores,
                    figures.pace);
        std::fflush(stdout);
        liveCores = figures.cores;
    }

    // Wall times follow the machine's load; the GUI thread's CPU times much less so.
    double worst = 0;
    const QVector<QSize> replaySizes = rounds > 0 ? sizes : QVector<QSize>();
    std::printf("\nreplay of %d points, medians of %d rounds, milliseconds wall / GUI-thread CPU\n", replayPoints,
                rounds);
    std::printf("%-12s %-11s %17s %17s %13s %17s %17s\n", "shape", "size", "item", "bare", "ratio", "tap t", "tap P");
    for (const QSize& size : replaySizes) {
        ChartWindow chart(size);
        for (const QString& name : {QStringLiteral("smooth"), QStringLiteral("noisy"), QStringLiteral("oscillating")}) {
            const QVector<QPointF> points = shape(name);
            std::vector<Cost> item;
            std::vector<Cost> bare;
            std::vector<Cost> tapT;
            std::vector<Cost> tapP;
            for (int round = 0; round < rounds; ++round) {
                bare.push_back(bareDraw(size, points));
                item.push_back(itemReplay(chart, points));
                tapT.push_back(tap(chart, [&] { chart.item->selectXAxes(); }));
                tapP.push_back(tap(chart, [&] { chart.item->selectYAxes(); }));
                tap(chart, [&] { chart.item->unselectAxes(); });
            }
            const Cost i = median(item);
            const Cost b = median(bare);
            const Cost t = median(tapT);
            const Cost p = median(tapP);
            worst = qMax(worst, i.cpu / b.cpu);
            std::printf("%-12s %4dx%-6d %8.1f /%7.1f %8.1f /%7.1f %6.2f /%5.2f %8.1f /%7.1f %8.1f /%7.1f\n",
                        qPrintable(name), size.width(), size.height(), i.wall, i.cpu, b.wall, b.cpu,
                        i.wall / b.wall, i.cpu / b.cpu, t.wall, t.cpu, p.wall, p.cpu);
            std::fflush(stdout);
        }
    }
    // The replay's ratio is of the GUI thread's CPU time, which the load of the machine disturbs least.
    std::printf("chart: live %.3f cores, replay %.2f x bare\n", liveCores, worst);
    return 0;
}
