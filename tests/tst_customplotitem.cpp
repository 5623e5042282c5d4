// The pressure chart item in a real offscreen Qt Quick window, created from QML as the pages
// create it: its set-up, what it draws (rendered by the scene graph and painted into an image),
// the zoom rules, and the mouse, wheel and touch gestures as the window delivers them.
#include "diagnostic/customplotitem.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

const QColor DATA_COLOUR(QStringLiteral("#00deec"));
const QColor LO_LIMIT_COLOUR(0, 177, 243);
const QColor HI_LIMIT_COLOUR(243, 177, 0);
const QColor BLACK(Qt::black);

// A window holding one chart that fills it; `initialise` runs the pages' set-up on completion.
QByteArray windowQml(bool initialise)
{
    QByteArray text = "import QtQuick 2.15\n"
                      "import QtQuick.Window 2.15\n"
                      "import CustomPlot 1.0\n"
                      "Window {\n"
                      "  width: 400; height: 300; visible: true\n"
                      "  CustomPlotItem {\n"
                      "    objectName: \"chart\"\n"
                      "    anchors.fill: parent\n";
    if (initialise)
        text += "    Component.onCompleted: {\n"
                "      initCustomPlot(); addLoLimitTrack(); addHiLimitTrack(); addDataTrack()\n"
                "    }\n";
    return text + "  }\n}\n";
}

using Range = QPair<float, float>;

Range range(const QCPAxis* axis)
{
    return {float(axis->range().lower), float(axis->range().upper)};
}

// Equal to single precision: the zoom rounds each end to a 32-bit float.
bool sameRange(Range actual, Range expected)
{
    const auto near = [](float a, float b) { return qAbs(a - b) <= 1e-5f * qMax(1.0f, qAbs(b)); };
    return near(actual.first, expected.first) && near(actual.second, expected.second);
}

QByteArray describe(Range actual, Range expected)
{
    return QStringLiteral("%1 to %2 instead of %3 to %4")
        .arg(actual.first, 0, 'g', 9).arg(actual.second, 0, 'g', 9)
        .arg(expected.first, 0, 'g', 9).arg(expected.second, 0, 'g', 9)
        .toUtf8();
}

#define COMPARE_RANGE(axis, expected) \
    QVERIFY2(sameRange(range(axis), expected), describe(range(axis), expected).constData())
// Generous: a frame may be long in coming on a loaded machine.
#define TRY_COMPARE_RANGE(axis, expected) \
    QTRY_VERIFY2_WITH_TIMEOUT(sameRange(range(axis), expected), describe(range(axis), expected).constData(), 30000)

// Whether a pixel within `radius` rows of (x, y) has the colour: an antialiased line 2 px wide
// always covers at least one whole row.
bool hasColourNear(const QImage& image, QPoint point, const QColor& colour, int radius = 3)
{
    for (int row = point.y() - radius; row <= point.y() + radius; ++row) {
        if (row < 0 || row >= image.height())
            continue;
        const QColor pixel = image.pixelColor(point.x(), row);
        if (qAbs(pixel.red() - colour.red()) <= 8 && qAbs(pixel.green() - colour.green()) <= 8
            && qAbs(pixel.blue() - colour.blue()) <= 8)
            return true;
    }
    return false;
}

// A wheel turn over the middle of the window; 120 is one notch away from the user.
void turnWheel(QWindow* window, int angle)
{
    QWheelEvent wheel(QPointF(200, 150), QPointF(200, 150), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window, &wheel);
}

} // namespace

Q_DECLARE_METATYPE(Range)

class CustomPlotItemTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void callsBeforeSetUpDoNothing();
    void setUpFromQml();
    void drawsLimitLinesUnderTheCurve();
    void followsItemSize();
    void paintRoundsTheItemSize();
    void newPointsDrawnAloneMatchAWholeRedraw_data();
    void newPointsDrawnAloneMatchAWholeRedraw();
    void redrawsOncePerFrame();
    void axisButtonsRedrawTheAxesAlone();
    void zoom_data();
    void zoom();
    void wheel_data();
    void wheel();
    void mouseDragPans();
    void tapOnAxisSelectsAndTapBesideClears();
    void pinch_data();
    void pinch();

private:
    /// Shows a window from `windowQml` and returns its chart.
    CustomPlotItem* showChart(bool initialise = true);
    /// Sets both ranges and redraws, as the pages do before a batch of points.
    void setRanges(Range time, Range pressure);
    QPoint toPixel(double time, double pressure) const;
    /// The window's content as the scene graph renders it.
    QImage render();
    /// A one-finger drag from `from` to `to`. The window holds a touch move back until its next
    /// frame or its next press or release, whichever comes first: the release delivers it.
    void oneFingerDrag(QPoint from, QPoint to);
    /// Waits for the next frame after a redraw was asked for. The software scene graph renders on
    /// this thread, so the frame cannot pass before the wait; the bound only guards a lost frame.
    bool waitForFrame();

    QQmlEngine* m_engine = nullptr;
    std::unique_ptr<QQuickWindow> m_window;
    CustomPlotItem* m_chart = nullptr;
    QTouchDevice* m_touchScreen = nullptr;
};

void CustomPlotItemTest::initTestCase()
{
    qmlRegisterType<CustomPlotItem>("CustomPlot", 1, 0, "CustomPlotItem");
    m_engine = new QQmlEngine(this);
    m_touchScreen = QTest::createTouchDevice();
}

void CustomPlotItemTest::cleanup()
{
    m_chart = nullptr;
    m_window.reset();
}

CustomPlotItem* CustomPlotItemTest::showChart(bool initialise)
{
    QQmlComponent component(m_engine);
    component.setData(windowQml(initialise), QUrl());
    m_window.reset(qobject_cast<QQuickWindow*>(component.create()));
    if (!m_window) {
        qWarning() << component.errorString();
        return nullptr;
    }
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        return nullptr;
    m_chart = m_window->findChild<CustomPlotItem*>(QStringLiteral("chart"));
    return m_chart;
}

void CustomPlotItemTest::setRanges(Range time, Range pressure)
{
    m_chart->setRangeX(time.first, time.second);
    m_chart->setRangeY(pressure.first, pressure.second);
    m_chart->replot();
}

QPoint CustomPlotItemTest::toPixel(double time, double pressure) const
{
    const QCustomPlot* plot = m_chart->customPlot();
    return QPointF(plot->xAxis->coordToPixel(time), plot->yAxis->coordToPixel(pressure)).toPoint();
}

bool CustomPlotItemTest::waitForFrame()
{
    QSignalSpy frames(m_window.get(), &QQuickWindow::frameSwapped);
    return frames.wait(30000);
}

QImage CustomPlotItemTest::render()
{
    const QSharedPointer<QQuickItemGrabResult> result = m_window->contentItem()->grabToImage();
    if (!result)
        return {};
    QSignalSpy ready(result.data(), &QQuickItemGrabResult::ready);
    if (!ready.wait(5000))
        return {};
    return result->image();
}

void CustomPlotItemTest::oneFingerDrag(QPoint from, QPoint to)
{
    QTest::touchEvent(m_window.get(), m_touchScreen).press(0, from, m_window.get());
    QTest::touchEvent(m_window.get(), m_touchScreen).move(0, to, m_window.get());
    QTest::touchEvent(m_window.get(), m_touchScreen).release(0, to, m_window.get());
}

void CustomPlotItemTest::callsBeforeSetUpDoNothing()
{
    QVERIFY(showChart(false));
    QSignalSpy manipulated(m_chart, &CustomPlotItem::sceneManipulated);
    QSignalSpy selection(m_chart, &CustomPlotItem::selectionChanged);
    m_chart->addDataTrack();
    m_chart->addLoLimitTrack();
    m_chart->addHiLimitTrack();
    m_chart->addDataPoint(1, 2);
    m_chart->addLoLimitPoint(1, 2);
    m_chart->addHiLimitPoint(1, 2);
    m_chart->removeDataPoints();
    m_chart->removeLoLimitPoints();
    m_chart->removeHiLimitPoints();
    m_chart->setRangeX(0, 10);
    m_chart->setRangeY(0, 10);
    m_chart->zoom(1.1f);
    m_chart->zoomAxis(nullptr, 1.1f);
    m_chart->replot();
    m_chart->selectXAxes();
    m_chart->selectYAxes();
    m_chart->unselectAxes();
    QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, QPoint(200, 150));
    turnWheel(m_window.get(), 120);
    QTest::touchEvent(m_window.get(), m_touchScreen)
        .press(0, QPoint(150, 150), m_window.get())
        .press(1, QPoint(250, 150), m_window.get());
    QTest::touchEvent(m_window.get(), m_touchScreen)
        .release(0, QPoint(100, 150), m_window.get())
        .release(1, QPoint(300, 150), m_window.get());
    QCOMPARE(render().size(), QSize(400, 300));

    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    m_chart->paint(&painter);
    painter.end();
    QCOMPARE(image.pixelColor(200, 150), QColor(Qt::white));
    QCOMPARE(m_chart->customPlot(), nullptr);
    QCOMPARE(manipulated.count(), 0);
    QCOMPARE(selection.count(), 0);

    // A late set-up starts from the beginning: the tracks added before it do not exist.
    m_chart->initCustomPlot();
    QVERIFY(m_chart->customPlot());
    QCOMPARE(m_chart->customPlot()->graphCount(), 0);
    m_chart->addDataPoint(1, 2);
    QCOMPARE(m_chart->customPlot()->graphCount(), 0);
}

void CustomPlotItemTest::setUpFromQml()
{
    QVERIFY(showChart());
    const QCustomPlot* plot = m_chart->customPlot();
    QVERIFY(plot);
    QCOMPARE(plot->xAxis->label(), QStringLiteral("t, sec."));
    QCOMPARE(plot->yAxis->label(), QStringLiteral("P, kPa"));
    QCOMPARE(plot->xAxis->range().lower, -0.1);
    QCOMPARE(plot->xAxis->range().upper, 60.0);
    QCOMPARE(plot->yAxis->range().lower, -1.0);
    QCOMPARE(plot->yAxis->range().upper, 1200.0);
    QCOMPARE(plot->interactions(), QCP::iRangeDrag | QCP::iRangeZoom | QCP::iSelectAxes);
    QCOMPARE(plot->geometry(), QRect(0, 0, 400, 300));
    QCOMPARE(plot->viewport(), QRect(0, 0, 400, 300));

    // The pages add the lower limit, the upper limit and then the curve, so it is drawn on top.
    QCOMPARE(plot->graphCount(), 3);
    const QVector<QColor> colours{LO_LIMIT_COLOUR, HI_LIMIT_COLOUR, DATA_COLOUR};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(plot->graph(i)->pen().color(), colours.at(i));
        QCOMPARE(plot->graph(i)->pen().width(), 2);
        QCOMPARE(plot->graph(i)->keyAxis(), plot->xAxis);
        QCOMPARE(plot->graph(i)->valueAxis(), plot->yAxis);
    }
}

void CustomPlotItemTest::drawsLimitLinesUnderTheCurve()
{
    QVERIFY(showChart());
    setRanges({0, 60}, {0, 1200});
    const QImage empty = render();
    QCOMPARE(empty.size(), QSize(400, 300));
    QCOMPARE(empty.pixelColor(toPixel(43, 600)), BLACK); // off the grid lines

    // Limit lines as the pages draw them: two points far outside any check's time.
    m_chart->addLoLimitPoint(-100000, 300);
    m_chart->addLoLimitPoint(100000, 300);
    m_chart->addHiLimitPoint(-100000, 900);
    m_chart->addHiLimitPoint(100000, 900);
    // The curve runs along the lower limit, then climbs to 600 and stays there.
    m_chart->addDataPoint(0, 300);
    m_chart->addDataPoint(20, 300);
    m_chart->addDataPoint(21, 600);
    m_chart->addDataPoint(60, 600);
    m_chart->replot();
    QImage image = render();
    QVERIFY(hasColourNear(image, toPixel(43, 300), LO_LIMIT_COLOUR));
    QVERIFY(hasColourNear(image, toPixel(43, 900), HI_LIMIT_COLOUR));
    QVERIFY(hasColourNear(image, toPixel(43, 600), DATA_COLOUR));
    QVERIFY(hasColourNear(image, toPixel(10, 300), DATA_COLOUR));
    QVERIFY(!hasColourNear(image, toPixel(10, 300), LO_LIMIT_COLOUR));
    QCOMPARE(image.pixelColor(toPixel(43, 450)), BLACK);

    // Between two checks the pages remove every point: an empty black chart.
    m_chart->removeDataPoints();
    m_chart->removeLoLimitPoints();
    m_chart->removeHiLimitPoints();
    m_chart->replot();
    image = render();
    for (double pressure : {300.0, 600.0, 900.0})
        QCOMPARE(image.pixelColor(toPixel(43, pressure)), BLACK);
}

void CustomPlotItemTest::followsItemSize()
{
    QVERIFY(showChart());
    setRanges({0, 60}, {0, 1200});
    m_chart->addDataPoint(0, 600);
    m_chart->addDataPoint(60, 600);
    m_chart->replot();
    QVERIFY(render().size() == QSize(400, 300));

    // No redraw asked for: the larger chart is drawn anyway, with its axes laid out anew.
    m_window->resize(600, 400);
    QTRY_COMPARE(m_chart->customPlot()->geometry(), QRect(0, 0, 600, 400));
    QCOMPARE(m_chart->customPlot()->viewport(), QRect(0, 0, 600, 400));
    const QImage image = render();
    QCOMPARE(image.size(), QSize(600, 400));
    QCOMPARE(image.pixelColor(599, 399), BLACK);
    const QCPAxisRect* area = m_chart->customPlot()->axisRect();
    const int y = image.height() / 2;
    int rightmost = -1;
    for (int x = 0; x < image.width(); ++x) {
        if (hasColourNear(image, QPoint(x, y), DATA_COLOUR, y))
            rightmost = x;
    }
    QVERIFY2(rightmost > 500, qPrintable(QString::number(rightmost)));
    QVERIFY(qAbs(rightmost - area->right()) <= 2);
}

void CustomPlotItemTest::paintRoundsTheItemSize()
{
    CustomPlotItem item;
    item.setSize(QSizeF(320.7, 240.2));
    item.initCustomPlot();
    item.addDataTrack();
    item.setRangeX(0, 60);
    item.setRangeY(0, 1200);
    item.addDataPoint(0, 600);
    item.addDataPoint(60, 600);
    item.replot();
    QCOMPARE(item.customPlot()->geometry(), QRect(0, 0, 320, 240));

    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    item.paint(&painter);
    painter.end();
    // The picture is 321 x 240 and the chart 320 x 240: the extra column is background.
    QCOMPARE(image.pixelColor(0, 0), BLACK);
    QCOMPARE(image.pixelColor(320, 239), BLACK);
    QCOMPARE(image.pixelColor(321, 0), QColor(Qt::white));
    QCOMPARE(image.pixelColor(0, 240), QColor(Qt::white));
    const QPoint middle(item.customPlot()->xAxis->coordToPixel(30), item.customPlot()->yAxis->coordToPixel(600));
    QVERIFY(hasColourNear(image, middle, DATA_COLOUR));
}

// Differing pixels between two pictures of the same chart; antialiased joins may differ slightly.
int differingPixels(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            if (qAbs(p.red() - q.red()) > 48 || qAbs(p.green() - q.green()) > 48 || qAbs(p.blue() - q.blue()) > 48)
                ++count;
        }
    }
    return count;
}

void CustomPlotItemTest::newPointsDrawnAloneMatchAWholeRedraw_data()
{
    QTest::addColumn<QVector<QPointF>>("points");
    QTest::addColumn<int>("batch");
    QTest::addColumn<int>("wholeRedraws");
    QTest::addColumn<int>("tolerance");

    // A plateau, a climb between two batches, and a plateau again: the climb joins the batches.
    QVector<QPointF> steps{{0, 300}, {10, 300}, {20, 300}, {21, 600}, {40, 600}, {60, 600}};
    QTest::newRow("steps, two points a batch") << steps << 2 << 0 << 40;
    QVector<QPointF> dense;
    for (int i = 0; i < 3000; ++i)
        dense.append({i * 0.02, 600 + (i % 2 ? 200 : -200) * (i % 100 < 50 ? 1 : 0.25)});
    // Each batch is sampled down to the pixel columns on its own, so where two batches meet a
    // column may be drawn a little differently; the curve stays the same.
    QTest::newRow("oscillating, a hundred points a batch") << dense << 100 << 0 << 400 * 300 / 100;
    // A point earlier than the last changes lines already drawn: the chart is drawn whole.
    QTest::newRow("a point out of order") << QVector<QPointF>{{0, 300}, {30, 900}, {20, 600}, {60, 300}} << 1 << 1 << 40;
}

void CustomPlotItemTest::newPointsDrawnAloneMatchAWholeRedraw()
{
    QFETCH(QVector<QPointF>, points);
    QFETCH(int, batch);
    QFETCH(int, wholeRedraws);
    QFETCH(int, tolerance);

    QVERIFY(showChart());
    m_chart->addLoLimitPoint(-100000, 450);
    m_chart->addLoLimitPoint(100000, 450);
    setRanges({0, 60}, {0, 1200});
    QVERIFY(waitForFrame());
    QSignalSpy replotted(m_chart->customPlot(), &QCustomPlot::afterReplot);
    for (int i = 0; i < points.size(); i += batch) {
        for (int j = i; j < qMin(i + batch, points.size()); ++j)
            m_chart->addDataPoint(float(points[j].x()), float(points[j].y()));
        m_chart->replot();
        QVERIFY(waitForFrame());
    }
    QCOMPARE(replotted.count(), wholeRedraws);
    const QImage drawnInBatches = render();

    m_chart->customPlot()->replot();
    const QImage drawnWhole = render();
    QCOMPARE(drawnInBatches.size(), drawnWhole.size());
    QVERIFY2(differingPixels(drawnInBatches, drawnWhole) < tolerance,
             qPrintable(QString::number(differingPixels(drawnInBatches, drawnWhole))));
    // The line between the last point of one batch and the first of the next is there.
    QVERIFY(hasColourNear(drawnInBatches, toPixel((points[1].x() + points[2].x()) / 2, (points[1].y() + points[2].y()) / 2),
                          DATA_COLOUR, 4));
}

void CustomPlotItemTest::redrawsOncePerFrame()
{
    QVERIFY(showChart());
    QVERIFY(!render().isNull());
    QSignalSpy replotted(m_chart->customPlot(), &QCustomPlot::afterReplot);
    // Ten scale changes before the next frame: the chart is drawn once, at the last scale.
    for (int i = 1; i <= 10; ++i) {
        m_chart->setRangeX(0, 10 * i);
        m_chart->replot();
    }
    QCOMPARE(replotted.count(), 0);
    QVERIFY(waitForFrame());
    QCOMPARE(replotted.count(), 1);
    QCOMPARE(m_chart->customPlot()->xAxis->range().upper, 100.0);
}

void CustomPlotItemTest::axisButtonsRedrawTheAxesAlone()
{
    QVERIFY(showChart());
    setRanges({0, 60}, {0, 1200});
    m_chart->addDataPoint(0, 600);
    m_chart->addDataPoint(60, 600);
    m_chart->replot();
    const QImage plain = render();
    const QCustomPlot* plot = m_chart->customPlot();
    const QPoint timeAxis(plot->axisRect()->center().x(), plot->axisRect()->bottom());
    QSignalSpy replotted(plot, &QCustomPlot::afterReplot);

    m_chart->selectXAxes();
    const QImage selected = render();
    QCOMPARE(replotted.count(), 0);
    QVERIFY(hasColourNear(selected, timeAxis, plot->xAxis->selectedBasePen().color(), 2));
    QVERIFY(!hasColourNear(plain, timeAxis, plot->xAxis->selectedBasePen().color(), 2));
    QVERIFY(hasColourNear(selected, toPixel(30, 600), DATA_COLOUR));

    m_chart->unselectAxes();
    const QImage cleared = render();
    QCOMPARE(replotted.count(), 0);
    QCOMPARE(differingPixels(cleared, plain), 0);
}

void CustomPlotItemTest::zoom_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<float>("scale");
    QTest::addColumn<Range>("time");
    QTest::addColumn<Range>("pressure");

    QTest::newRow("none, in") << "" << 1.1f << Range(6, 54) << Range(10, 90);
    QTest::newRow("none, out") << "" << 0.9f << Range(-6, 66) << Range(-10, 110);
    QTest::newRow("time axis") << "t" << 1.1f << Range(6, 54) << Range(0, 100);
    QTest::newRow("pressure axis") << "P" << 0.9f << Range(0, 60) << Range(-10, 110);
    QTest::newRow("both axes") << "tP" << 1.1f << Range(6, 54) << Range(10, 90);
    // From 1.5 on the ends would meet or cross: the ranges stay as they are.
    QTest::newRow("ends meet") << "" << 1.5f << Range(0, 60) << Range(0, 100);
    QTest::newRow("ends cross") << "t" << 2.5f << Range(0, 60) << Range(0, 100);
}

void CustomPlotItemTest::zoom()
{
    QFETCH(QString, selected);
    QFETCH(float, scale);
    QFETCH(Range, time);
    QFETCH(Range, pressure);

    QVERIFY(showChart());
    setRanges({0, 60}, {0, 100});
    QCustomPlot* plot = m_chart->customPlot();
    if (selected.contains('t'))
        plot->xAxis->setSelectedParts(QCPAxis::spAxis);
    if (selected.contains('P'))
        plot->yAxis->setSelectedParts(QCPAxis::spAxis);
    QSignalSpy replotted(plot, &QCustomPlot::afterReplot);
    m_chart->zoom(scale);
    QVERIFY(waitForFrame());
    QCOMPARE(replotted.count(), 1);
    COMPARE_RANGE(plot->xAxis, time);
    COMPARE_RANGE(plot->yAxis, pressure);
}

void CustomPlotItemTest::wheel_data()
{
    QTest::addColumn<bool>("timeSelected");
    QTest::addColumn<int>("angle");
    QTest::addColumn<Range>("time");
    QTest::addColumn<Range>("pressure");

    QTest::newRow("away, nothing selected") << false << 120 << Range(6, 54) << Range(10, 90);
    QTest::newRow("towards, nothing selected") << false << -120 << Range(-6, 66) << Range(-10, 110);
    QTest::newRow("away, time axis selected") << true << 120 << Range(6, 54) << Range(0, 100);
    QTest::newRow("two notches towards, time axis selected")
        << true << -240 << Range(-12, 72) << Range(0, 100);
}

void CustomPlotItemTest::wheel()
{
    QFETCH(bool, timeSelected);
    QFETCH(int, angle);
    QFETCH(Range, time);
    QFETCH(Range, pressure);

    QVERIFY(showChart());
    setRanges({0, 60}, {0, 100});
    if (timeSelected)
        m_chart->selectXAxes();
    QSignalSpy manipulated(m_chart, &CustomPlotItem::sceneManipulated);
    turnWheel(m_window.get(), angle);
    QCOMPARE(manipulated.count(), 1);
    COMPARE_RANGE(m_chart->customPlot()->xAxis, time);
    COMPARE_RANGE(m_chart->customPlot()->yAxis, pressure);
}

void CustomPlotItemTest::mouseDragPans()
{
    QVERIFY(showChart());
    setRanges({0, 60}, {0, 1200});
    const QCustomPlot* plot = m_chart->customPlot();
    const QPoint start = toPixel(30, 600);
    const QPoint end = start + QPoint(-100, 50);
    const double timeShift = plot->xAxis->pixelToCoord(start.x()) - plot->xAxis->pixelToCoord(end.x());
    const double pressureShift = plot->yAxis->pixelToCoord(start.y()) - plot->yAxis->pixelToCoord(end.y());
    QVERIFY(timeShift > 0);
    QVERIFY(pressureShift > 0);
    QSignalSpy manipulated(m_chart, &CustomPlotItem::sceneManipulated);

    QTest::mousePress(m_window.get(), Qt::LeftButton, {}, start);
    QTest::mouseMove(m_window.get(), start + QPoint(-50, 25));
    QTest::mouseMove(m_window.get(), end);
    QTest::mouseRelease(m_window.get(), Qt::LeftButton, {}, end);
    TRY_COMPARE_RANGE(plot->xAxis, Range(timeShift, 60 + timeShift));
    COMPARE_RANGE(plot->yAxis, Range(pressureShift, 1200 + pressureShift));
    QCOMPARE(manipulated.count(), 1); // the press only
    QVERIFY(plot->selectedAxes().isEmpty());
}

void CustomPlotItemTest::tapOnAxisSelectsAndTapBesideClears()
{
    QVERIFY(showChart());
    setRanges({0, 60}, {0, 100});
    QCustomPlot* plot = m_chart->customPlot();
    QSignalSpy hide(m_chart, &CustomPlotItem::selectionChanged);

    // A tap on the time axis line selects it; the zoom then acts on it alone.
    const QPoint onTimeAxis(plot->axisRect()->center().x(), plot->axisRect()->bottom() + 1);
    QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, onTimeAxis);
    QTRY_COMPARE(plot->selectedAxes(), QList<QCPAxis*>{plot->xAxis});
    QCOMPARE(hide.count(), 0);
    m_chart->zoom(1.1f);
    COMPARE_RANGE(plot->xAxis, Range(6, 54));
    COMPARE_RANGE(plot->yAxis, Range(0, 100));

    // A tap in the empty plot area clears the selection and tells the page.
    QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, plot->axisRect()->center());
    QTRY_COMPARE(hide.count(), 1);
    QCOMPARE(hide.first().first().toBool(), true);
    QVERIFY(plot->selectedAxes().isEmpty());

    // The page's own buttons select and clear without that signal.
    m_chart->selectYAxes();
    QCOMPARE(plot->selectedAxes(), QList<QCPAxis*>{plot->yAxis});
    m_chart->selectXAxes();
    QCOMPARE(plot->selectedAxes(), QList<QCPAxis*>{plot->xAxis});
    m_chart->unselectAxes();
    QVERIFY(plot->selectedAxes().isEmpty());
    QCOMPARE(hide.count(), 1);
}

void CustomPlotItemTest::pinch_data()
{
    QTest::addColumn<int>("startGap");
    QTest::addColumn<Range>("time");
    QTest::addColumn<Range>("pressure");
    QTest::addColumn<Range>("timeAgain");
    QTest::addColumn<bool>("liftedTogether");

    // The chart's diagonal is 500 px, and the fingers end 150 px apart: a gap grown by 50 px
    // zooms in by 1.02 at each update, one shrunk by 50 px out by 0.98.
    QTest::newRow("apart, fingers lifted one by one")
        << 100 << Range(1.2f, 58.8f) << Range(2, 98) << Range(2.352f, 57.648f) << false;
    QTest::newRow("together, fingers lifted at once")
        << 200 << Range(-1.2f, 61.2f) << Range(-2, 102) << Range(-2.448f, 62.448f) << true;
}

void CustomPlotItemTest::pinch()
{
    QFETCH(int, startGap);
    QFETCH(Range, time);
    QFETCH(Range, pressure);
    QFETCH(Range, timeAgain);
    QFETCH(bool, liftedTogether);

    QVERIFY(showChart());
    setRanges({0, 60}, {0, 100});
    const QCustomPlot* plot = m_chart->customPlot();
    QSignalSpy manipulated(m_chart, &CustomPlotItem::sceneManipulated);
    const QPoint left(200 - startGap / 2, 150);
    const QPoint right(200 + startGap / 2, 150);
    const QPoint leftEnd(125, 150);
    const QPoint rightEnd(275, 150);

    // The first finger comes as a mouse press; the second starts the pinch, which does not pan.
    QTest::touchEvent(m_window.get(), m_touchScreen).press(0, left, m_window.get());
    QCOMPARE(manipulated.count(), 1);
    QTest::touchEvent(m_window.get(), m_touchScreen)
        .move(0, left, m_window.get())
        .press(1, right, m_window.get());
    COMPARE_RANGE(plot->xAxis, Range(0, 60));
    QCOMPARE(manipulated.count(), 2);

    QTest::touchEvent(m_window.get(), m_touchScreen)
        .move(0, leftEnd, m_window.get())
        .move(1, rightEnd, m_window.get());
    TRY_COMPARE_RANGE(plot->xAxis, time);
    COMPARE_RANGE(plot->yAxis, pressure);
    QCOMPARE(manipulated.count(), 3);
    // Each update zooms again by the factor measured from the start of the gesture.
    QTest::touchEvent(m_window.get(), m_touchScreen)
        .move(0, leftEnd, m_window.get())
        .move(1, rightEnd, m_window.get());
    TRY_COMPARE_RANGE(plot->xAxis, timeAgain);

    if (liftedTogether) {
        QTest::touchEvent(m_window.get(), m_touchScreen)
            .release(0, leftEnd, m_window.get())
            .release(1, rightEnd, m_window.get());
    } else {
        QTest::touchEvent(m_window.get(), m_touchScreen)
            .move(0, leftEnd, m_window.get())
            .release(1, rightEnd, m_window.get());
        // The finger left on the screen does not pan.
        const Range timeAfterPinch = range(plot->xAxis);
        const Range pressureAfterPinch = range(plot->yAxis);
        // The release delivers the move, if no frame has yet.
        QTest::touchEvent(m_window.get(), m_touchScreen).move(0, QPoint(50, 250), m_window.get());
        QTest::touchEvent(m_window.get(), m_touchScreen).release(0, QPoint(50, 250), m_window.get());
        COMPARE_RANGE(plot->xAxis, timeAfterPinch);
        COMPARE_RANGE(plot->yAxis, pressureAfterPinch);
    }

    // Once every finger is lifted, one finger pans again.
    const Range before = range(plot->xAxis);
    const double shift = plot->xAxis->pixelToCoord(200) - plot->xAxis->pixelToCoord(100);
    oneFingerDrag(QPoint(200, 150), QPoint(100, 150));
    TRY_COMPARE_RANGE(plot->xAxis, Range(before.first + shift, before.second + shift));
}

QTEST_MAIN(CustomPlotItemTest)
#include "tst_customplotitem.moc"
