#include "uploader.h"

#include "exchangelines.h"
#include "rowbatch.h"
#include "database/recordtable.h"
#include "database/safesqldatabase.h"
#include "database/settings.h"
#include "database/sql.h"
#include "database/transaction.h"
#include "records/results/assistant.h"
#include "records/results/externaltest.h"
#include "records/results/response.h"
#include "records/results/sample.h"
#include "records/results/test.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QUrl>

#include <algorithm>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace {

const QString dataFileSuffix = QStringLiteral("tvd");
/// What a data file is called while it is written.
const QString partSuffix = QStringLiteral(".part");
/// Tests whose points are read at the same time, each on a local connection of its own.
constexpr int pointReaders = 3;

/// Creates an empty file at `path` that only the user may read, from the start: the results are
/// the organisation's data. A file left there by an earlier run goes first.
bool createPrivateFile(const QString& path)
{
    QFile::remove(path);
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    return ::close(fd) == 0;
}

bool syncToDisk(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

/// Moves the finished file under its name in one step, replacing a file of that name, and makes
/// the new name durable.
bool moveIntoPlace(const QString& from, const QString& to)
{
    if (!syncToDisk(from) || std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return false;
    syncToDisk(QFileInfo(to).absolutePath());
    return true;
}

/// Removes the unfinished data files that killed uploads left in `folder`: nothing else can ever
/// finish them.
void removeLeftParts(const QDir& folder)
{
    const QStringList left = folder.entryList({QStringLiteral("talvomera_*.") + dataFileSuffix + partSuffix},
                                              QDir::Files | QDir::Hidden);
    for (const QString& name : left)
        QFile::remove(folder.filePath(name));
}

QString lineName(Test& test)
{
    // A test whose line was removed shows an empty name.
    const ObjectLine* line = test.line();
    return line ? line->name() : QString();
}

} // namespace

Uploader::TestPoints Uploader::readPoints(SafeSqlDatabase* local, quint32 testId)
{
    TestPoints points;
    points.testId = testId;
    points.read = records::run(
        local, QStringLiteral("SELECT checkup, value, time FROM data WHERE test=:test;"), {{QStringLiteral(":test"), testId}},
        records::Failures::Silent, [&](QSqlQuery& query) {
            // The values come as numbers, not as texts to be parsed again for each read.
            query.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
            QVector<QPair<double, double>>* check = nullptr;
            quint32 checkId = 0;
            while (query.next()) {
                const quint32 id = query.value(0).toUInt();
                if (!check || id != checkId) {
                    checkId = id;
                    check = &points.byCheck[id];
                }
                // Rounded here, beside the read, and not in the thread that writes the target.
                check->append({exchange::storedFloat(query.value(1).toFloat()),
                               exchange::storedFloat(query.value(2).toFloat())});
            }
        });
    return points;
}

Uploader::Uploader(Settings* settings)
    : QObject(nullptr)
    , settings(settings)
{
    // The signals cross from the upload thread to the controller, queued.
    qRegisterMetaType<Log::Types>("Log::Types");
}

void Uploader::setUseFile(bool useFile)
{
    this->useFile = useFile;
}

void Uploader::setFileName(const QString& folder)
{
    const QString serial = settings ? settings->serial() : QString();
    fileName = folder + QStringLiteral("/talvomera_") + serial + QLatin1Char('_')
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd_hh.mm")) + QLatin1Char('.')
        + dataFileSuffix;
}

void Uploader::run()
{
    if (useFile)
        runViaFile(fileName);
    else
        runViaNet();
}

void Uploader::initialize()
{
    const unsigned int count = Test::selectCount(SafeSqlDatabase::_main_db);
    const QString address = settings ? settings->basestationIp() : QString();
    const QList<QPair<QString, QString>> state{
        {tr("Base station IP"), address},
        {tr("Number of tests"), QString::number(count)},
    };
    for (const QString& line : exchange::stateBlock(tr("Current state:"), state))
        notify(line);
}

void Uploader::runViaNet()
{
    setLock(true);
    SafeSqlDatabase target(QStringLiteral("sourceMySql"));
    if (!exchange::openBaseStation(target, settings ? settings->basestationIp() : QString())) {
        setError(tr("Can not find the base station."));
        finish();
        return;
    }
    const QString line = tr("Upload via net is started");
    setLog(line + QLatin1Char('.'), Log::INFORMATION);
    notify(line);
    if (!target.isEncrypted())
        setLog(tr("The base station is reached without TLS: name its certificate authority in the configuration to encrypt the link."), Log::WARNING);
    upload(SafeSqlDatabase::_main_db, &target);
    target.close();
    finish();
}

void Uploader::runViaFile(const QString& url)
{
    setLock(true);
    QString path = QUrl(url).toLocalFile();
    // Without a chosen folder the URL names no local file; the data file would land wherever
    // the program happens to run.
    if (path.isEmpty()) {
        setError(tr("File not selected"));
        finish();
        return;
    }
    if (QFileInfo(path).suffix() != dataFileSuffix)
        path += QLatin1Char('.') + dataFileSuffix;
    // The file is written under a name of its own beside the data file's and takes that name only
    // once every test is in it: a run that fails or is killed leaves nothing that looks whole.
    const QString partPath = path + partSuffix;
    removeLeftParts(QFileInfo(path).dir());
    const bool created = createPrivateFile(partPath);

    const QString line = tr("Upload via file is started. File name: ") + path;
    setLog(line + QLatin1Char('.'), Log::INFORMATION);
    notify(line);
    bool saved = false;
    {
        SafeSqlDatabase target(QStringLiteral("sourceSqlite"));
        if (created && target.openFile(partPath)
            && sql::execute(QStringLiteral(":/database/upload_struct.sql"), &target)) {
            // Until it is moved into place the file is a scratch copy: its commits need not
            // reach the disk one by one, it is synced once when complete.
            records::run(&target, QStringLiteral("PRAGMA synchronous = OFF;"), {}, records::Failures::Silent);
            records::run(&target, QStringLiteral("PRAGMA journal_mode = MEMORY;"), {}, records::Failures::Silent);
            const bool complete = upload(SafeSqlDatabase::_main_db, &target);
            target.close();
            if (!complete) {
                const QString error = tr("The data file is not saved: not every test could be written to it.");
                setError(error);
                setLog(error, Log::ERROR);
            } else if (!moveIntoPlace(partPath, path)) {
                const QString error = tr("Can't save the data file %1.").arg(path);
                setError(error);
                setLog(error, Log::ERROR);
            } else {
                saved = true;
            }
        } else {
            setError(tr("Access error to the database file."));
        }
        target.close();
    }
    if (!saved)
        QFile::remove(partPath);
    finish();
}

bool Uploader::upload(SafeSqlDatabase* local, SafeSqlDatabase* target)
{
    notify(QString());
    records::OwnedList<Test> tests;
    if (!Test::selectByLimit(0, 4294967295U, tests.items, local)) {
        setError(tr("Can't read the tests of the laptop."));
        return false;
    }
    const int total = tests.items.size();
    const double step = 100.0 / total;
    double progress = 0;
    int uploaded = 0;
    int failed = 0;
    // The points of the next tests are read from the local database while this one is written
    // into the target: the servers work at the same time. Reading them is the slowest part of a
    // test, so several tests are read at once, each on a connection of its own, and meanwhile the
    // test's other rows are read on `local` without waiting for them.
    std::vector<std::unique_ptr<SafeSqlDatabase>> pointSources;
    for (int c = 0; c < pointReaders && c < total; ++c) {
        auto source = std::make_unique<SafeSqlDatabase>(QStringLiteral("uploadPoints%1").arg(c));
        if (!source->openLocal())
            break;
        pointSources.push_back(std::move(source));
    }
    // Test i's points are read on source i % n, at most n at a time. Reading goes ahead only from a
    // test that is uploaded: a run that finds its tests at the target reads no points.
    std::vector<quint32> ids;
    for (const Test* test : qAsConst(tests.items))
        ids.push_back(test->id());
    std::deque<std::pair<int, std::future<TestPoints>>> ahead;
    int launched = 0;
    const auto pointsOf = [&](int current) {
        const quint32 id = ids[current];
        // The reads of tests found at the target are dropped; each is waited for, as its source
        // serves again.
        while (!ahead.empty() && ahead.front().first < current)
            ahead.pop_front();
        const int n = int(pointSources.size());
        for (launched = std::max(launched, current); n > 0 && launched < total && launched < current + n; ++launched)
            ahead.emplace_back(launched, std::async(std::launch::async, &Uploader::readPoints,
                                                    pointSources[launched % n].get(), ids[launched]));
        TestPoints points;
        if (!ahead.empty() && ahead.front().first == current) {
            points = ahead.front().second.get();
            ahead.pop_front();
        }
        return points.testId == id && points.read ? points : readPoints(local, id);
    };
    for (int i = 0; i < total; ++i) {
        // Each test is freed as soon as it is done.
        const std::unique_ptr<Test> test(tests.items[i]);
        tests.items[i] = nullptr;
        const quint32 serial = serialNumber();
        const Position position{i + 1, total, lineName(*test), step};

        bool checkFailed = false;
        bool present = ExternalTest::exist(*test, serial, target, &checkFailed);
        if (present && leftIncomplete(*test, serial, local, target, position, &checkFailed))
            present = false;
        // A check that failed proves nothing: inserting then could upload the test twice.
        quint32 targetId = 0;
        bool written = false;
        bool incomplete = false;
        if (!present && !checkFailed) {
            TestPoints points = pointsOf(i);
            written = uploadTest(*test, serial, local, target, position, progress, std::move(points), targetId,
                                 incomplete);
        }
        if (written) {
            ++uploaded;
            notify(tr("Uploaded: %1 of %2").arg(position.index).arg(total));
            if (incomplete) {
                const QString warning = tr("The test %1 of %2 (%3) is incomplete: measured points were lost or a "
                                           "check has no sample. It counts as failed.")
                                            .arg(position.index).arg(total).arg(position.lineName);
                notify(warning);
                setLog(warning, Log::WARNING);
            }
        } else {
            notify(tr("Skip: %1 of %2 (%3)").arg(position.index).arg(total).arg(position.lineName));
            // Every further statement would wait for the same silent server: the run ends here,
            // and what a target without transactions kept of this test is healed next time.
            if (target->linkLost()) {
                setError(tr("The connection to the base station is lost; the upload is stopped."));
                ++failed;
                break;
            }
            if (!present) {
                ++failed;
                // Tables outside the transaction (MyISAM) keep what was written before the
                // failure; a row of the test left there would make every later run skip it.
                const bool cleared = checkFailed || targetId == 0 || ExternalTest::remove(*test, serial, targetId, target);
                const QString error = cleared
                    ? tr("Can't upload the test %1 of %2 (%3). It will be uploaded next time.")
                    : tr("Can't upload the test %1 of %2 (%3), and its rows written so far stay at the target.");
                setError(error.arg(position.index).arg(total).arg(position.lineName));
            }
        }
        progress += step;
        emit progressChanged(progress);
    }
    const QString text = tr("\nComplite: %1 of %2 uploaded to base station").arg(uploaded).arg(total);
    notify(text);
    setLog(text + QLatin1Char('.'), Log::INFORMATION);
    return failed == 0;
}

bool Uploader::leftIncomplete(const Test& test, quint32 serial, SafeSqlDatabase* local, SafeSqlDatabase* target,
                              const Position& position, bool* checkFailed)
{
    const quint32 bare = ExternalTest::bareRow(test, serial, target, checkFailed);
    if (bare == 0 || *checkFailed)
        return false;
    // A test recorded without any rows is uploaded bare too: only one that has rows is taken for
    // the remains of an interrupted upload.
    bool hasRows = false;
    const bool read = records::run(
        local,
        QStringLiteral("SELECT EXISTS(SELECT 1 FROM assistants WHERE test=:test) OR EXISTS(SELECT 1 FROM samples "
                       "WHERE test=:test) OR EXISTS(SELECT 1 FROM responses WHERE test=:test);"),
        {{QStringLiteral(":test"), test.id()}}, records::Failures::Silent,
        [&](QSqlQuery& query) { hasRows = query.next() && query.value(0).toBool(); });
    if (!read || !hasRows)
        return false;
    if (!ExternalTest::remove(test, serial, bare, target)) {
        *checkFailed = true;
        return false;
    }
    const QString text = tr("Test %1 of %2 (%3) was left incomplete by an interrupted upload; it is uploaded again.")
                             .arg(position.index)
                             .arg(position.total)
                             .arg(position.lineName);
    notify(text);
    setLog(text, Log::WARNING);
    return true;
}

bool Uploader::uploadTest(Test& test, quint32 serial, SafeSqlDatabase* local, SafeSqlDatabase* target,
                          const Position& position, double progress, TestPoints points, quint32& newId,
                          bool& incomplete)
{
    // Everything of the test or nothing: the transaction rolls back on every early return.
    Transaction transaction(target);
    if (!transaction.begin())
        return false;
    const float inputVolume = settings ? settings->inputVolume() : 0;
    const float outputVolume = settings ? settings->outputVolume() : 0;
    newId = ExternalTest::insert(test, serial, inputVolume, outputVolume, target);
    if (newId == 0)
        return false;

    records::OwnedList<Assistant> assistants;
    records::OwnedList<Sample> samples;
    records::OwnedList<Response> responses;
    if (!Assistant::selectByTest(test.id(), assistants.items, local)
        || !Sample::selectByTest(test.id(), samples.items, local)
        || !Response::selectByTest(test.id(), responses.items, local))
        return false;
    const int children = assistants.items.size() + samples.items.size() + responses.items.size();
    const double sub = children > 0 ? position.step / children : position.step;

    notify(tr("Uploading: test %1 (%2)").arg(position.index).arg(position.lineName));
    emit progressChanged(progress);

    for (Assistant* assistant : qAsConst(assistants.items))
        assistant->changeTestId(newId);
    if (!Assistant::insert(assistants.items, target))
        return false;
    double p = progress + assistants.items.size() * sub;
    emit progressChanged(p);

    // The points are the bulk of a test: they go as plain values in large inserts, not as one
    // record object each.
    exchange::RowBatch data(target, QStringLiteral("data"),
                            {QStringLiteral("test"), QStringLiteral("checkup"), QStringLiteral("value"), QStringLiteral("time")});
    if (!points.read)
        return false;
    const QVariant testId(newId);
    for (Sample* sample : qAsConst(samples.items)) {
        const QVariant checkId(sample->checkId());
        // Two samples of one check share its stored points: they are sent once.
        for (const QPair<double, double>& point : points.byCheck.take(sample->checkId())) {
            if (!data.add({testId, checkId, point.first, point.second}))
                return false;
        }
        sample->changeTestId(newId);
        p += sub;
        emit progressChanged(p);
    }
    // Points of a check whose sample was never stored go as well, in check order: the test is
    // reported incomplete rather than losing them without a word.
    QList<quint32> unsampled = points.byCheck.keys();
    std::sort(unsampled.begin(), unsampled.end());
    for (const quint32 check : qAsConst(unsampled)) {
        const QVariant checkId(check);
        for (const QPair<double, double>& point : qAsConst(points.byCheck[check])) {
            if (!data.add({testId, checkId, point.first, point.second}))
                return false;
        }
    }
    incomplete = !unsampled.isEmpty()
        || std::any_of(samples.items.cbegin(), samples.items.cend(), [](Sample* sample) { return sample->lost() > 0; });
    if (!data.flush())
        return false;
    if (!Sample::insert(samples.items, target))
        return false;

    for (Response* response : qAsConst(responses.items))
        response->changeTestId(newId);
    if (!Response::insert(responses.items, target))
        return false;
    emit progressChanged(p + responses.items.size() * sub);
    return transaction.commit();
}

quint32 Uploader::serialNumber() const
{
    if (!settings)
        return 0;
    bool ok = false;
    const quint32 serial = settings->serial().toUInt(&ok, 10);
    return ok ? serial : 0;
}

void Uploader::finish()
{
    notify(exchange::closingRule());
    setLock(false);
    emit finished();
}

void Uploader::setError(const QString& error)
{
    emit errorHappend(error);
}

void Uploader::setLog(const QString& message, Log::Types type)
{
    emit logged(message, type);
}

void Uploader::setLock(bool state)
{
    emit lockChanged(state);
}

void Uploader::notify(const QString& message)
{
    emit notified(message);
}
