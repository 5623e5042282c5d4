// Start-up benchmark: how long the program takes from launch to the first frame of its
// authorization page, against a bare Qt Quick window with a Text, launched the same way in the
// same run, interleaved. Both print "first frame" through the same probe (app/startupprobe).
//   startup_bench [-n RUNS] BARE_WINDOW PROGRAM [PROGRAM...]   (more programs: builds to compare)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QVector>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

// Milliseconds from the launch to the probe's line, or -1 when the program ended without it.
double firstFrame(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    double elapsed = -1;
    while (process.waitForReadyRead(30000)) {
        if (process.readAll().contains("first frame")) {
            elapsed = clock.nsecsElapsed() / 1e6;
            break;
        }
    }
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
    }
    return elapsed;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const int n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    int runs = 7;
    if (arguments.size() > 1 && arguments.first() == QLatin1String("-n")) {
        runs = arguments.at(1).toInt();
        arguments = arguments.mid(2);
    }
    if (arguments.size() < 2 || runs < 1) {
        std::fputs("usage: startup_bench [-n RUNS] BARE_WINDOW PROGRAM [PROGRAM...]\n", stderr);
        return 2;
    }
    qputenv("TALVOMERA_STARTUP_PROBE", "1");

    // Per launched file, the times of its runs; the bare window first.
    QVector<QList<double>> times(arguments.size());
    QTextStream out(stdout);
    // One unmeasured launch each, so all start with warm file and QML caches.
    for (const QString& program : arguments)
        firstFrame(program, {});
    for (int i = 0; i < runs; ++i) {
        out << "run " << i + 1 << ":";
        for (int p = 0; p < arguments.size(); ++p) {
            const double ms = firstFrame(arguments.at(p), {});
            if (ms < 0) {
                out << "\n" << arguments.at(p) << " ended without showing its first frame\n";
                return 1;
            }
            times[p] << ms;
            out << " " << QString::number(ms, 'f', 0) << " ms";
        }
        out << "\n";
        out.flush();
    }
    // The fastest run shows the cost itself; the median, what a busy machine adds.
    const double bare = median(times.first());
    const double bareFastest = *std::min_element(times.first().begin(), times.first().end());
    out << QStringLiteral("bare window: median of %1 runs %2 ms, fastest %3 ms\n")
               .arg(runs).arg(bare, 0, 'f', 0).arg(bareFastest, 0, 'f', 0);
    for (int p = 1; p < arguments.size(); ++p) {
        const double ms = median(times.at(p));
        const double fastest = *std::min_element(times.at(p).begin(), times.at(p).end());
        out << QStringLiteral("%1: median %2 ms, ratio %3; fastest %4 ms, ratio %5\n")
                   .arg(arguments.at(p)).arg(ms, 0, 'f', 0).arg(ms / bare, 0, 'f', 2)
                   .arg(fastest, 0, 'f', 0).arg(fastest / bareFastest, 0, 'f', 2);
    }
    return 0;
}
