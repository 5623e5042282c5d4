/*
 * Starts the benchmark executable again for one phase and turns what it prints into a string map
 * that the other functions share. keepFastest picks one map out of several rounds by its "exit"
 * and "seconds" entries, and tableRow formats that map under the columns of tableHeader. Numbers
 * stay text until they are compared or printed, so a missing one counts as 0.
 */
#include "benchphases.h"

#include "config/configuration.h"
#include "support/testdatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTextStream>

#include <sys/resource.h>

namespace bench {

long peakKilobytes(int who)
{
    rusage usage{};
    // With RUSAGE_CHILDREN the kernel counts only children that have ended and been waited for.
    getrusage(who, &usage);
    return usage.ru_maxrss;
}

QMap<QString, QString> runPhase(const QStringList& arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    child.waitForFinished(-1);
    QMap<QString, QString> values;
    for (const QString& line : QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const int equals = line.indexOf(QLatin1Char('='));
        // Splits at the first '=', so "errors=a=b" keeps "a=b"; lines without a key are skipped.
        if (equals > 0)
            values.insert(line.left(equals), line.mid(equals + 1));
    }
    // Inserted last, so it replaces an "exit" line printed by the child itself.
    values.insert(QStringLiteral("exit"), QString::number(child.exitCode()));
    return values;
}

QString writeClientOptions(const QString& dir)
{
    const QString options = QDir(dir).filePath(QStringLiteral("client.cnf"));
    QFile file(options);
    // The mode is narrowed while the file is still empty, before the password goes in.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return QString();
    // The temporary stream flushes into the file when this statement ends.
    QTextStream(&file) << "[client]\nuser=root\npassword=\"" << testdb::rootPassword() << "\"\nsocket="
                       << Configuration::localSocket() << "\n";
    return options;
}

void keepFastest(QMap<QString, QString>& best, const QMap<QString, QString>& round)
{
    const auto failed = [](const QMap<QString, QString>& values) {
        return values.value(QStringLiteral("exit")) != QLatin1String("0");
    };
    if (!best.isEmpty() && failed(best))
        return;
    // Equal times keep the earlier round. Rounds of 2.10, 1.95 and 2.00 seconds leave 1.95.
    if (best.isEmpty() || failed(round)
        || round.value(QStringLiteral("seconds")).toDouble() < best.value(QStringLiteral("seconds")).toDouble())
        best = round;
}

QString tableHeader(const QString& first)
{
    // A negative width aligns left; the widths must match those in tableRow.
    return QStringLiteral("%1 %2 %3 %4 %5 %6\n")
        .arg(first, -26)
        .arg(QStringLiteral("rows"), 9)
        .arg(QStringLiteral("seconds"), 9)
        .arg(QStringLiteral("rows/s"), 10)
        .arg(QStringLiteral("peak MiB"), 9)
        .arg(QStringLiteral("x baseline"), 11);
}

QString tableRow(const QString& name, const QMap<QString, QString>& values, double baseSeconds)
{
    const double seconds = values.value(QStringLiteral("seconds")).toDouble();
    const double rows = values.value(QStringLiteral("rows")).toDouble();
    // 10000 rows in 2.5 s against a base of 2 s print 4000 rows/s and 1.25; a zero divisor prints
    // 0.
    QString line = QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                       .arg(name, -26)
                       .arg(values.value(QStringLiteral("rows")), 9)
                       .arg(seconds, 9, 'f', 2)
                       .arg(seconds > 0 ? rows / seconds : 0.0, 10, 'f', 0)
                       .arg(values.value(QStringLiteral("peak_kb")).toDouble() / 1024.0, 9, 'f', 1)
                       .arg(baseSeconds > 0 ? seconds / baseSeconds : 0.0, 11, 'f', 2);
    if (values.value(QStringLiteral("exit")) != QLatin1String("0"))
        line += QStringLiteral("  (failed: %1)\n").arg(values.value(QStringLiteral("errors")));
    return line;
}

} // namespace bench
