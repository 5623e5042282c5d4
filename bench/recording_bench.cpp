// Recording benchmark: a kit tightness check of 60 s on the simulated kit (readings of its three
// sensors every 20 ms, the check's sensor stored) against the private server, once without a
// stall of the server and once each with a 2 s and a 10 s stall (the server stopped with SIGSTOP
// 20 s into the check). Per row it prints the points shown on the chart and the points lost (shown
// but not stored), the batch writes' p50, p99 and maximum from hand-over to stored, and the GUI
// thread's longest stall seen by a 1 ms timer while the check measures and over the whole run
// (which adds the reads of the step changes and the script at the check's end); an idle row
// measures that timer for as long with nothing else running, in the same run, as the baseline.
//
//   recording_bench SERVER_PID [check seconds]
#include "app/app.h"
#include "database/safesqldatabase.h"
#include "diagnostic/diagnostic.h"
#include "kit/democase.h"
#include "records/network/objectline.h"
#include "records/results/data.h"
#include "records/results/test.h"
#include "support/recordfixture.h"
#include "support/testdatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <memory>

#include <signal.h>

namespace {

QTextStream out(stdout);

constexpr quint32 checkId = 10;

bool fill(const char* table, const char* columns, const QList<QVariantList>& rows)
{
    return fixture::fill(SafeSqlDatabase::_main_db, QString::fromLatin1(table),
                         QString::fromLatin1(columns).split(QLatin1Char(' ')), rows);
}

bool install(int seconds)
{
    return testdb::freshInstalledDatabase()
        && fill("objectlines", "id object template name input_pressure input_deviation output_pressure output_deviation",
                {{1, 1, 1, QStringLiteral("Bench"), 300.0f, 5.0f, 2.0f, 10.0f}})
        && fill("devices", "id template type name", {{1, 1, 0, QStringLiteral("kit")}})
        && fill("checks", "id template name device parameter diagram_visible protocol_visible",
                {{checkId, 1, QStringLiteral("Tightness"), 1, 0, 1, 1}})
        && fill("steps", "id template checkup order_index timeout confirm message",
                {{1, 1, checkId, 0, float(seconds), 0, QStringLiteral("Hold")},
                 {2, 1, 0, 1, 0.001f, 0, QStringLiteral("Done")}});
}

/// The longest gap between two ticks of a 1 ms timer on this thread, less the 1 ms.
class StallMeter
{
public:
    StallMeter()
    {
        m_timer.setInterval(1);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, double(now - m_last) / 1e6 - 1.0);
            m_last = now;
        });
    }
    void start()
    {
        m_longest = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    double stop()
    {
        m_timer.stop();
        return m_longest;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    double m_longest = 0;
};

struct Row
{
    QString name;
    int shown = 0;
    int stored = 0;
    QVector<double> waits;
    // The longest stall while the check measured, and over the whole run (its start, the step
    // changes and the end of the check included).
    double stall = 0;
    double runStall = 0;
};

double percentile(QVector<double> values, double p)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const int index = std::min(int(values.size()) - 1, int(p * values.size()));
    return values.at(index);
}

/// Runs the event loop until `done` is true, checking after every event batch it is woken for.
void waitFor(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

Row record(const QString& name, int seconds, qint64 serverPid, int stallSeconds)
{
    Row row;
    row.name = name;
    Test fresh(0, 1, 3, QDateTime(), QDateTime());
    const std::unique_ptr<Test> test(Test::selectById(Test::insert(fresh, SafeSqlDatabase::_main_db),
                                                      SafeSqlDatabase::_main_db));
    if (!test)
        return row;
    const std::unique_ptr<ObjectLine> line(ObjectLine::selectById(1));
    DemoCase kit;
    kit.connect();
    kit.setValueNotification(true);
    kit.setValue(0, 500.0f);
    Diagnostic run(App::m_app->settings());
    run.setDevice(&kit);
    run.setInterpolationScript(InterpolationScript(QStringLiteral("/bin/true"), QString()));
    QObject::connect(&run, &Diagnostic::diagramDataAdded, [&row] { ++row.shown; });
    QObject::connect(run.writer(), &RecordingWriter::pointsDone,
                     [&row](bool, double waited) { row.waits.append(waited); });
    bool stopped = false;
    QObject::connect(&run, &Diagnostic::stoped, [&stopped] { stopped = true; });

    StallMeter meter;
    StallMeter measuring;
    QObject::connect(&run, &Diagnostic::diagramVisibleChanged, [&measuring, &row](bool visible) {
        if (visible)
            measuring.start();
        else
            row.stall = measuring.stop();
    });
    meter.start();
    run.start(line.get(), test.get());
    if (stallSeconds > 0 && serverPid > 0) {
        QTimer::singleShot(std::min(20, seconds / 3) * 1000, [serverPid, stallSeconds] {
            ::kill(pid_t(serverPid), SIGSTOP);
            QTimer::singleShot(stallSeconds * 1000, [serverPid] { ::kill(pid_t(serverPid), SIGCONT); });
        });
    }
    waitFor([&stopped] { return stopped; }, (seconds + stallSeconds + 60) * 1000);
    row.runStall = meter.stop();
    waitFor([&run] { return !run.writer()->pending(); }, 600000);
    QList<Data*> points;
    Data::selectByTestCheck(test->id(), checkId, points, SafeSqlDatabase::_main_db);
    row.stored = points.size();
    qDeleteAll(points);
    return row;
}

QString figure(double value)
{
    return QString::number(value, 'f', 1);
}

/// One line of the table: the row's name left-aligned, the figures right-aligned.
QString tableLine(const QStringList& cells)
{
    QString line = cells.first().leftJustified(12);
    const int widths[] = {7, 6, 9, 9, 9, 13, 13};
    for (int i = 1; i < cells.size(); ++i)
        line += QLatin1Char(' ') + cells.at(i).rightJustified(widths[i - 1]);
    return line + QLatin1Char('\n');
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const qint64 serverPid = arguments.value(1).toLongLong();
    const int seconds = arguments.size() > 2 ? arguments.at(2).toInt() : 60;
    if (serverPid <= 0 || seconds <= 0) {
        out << "usage: recording_bench SERVER_PID [check seconds]\n";
        return 2;
    }
    if (!install(seconds)) {
        out << "the local database could not be prepared\n";
        return 1;
    }
    App::create(nullptr, QStringLiteral("bench"), nullptr);

    StallMeter idle;
    idle.start();
    QElapsedTimer idleClock;
    idleClock.start();
    // As long as a check, so that the baseline sees as many of the machine's hiccups.
    waitFor([&idleClock, seconds] { return idleClock.elapsed() >= seconds * 1000; }, seconds * 2000);
    const double idleStall = idle.stop();

    QList<Row> rows;
    rows << record(QStringLiteral("no stall"), seconds, serverPid, 0);
    rows << record(QStringLiteral("2 s stall"), seconds, serverPid, 2);
    rows << record(QStringLiteral("10 s stall"), seconds, serverPid, 10);

    out << tableLine({QStringLiteral("row"), QStringLiteral("shown"), QStringLiteral("lost"), QStringLiteral("p50 ms"),
                      QStringLiteral("p99 ms"), QStringLiteral("max ms"), QStringLiteral("GUI stall ms"),
                      QStringLiteral("whole run ms")});
    const QString none = QStringLiteral("-");
    out << tableLine({QStringLiteral("idle"), none, none, none, none, none, figure(idleStall), none});
    int lost = 0;
    double worst = 0;
    for (const Row& row : qAsConst(rows)) {
        lost += row.shown - row.stored;
        worst = std::max(worst, row.stall);
        out << tableLine({row.name, QString::number(row.shown), QString::number(row.shown - row.stored),
                          figure(percentile(row.waits, 0.5)), figure(percentile(row.waits, 0.99)),
                          figure(percentile(row.waits, 1.0)), figure(row.stall), figure(row.runStall)});
    }
    QProcess uptime;
    uptime.start(QStringLiteral("uptime"), QStringList());
    uptime.waitForFinished();
    out << "load: " << QString::fromLocal8Bit(uptime.readAllStandardOutput()).trimmed() << '\n';
    out << QStringLiteral("recording: lost %1, longest GUI stall %2 ms (idle %3 ms)\n")
               .arg(lost)
               .arg(figure(worst), figure(idleStall));
    out.flush();
    App::destroy();
    return lost == 0 ? 0 : 1;
}
