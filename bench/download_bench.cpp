// Configuration download benchmark: a generated configuration of about 10,000 objects, 20,000
// lines, 5,000 templates with 100,000 steps and 50,000 checks is downloaded from a configuration
// file and from a `talvomera_kit` database, and the same tables are copied with
// mariadb-dump | mariadb as the baseline, all in one run against the private test server.
//
//   download_bench [scale...]     runs every phase at each scale (1), each in a process of its
//                                 own, three rounds interleaved, and prints the fastest round's
//                                 figures, the ratios against the baseline and the growth of the
//                                 copy times against the first scale
//   download_bench prepare DIR S  generates DIR/large.tvc (scale S) and loads it into talvomera_kit
//   download_bench file PATH      one download from the file
//   download_bench net            one download from talvomera_kit at 127.0.0.1
//   download_bench baseline DIR   mariadb-dump | mariadb of the same tables into another database
//
// A phase prints "key=value" lines; the copy time excludes the download's fixed pauses
// (18 steps x 250 ms), which are measured by the clock like everything else and subtracted.
#include "benchphases.h"

#include "config/configuration.h"
#include "database/safesqldatabase.h"
#include "database/setting.h"
#include "database/settings.h"
#include "database/sql.h"
#include "exchange/downloader.h"
#include "support/configurationfixture.h"
#include "support/testdatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QUrl>

#include <sys/resource.h>

#include <cstdio>

namespace {

QTextStream out(stdout);
constexpr int rounds = 3;

quint64 localRows()
{
    quint64 rows = 0;
    for (const QString& table : configfixture::tables())
        rows += sql::count(table, SafeSqlDatabase::_main_db);
    return rows;
}

int prepare(const QString& dir, double scale)
{
    const QString path = QDir(dir).filePath(QStringLiteral("large.tvc"));
    if (!configfixture::makeLarge(path, scale) || !testdb::freshKitDatabase())
        return 1;
    SafeSqlDatabase kit(QStringLiteral("kitLoader"));
    if (!kit.openRemote(QStringLiteral("127.0.0.1")) || !configfixture::createKitSchema(&kit)
        || !configfixture::loadFile(path, &kit, false))
        return 1;
    kit.close();
    out << "file=" << path << "\n";
    return 0;
}

/// One download into a freshly installed local database, run in a thread as the controller does.
int download(bool useFile, const QString& path)
{
    if (!testdb::freshInstalledDatabase()
        || !Setting::updateByName(QStringLiteral("BASESTATION_IP"), QStringLiteral("127.0.0.1"),
                                  SafeSqlDatabase::_main_db))
        return 1;
    Settings settings;
    Downloader downloader(&settings);
    QThread thread;
    downloader.setUseFile(useFile);
    downloader.setFileName(useFile ? QUrl::fromLocalFile(path).toString() : QString());
    downloader.moveToThread(&thread);
    QStringList errors;
    QObject::connect(&downloader, &Downloader::errorHappend, &settings, [&](const QString& e) { errors << e; });
    QObject::connect(&thread, &QThread::started, &downloader, &Downloader::run);
    QObject::connect(&downloader, &Downloader::finished, &thread, &QThread::quit, Qt::DirectConnection);
    QObject::connect(&thread, &QThread::finished, QCoreApplication::instance(), &QCoreApplication::quit,
                     Qt::QueuedConnection);
    QElapsedTimer clock;
    clock.start();
    thread.start();
    QCoreApplication::exec();
    thread.wait();
    const double seconds = (clock.elapsed() - Downloader::stepCount * qint64(Downloader::stepPauseMs)) / 1000.0;
    const quint64 rows = localRows();
    out << "seconds=" << seconds << "\nrows=" << rows << "\npeak_kb=" << bench::peakKilobytes(RUSAGE_SELF)
        << "\nerrors=" << errors.join(QStringLiteral("; ")) << "\n";
    return errors.isEmpty() ? 0 : 1;
}

/// mariadb-dump of the configuration tables of talvomera_kit piped into mariadb, into a
/// database of its own. The administrator's password goes through an option file of mode 0600.
int baseline(const QString& dir)
{
    if (!testdb::recreateDatabase(QStringLiteral("talvomera_baseline")))
        return 1;
    const QString options = bench::writeClientOptions(dir);
    if (options.isEmpty())
        return 1;
    const QString optionArgument = QStringLiteral("--defaults-extra-file=") + options;
    const QStringList tables = configfixture::tables();
    const QString pipeline = QStringLiteral("mariadb-dump %1 talvomera_kit %2 | mariadb %1 talvomera_baseline")
                                 .arg(optionArgument, tables.join(QLatin1Char(' ')));
    QProcess shell;
    shell.setProcessChannelMode(QProcess::ForwardedChannels);
    QElapsedTimer clock;
    clock.start();
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), pipeline});
    const bool ran = shell.waitForFinished(-1) && shell.exitCode() == 0;
    const double seconds = clock.elapsed() / 1000.0;
    QFile::remove(options);
    quint64 rows = 0;
    for (const QString& table : tables)
        rows += testdb::adminValue(QStringLiteral("SELECT COUNT(*) FROM talvomera_baseline.%1").arg(table)).toULongLong();
    out << "seconds=" << seconds << "\nrows=" << rows << "\npeak_kb=" << bench::peakKilobytes(RUSAGE_CHILDREN) << "\n";
    return ran ? 0 : 1;
}

struct Figures
{
    double file = 0;
    double net = 0;
};

Figures all(double scale)
{
    QTemporaryDir dir;
    const QMap<QString, QString> prepared = bench::runPhase({QStringLiteral("prepare"), dir.path(), QString::number(scale)});
    if (prepared.value(QStringLiteral("exit")) != QLatin1String("0")) {
        out << "preparation failed\n";
        return {};
    }
    // Each phase runs `rounds` times, interleaved, and its fastest round counts: the machine's
    // other work slows single rounds, not the fastest of several.
    QMap<QString, QString> base;
    QMap<QString, QString> file;
    QMap<QString, QString> net;
    for (int round = 0; round < rounds; ++round) {
        bench::keepFastest(base, bench::runPhase({QStringLiteral("baseline"), dir.path()}));
        bench::keepFastest(file, bench::runPhase({QStringLiteral("file"), prepared.value(QStringLiteral("file"))}));
        bench::keepFastest(net, bench::runPhase({QStringLiteral("net")}));
    }
    const double baseSeconds = base.value(QStringLiteral("seconds")).toDouble();

    out << "size " << scale << ", fastest of " << rounds << " rounds\n";
    out << bench::tableHeader(QStringLiteral("source"));
    const auto line = [&](const QString& name, const QMap<QString, QString>& values) {
        out << bench::tableRow(name, values, baseSeconds);
    };
    line(QStringLiteral("configuration file"), file);
    line(QStringLiteral("talvomera_kit"), net);
    line(QStringLiteral("mariadb-dump | mariadb"), base);
    out << "copy s: wall time without the download's 18 x 250 ms pauses; "
           "peak: the process's resident peak (baseline: its largest child)\n\n";
    out.flush();
    const auto ok = [](const QMap<QString, QString>& values) {
        return values.value(QStringLiteral("exit")) == QLatin1String("0");
    };
    return {ok(file) ? file.value(QStringLiteral("seconds")).toDouble() : 0.0,
            ok(net) ? net.value(QStringLiteral("seconds")).toDouble() : 0.0};
}

/// Every phase at each size in turn; for each size after the first, the growth of the copy times
/// against the first size.
int all(const QList<double>& scales)
{
    QList<Figures> figures;
    for (double scale : scales)
        figures << all(scale);
    for (int i = 1; i < figures.size(); ++i) {
        const Figures& first = figures.first();
        const auto growth = [](double later, double earlier) { return earlier > 0 ? later / earlier : 0.0; };
        out << QStringLiteral("size %1 against size %2: configuration file x %3, talvomera_kit x %4\n")
                   .arg(scales.at(i))
                   .arg(scales.first())
                   .arg(growth(figures.at(i).file, first.file), 0, 'f', 2)
                   .arg(growth(figures.at(i).net, first.net), 0, 'f', 2);
    }
    for (const Figures& f : figures) {
        if (f.file <= 0 || f.net <= 0)
            return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    const QString mode = arguments.value(0);
    int result = 2;
    if (mode == QLatin1String("prepare"))
        result = prepare(arguments.value(1), arguments.value(2).toDouble());
    else if (mode == QLatin1String("file"))
        result = download(true, arguments.value(1));
    else if (mode == QLatin1String("net"))
        result = download(false, QString());
    else if (mode == QLatin1String("baseline"))
        result = baseline(arguments.value(1));
    else {
        QList<double> scales;
        for (const QString& argument : arguments)
            scales << argument.toDouble();
        result = all(scales.isEmpty() ? QList<double>{1.0} : scales);
    }
    out.flush();
    return result;
}
