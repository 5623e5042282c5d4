#include "uploader.h"

#include "exchangelines.h"
#include "database/recordtable.h"
#include "database/safesqldatabase.h"
#include "database/settings.h"
#include "database/sql.h"
#include "database/transaction.h"
#include "records/results/assistant.h"
#include "records/results/data.h"
#include "records/results/externaltest.h"
#include "records/results/response.h"
#include "records/results/sample.h"
#include "records/results/test.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <memory>

namespace {

const QString dataFileSuffix = QStringLiteral("tvd");

QString lineName(Test& test)
{
    // A test whose line was removed shows an empty name.
    const ObjectLine* line = test.line();
    return line ? line->name() : QString();
}

} // namespace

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
    if (QFile::exists(path))
        QFile::remove(path);
    if (QFileInfo(path).suffix() != dataFileSuffix)
        path += QLatin1Char('.') + dataFileSuffix;
    SafeSqlDatabase::createFile(path);
    // The results are the organisation's data: only the user may read the file.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);

    const QString line = tr("Upload via file is started. File name: ") + path;
    setLog(line + QLatin1Char('.'), Log::INFORMATION);
    notify(line);
    {
        SafeSqlDatabase target(QStringLiteral("sourceSqlite"));
        // A file that could not be made anew (an old one that stays, a folder without write
        // access) would mix this upload with another or lose it.
        const bool fresh = QFileInfo(path).isFile() && QFileInfo(path).size() == 0;
        if (fresh && target.openFile(path)
            && sql::execute(QStringLiteral(":/database/upload_struct.sql"), &target)) {
            upload(SafeSqlDatabase::_main_db, &target);
        } else {
            setError(tr("Access error to the database file."));
        }
        target.close();
    }
    finish();
}

void Uploader::upload(SafeSqlDatabase* local, SafeSqlDatabase* target)
{
    notify(QString());
    records::OwnedList<Test> tests;
    if (!Test::selectByLimit(0, 4294967295U, tests.items, local)) {
        setError(tr("Can't read the tests of the laptop."));
        return;
    }
    const int total = tests.items.size();
    const double step = 100.0 / total;
    double progress = 0;
    int uploaded = 0;
    for (int i = 0; i < total; ++i) {
        // Each test is freed as soon as it is done.
        const std::unique_ptr<Test> test(tests.items[i]);
        tests.items[i] = nullptr;
        const quint32 serial = serialNumber();
        const Position position{i + 1, total, lineName(*test), step};

        bool checkFailed = false;
        const bool present = ExternalTest::exist(*test, serial, target, &checkFailed);
        // A check that failed proves nothing: inserting then could upload the test twice.
        if (!present && !checkFailed && uploadTest(*test, serial, local, target, position, progress)) {
            ++uploaded;
            notify(tr("Uploaded: %1 of %2").arg(position.index).arg(total));
        } else {
            notify(tr("Skip: %1 of %2 (%3)").arg(position.index).arg(total).arg(position.lineName));
            if (!present)
                setError(tr("Can't upload the test %1 of %2 (%3). It will be uploaded next time.")
                             .arg(position.index)
                             .arg(total)
                             .arg(position.lineName));
        }
        progress += step;
        emit progressChanged(progress);
    }
    const QString text = tr("\nComplite: %1 of %2 uploaded to base station").arg(uploaded).arg(total);
    notify(text);
    setLog(text + QLatin1Char('.'), Log::INFORMATION);
}

bool Uploader::uploadTest(Test& test, quint32 serial, SafeSqlDatabase* local, SafeSqlDatabase* target,
                          const Position& position, double progress)
{
    // Everything of the test or nothing: the transaction rolls back on every early return.
    Transaction transaction(target);
    if (!transaction.begin())
        return false;
    const float inputVolume = settings ? settings->inputVolume() : 0;
    const float outputVolume = settings ? settings->outputVolume() : 0;
    const quint32 newId = ExternalTest::insert(test, serial, inputVolume, outputVolume, target);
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

    for (Sample* sample : qAsConst(samples.items)) {
        records::OwnedList<Data> points;
        if (!Data::selectByTestCheck(test.id(), sample->checkId(), points.items, local))
            return false;
        for (Data* point : qAsConst(points.items))
            point->changeTestId(newId);
        if (!Data::insert(points.items, target))
            return false;
        sample->changeTestId(newId);
        p += sub;
        emit progressChanged(p);
    }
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
