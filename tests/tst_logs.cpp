// The Logs page's controller side: the user filter, the filtered rows and the xlsx export, against
// the private MariaDB server; the workbook is read back from the file it wrote.
#include "app/app.h"
#include "database/log.h"
#include "database/user.h"
#include "support/testdatabase.h"

#include <QDir>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

// Written as dd.MM.yyyy, the form the filter bounds and the shown dates use. A bound is this text
// plus a space and hh:mm, and four of the five seeded rows fall on this day.
const QString day = QStringLiteral("05.03.2024");

// Sorting makes the result independent of the order in which the rows arrive, which the filter
// cases do not check. The comparison goes by character code, so the expected lists have to be
// written in that order too.
QStringList sortedTexts(const QVariant& model)
{
    QStringList texts;
    for (QObject* record : model.value<QList<QObject*>>())
        texts << qobject_cast<Log*>(record)->text();
    std::sort(texts.begin(), texts.end());
    return texts;
}

// Needs the external `unzip` program on the path; with `-p` it writes the unpacked entry to
// standard output. When the program, the archive or the entry is missing, the result holds no XML,
// the readers in Sheet stop at once and the checks fail on empty values.
QByteArray zipEntry(const QString& archive, const QString& entry)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, entry});
    unzip.waitForFinished();
    return unzip.readAllStandardOutput();
}

/// What a worksheet of a written workbook shows: its name, the text of each cell, whether a cell
/// is bold and centred, and the column widths.
struct Sheet
{
    // Taken from the last `sheet` element of the workbook, so it belongs to sheet1.xml only while
    // the workbook has a single sheet.
    QString name;
    // Keyed by cell reference such as "B3". A cell without a value has no entry.
    QMap<QString, QString> cells;
    QSet<QString> boldCentred;
    // Keyed by column number counted from 1, in the file's own units, so still with the padding
    // that width() takes off.
    QMap<int, double> widths;

    // The shared strings and the styles are read before the worksheet because its cells hold just
    // indexes into both lists.
    explicit Sheet(const QString& path)
    {
        QXmlStreamReader book(zipEntry(path, QStringLiteral("xl/workbook.xml")));
        while (!book.atEnd()) {
            book.readNext();
            if (book.isStartElement() && book.name() == QLatin1String("sheet"))
                name = book.attributes().value(QLatin1String("name")).toString();
        }

        // The position in this list is the index a cell refers to. An `si` element may be split
        // into several `t` runs, so it adds one empty string and the runs are appended to it;
        // adding one string per run would shift the later indexes.
        QStringList strings;
        QXmlStreamReader shared(zipEntry(path, QStringLiteral("xl/sharedStrings.xml")));
        while (!shared.atEnd()) {
            shared.readNext();
            if (shared.isStartElement() && shared.name() == QLatin1String("si"))
                strings << QString();
            else if (shared.isStartElement() && shared.name() == QLatin1String("t"))
                strings.last() += shared.readElementText();
        }

        // Style index -> bold and centred.
        QList<bool> boldFonts;
        // One entry per `xf` of the cellXfs section, in file order, because the `s` attribute of a
        // cell counts those entries. boldFonts is indexed by fontId in the same way.
        QList<bool> styles;
        QXmlStreamReader styleSheet(zipEntry(path, QStringLiteral("xl/styles.xml")));
        // The same element names occur in several parts of the style sheet. Cells count the `xf`
        // entries of cellXfs, so those of cellStyleXfs must not enter the list, or the indexes
        // would move.
        QString section;
        while (!styleSheet.atEnd()) {
            styleSheet.readNext();
            if (!styleSheet.isStartElement())
                continue;
            const auto element = styleSheet.name();
            // Fonts precede cellXfs in the file, so boldFonts is filled by the time an `xf` looks
            // up its font. An `alignment` element is nested in its `xf`, which makes the last
            // style the one it belongs to.
            if (element == QLatin1String("fonts") || element == QLatin1String("cellXfs")
                || element == QLatin1String("cellStyleXfs"))
                section = element.toString();
            else if (element == QLatin1String("font") && section == QLatin1String("fonts"))
                boldFonts << false;
            else if (element == QLatin1String("b") && section == QLatin1String("fonts"))
                boldFonts.last() = true;
            else if (element == QLatin1String("xf") && section == QLatin1String("cellXfs"))
                styles << boldFonts.value(styleSheet.attributes().value(QLatin1String("fontId")).toInt());
            else if (element == QLatin1String("alignment") && section == QLatin1String("cellXfs"))
                styles.last() = styles.last()
                                && styleSheet.attributes().value(QLatin1String("horizontal")) == QLatin1String("center");
        }

        // Reads the first worksheet, the one the export is expected to fill.
        QXmlStreamReader sheet(zipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml")));
        QString cell;
        while (!sheet.atEnd()) {
            sheet.readNext();
            if (!sheet.isStartElement())
                continue;
            const QXmlStreamAttributes attributes = sheet.attributes();
            if (sheet.name() == QLatin1String("col")) {
                // A `col` element can cover a range of columns; the width is stored under the
                // first column of that range.
                widths.insert(attributes.value(QLatin1String("min")).toInt(),
                              attributes.value(QLatin1String("width")).toDouble());
            } else if (sheet.name() == QLatin1String("c")) {
                // Remembered because the value arrives later, in a `v` element nested in this `c`,
                // which does not repeat the reference.
                cell = attributes.value(QLatin1String("r")).toString();
                // A cell without the `s` attribute gives 0 here, which is the default style.
                const int style = attributes.value(QLatin1String("s")).toInt();
                if (styles.value(style))
                    boldCentred << cell;
            } else if (sheet.name() == QLatin1String("v")) {
                // The value is read as an index into the shared strings, so a cell reads correctly
                // when its text is stored there. An index outside the list gives an empty text.
                cells.insert(cell, strings.value(sheet.readElementText().toInt()));
            }
        }
    }

    // Rows count from 1, and row 1 is the header. A missing cell and an empty one both come back
    // as an empty text, which is how the row without a user reads in column C.
    QStringList row(int number) const
    {
        QStringList texts;
        for (const char* column : {"A", "B", "C", "D"})
            texts << cells.value(QLatin1String(column) + QString::number(number));
        return texts;
    }
    // Gives the highest row number in use, not the number of filled rows. Cutting one character
    // turns "D5" into 5, so this works for columns A to Z. Without cells it gives 0.
    int rowCount() const
    {
        int count = 0;
        for (const QString& reference : cells.keys())
            count = std::max(count, reference.mid(1).toInt());
        return count;
    }
    /// The width as set: the file adds the cell padding to every width but 0.
    int width(int column) const { return int(std::floor(widths.value(column, -1))); }
};

} // namespace

// The test functions run in the order of the slots and share one database and one App, both set up
// in initTestCase(). The seeded rows stay unchanged throughout, and each test makes its own
// selection, so none depends on the list another one left. The one test that changes a setting
// puts it back.
class TestLogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void showLogsOffersEveryUser();
    void sortLogsFilters_data();
    void sortLogsFilters();
    void sortLogsReplacesRecords();
    void exportWritesSelection();
    void exportWithoutRowsKeepsHeader();
    void exportAgainReplacesWorkbook();
    void exportFailuresReachErrorBand_data();
    void exportFailuresReachErrorBand();
    void exportKeepsSerialInFolder();

private:
    QString exportedFile(const QTemporaryDir& folder) const;
    // The database assigns this id, so it is looked up after the insert instead of being written
    // into the expectations.
    quint32 m_alice = 0;
};

void TestLogs::initTestCase()
{
    // QtTest skips the test functions when a check fails here, so they can rely on the seeded rows
    // and on App::m_app.
    QVERIFY(testdb::freshInstalledDatabase());
    QVERIFY(testdb::adminExec(
        "INSERT INTO talvomera_laptop.users (type, login, pass, name, description) VALUES "
        "(1, 'alice', '', 'Alice', ''), (0, 'bob', '', 'Bob', '')"));
    m_alice = testdb::adminValue("SELECT id FROM talvomera_laptop.users WHERE login='alice'").toUInt();
    const quint32 bob = testdb::adminValue("SELECT id FROM talvomera_laptop.users WHERE login='bob'").toUInt();
    // The tests count rows exactly, so whatever the installation logged has to go. Rows dated at
    // run time do no harm, because the filters ask for a day in 2024.
    QVERIFY(testdb::adminExec("DELETE FROM talvomera_laptop.logs"));
    // The rows sit on the edges of the filter: 09:30:00 and 09:30:30 differ only in seconds,
    // 23:59:00 is in the last minute of the day, and 00:00:00 is just past it. User 0 matches no
    // login. The first arg() fills both %1 places with alice's id, the second fills both %2 places
    // with bob's.
    QVERIFY(testdb::adminExec(QStringLiteral("INSERT INTO talvomera_laptop.logs (user, type, text, date) VALUES "
                                             "(0, 0, 'boot', '2024-03-05 08:00:00'),"
                                             "(%1, 1, 'warn alice', '2024-03-05 09:30:00'),"
                                             "(%1, 2, 'error alice, late in the minute', '2024-03-05 09:30:30'),"
                                             "(%2, 0, 'info bob', '2024-03-05 23:59:00'),"
                                             "(%2, 2, 'next day', '2024-03-06 00:00:00')")
                                  .arg(m_alice)
                                  .arg(bob)));
    App::create(nullptr, QStringLiteral("v1.1.1"), nullptr);
    QVERIFY(App::m_app);
}

void TestLogs::cleanupTestCase()
{
    App::destroy();
}

// Checks the order inside showLogs() as well as its result: the user list has to be filled before
// pageChanged is emitted.
void TestLogs::showLogsOffersEveryUser()
{
    App* app = App::m_app;
    QStringList loginsWhenShown;
    // The slot runs directly inside the emit, so it records the list as a page loading at that
    // moment would see it. Reading the model after showLogs() would not reveal a list filled too
    // late.
    const auto connection = connect(app, &App::pageChanged, this, [&] {
        for (QObject* user : app->userListModel().value<QList<QObject*>>())
            loginsWhenShown << qobject_cast<User*>(user)->login();
    });
    QSignalSpy page(app, &App::pageChanged);
    QSignalSpy title(app, &App::titleChanged);
    QSignalSpy subtitle(app, &App::subtitleChanged);
    QSignalSpy comment(app, &App::commentChanged);
    QVERIFY(app->showLogs());
    // The lambda writes to a local list through a reference, while its context object lives on for
    // the other tests. The connection has to end before this function does.
    disconnect(connection);

    // The page's first filter reads the user list, so it is complete before the page is shown.
    QCOMPARE(loginsWhenShown, (QStringList{"(all)", "supervisor", "constructor", "tester", "restorer", "alice", "bob"}));
    const QList<QObject*> users = app->userListModel().value<QList<QObject*>>();
    // The first entry stands for no particular user, hence id 0. It carries the App as parent like
    // the records made from rows, so it has an owner that frees it.
    const auto* all = qobject_cast<User*>(users.first());
    QCOMPARE(all->id(), 0u);
    QCOMPARE(all->group(), User::ASSISTENTS);
    QVERIFY(all->unused());
    QCOMPARE(all->parent(), app);
    QCOMPARE(page.takeFirst().at(0).toString(), QStringLiteral("qrc:/pages/Logs.qml"));
    QCOMPARE(title.takeFirst().at(0).toString(), QStringLiteral("Logs"));
    QCOMPARE(subtitle.takeFirst().at(0).toString(), QString());
    QCOMPARE(comment.takeFirst().at(0).toString(), QString());
}

// Each row holds the four arguments of sortLogs() and the texts expected back, in the sorted order
// sortedTexts() produces.
void TestLogs::sortLogsFilters_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("texts");

    const QString start = day + QStringLiteral(" 00:00");
    const QString end = day + QStringLiteral(" 23:59");
    const QStringList wholeDay{"boot", "error alice, late in the minute", "info bob", "warn alice"};
    // The upper bound means 23:59:00 inclusive: 'info bob' at exactly that second is in, 'next
    // day' one minute later is out. 255 selects every type.
    QTest::newRow("(all) types and users, the minute 23:59 included") << 255 << "(all)" << start << end << wholeDay;
    QTest::newRow("a type above 2 is every type") << 7 << "(all)" << start << end << wholeDay;
    QTest::newRow("errors only") << 2 << "(all)" << start << end << QStringList{"error alice, late in the minute"};
    // The login is matched without regard to letter case, so "ALICE" finds both rows of alice.
    QTest::newRow("login in other letter case") << 255 << "ALICE" << start << end
                                                << QStringList{"error alice, late in the minute", "warn alice"};
    QTest::newRow("warnings of one user") << 1 << "alice" << start << end << QStringList{"warn alice"};
    // An unknown login does not narrow the selection. It gives the same four rows as "(all)", not
    // an empty list.
    QTest::newRow("unknown login is everyone") << 255 << "nobody" << start << end << wholeDay;
    // Both bounds become 09:30:00, so the row of that second matches and the one at 09:30:30 does
    // not.
    QTest::newRow("same minute: second 0 only") << 255 << "(all)" << day + " 09:30" << day + " 09:30"
                                                << QStringList{"warn alice"};
    QTest::newRow("to before from") << 255 << "(all)" << end << start << QStringList{};
    // A bound that cannot be parsed selects nothing; it is not read as an open end. The next row
    // shows the same for a date with seconds, although 23:59:59 would be a valid time.
    QTest::newRow("empty from") << 255 << "(all)" << "" << end << QStringList{};
    QTest::newRow("date with seconds does not parse") << 255 << "(all)" << start << day + " 23:59:59" << QStringList{};
}

void TestLogs::sortLogsFilters()
{
    QFETCH(int, type);
    QFETCH(QString, user);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, texts);

    // One signal is expected per call, also when the new list is empty, because the page learns of
    // the change through it.
    QSignalSpy changed(App::m_app, &App::logListModelChanged);
    App::m_app->sortLogs(uchar(type), user, from, to);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(sortedTexts(App::m_app->logListModel()), texts);
}

// Shows that records of the previous list are deleted when a new one replaces them, so a pointer
// kept from logListModel() is valid only until the next sortLogs().
void TestLogs::sortLogsReplacesRecords()
{
    App* app = App::m_app;
    // The range of one second picks a single record, 'warn alice', whose fields are known.
    app->sortLogs(255, QStringLiteral("(all)"), day + " 09:30", day + " 09:30");
    const QList<QObject*> first = app->logListModel().value<QList<QObject*>>();
    QCOMPARE(first.size(), 1);
    auto* log = qobject_cast<Log*>(first.first());
    QCOMPARE(log->date(), QStringLiteral("05.03.2024 09:30:00"));
    QCOMPARE(log->userId(), m_alice);
    QCOMPARE(log->parent(), app);
    // A QPointer turns null when its object is destroyed. No event loop runs between the next call
    // and the check, so a deletion put off with deleteLater() would fail it.
    const QPointer<QObject> previous(log);
    // Empty bounds select nothing, so the list is replaced by an empty one. From here on `log` and
    // `first` point to deleted objects and must not be used.
    app->sortLogs(255, QStringLiteral("(all)"), QString(), QString());
    QVERIFY(previous.isNull());
    QVERIFY(app->logListModel().value<QList<QObject*>>().isEmpty());
}

// Returns the path only if the folder holds exactly one file. Hidden files count, so a temporary
// file left beside the workbook gives an empty path and the caller's checks fail.
QString TestLogs::exportedFile(const QTemporaryDir& folder) const
{
    const QStringList files = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    return files.size() == 1 ? folder.filePath(files.first()) : QString();
}

void TestLogs::exportWritesSelection()
{
    App* app = App::m_app;
    // The page shows one row, the error, while the export below asks for all types. Four exported
    // rows then prove that the export follows its own arguments and not the list on screen.
    app->sortLogs(2, QStringLiteral("(all)"), day + " 00:00", day + " 23:59");
    const QVariant shown = app->logListModel();
    QSignalSpy listChanged(app, &App::logListModelChanged);
    QSignalSpy errors(app, &App::errorHappend);
    QTemporaryDir folder;
    // The file name carries the minute of the export. The minute may change during the call, so
    // the times before and after it are both accepted.
    const QDateTime before = QDateTime::currentDateTime();
    app->uploadLogs(255, QStringLiteral("(all)"), day + " 00:00", day + " 23:59",
                    QUrl::fromLocalFile(folder.path()).toString());
    const QDateTime after = QDateTime::currentDateTime();

    // The list is empty on success, where at(0) would be out of range; value() gives an empty text
    // instead.
    QVERIFY2(errors.isEmpty(), qPrintable(errors.value(0).value(0).toString()));
    QCOMPARE(listChanged.count(), 0);
    QCOMPARE(app->logListModel(), shown);
    const QString path = exportedFile(folder);
    // The eight zeros are the serial number from the settings, and the group captures the time
    // stamp that is compared below.
    const QRegularExpressionMatch name =
        QRegularExpression(QStringLiteral("^Logs_00000000_(\\d{4}\\.\\d\\d\\.\\d\\d_\\d\\d\\.\\d\\d)\\.xlsx$"))
            .match(QFileInfo(path).fileName());
    QVERIFY2(name.hasMatch(), qPrintable(path));
    // The log holds logins and actions: the workbook is for its owner only, like dumps and data files.
    QCOMPARE(QFileInfo(path).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString stamp = name.captured(1);
    QVERIFY(stamp == before.toString(QStringLiteral("yyyy.MM.dd_hh.mm"))
            || stamp == after.toString(QStringLiteral("yyyy.MM.dd_hh.mm")));

    const Sheet sheet(path);
    QCOMPARE(sheet.name, QStringLiteral("Logs"));
    QCOMPARE(sheet.row(1), (QStringList{"Type", "Datetime", "User", "Text"}));
    // Comparing the whole set also proves that no data cell is bold and centred.
    QCOMPARE(sheet.boldCentred, (QSet<QString>{"A1", "B1", "C1", "D1"}));
    QCOMPARE(sheet.rowCount(), 5);
    QList<QStringList> rows;
    for (int row = 2; row <= 5; ++row)
        rows << sheet.row(row);
    // The row order of the export is not checked. The dates share one day and have a fixed width,
    // so sorting them as text sorts by time.
    std::sort(rows.begin(), rows.end(), [](const QStringList& a, const QStringList& b) { return a.at(1) < b.at(1); });
    // The types 0, 1 and 2 appear as Information, Notice and Error, and user 0 leaves the column
    // empty.
    QCOMPARE(rows, (QList<QStringList>{
                       {"Information", "05.03.2024 08:00:00", "", "boot"},
                       {"Notice", "05.03.2024 09:30:00", "alice", "warn alice"},
                       {"Error", "05.03.2024 09:30:30", "alice", "error alice, late in the minute"},
                       {"Information", "05.03.2024 23:59:00", "bob", "info bob"},
                   }));
    // Columns 1 and 4 are as wide as their longest value, here 11 characters for "Information" and
    // 31 for the error text. Columns 2 and 3 have the fixed width 20.
    QCOMPARE(sheet.width(1), int(QStringLiteral("Information").size()));
    QCOMPARE(sheet.width(2), 20);
    QCOMPARE(sheet.width(3), 20);
    QCOMPARE(sheet.width(4), int(QStringLiteral("error alice, late in the minute").size()));
}

// The range runs backwards and selects nothing, yet a workbook with the header row is written and
// no step is skipped. Columns 1 and 4 get width 0, which shows that the header texts do not count
// towards the width: "Type" alone would give 4.
void TestLogs::exportWithoutRowsKeepsHeader()
{
    QTemporaryDir folder;
    App::m_app->uploadLogs(255, QStringLiteral("(all)"), day + " 23:59", day + " 00:00",
                           QUrl::fromLocalFile(folder.path()).toString());
    const Sheet sheet(exportedFile(folder));
    QCOMPARE(sheet.rowCount(), 1);
    QCOMPARE(sheet.row(1), (QStringList{"Type", "Datetime", "User", "Text"}));
    QCOMPARE(sheet.width(1), 0);
    QCOMPARE(sheet.width(2), 20);
    QCOMPARE(sheet.width(3), 20);
    QCOMPARE(sheet.width(4), 0);
}

// The wait avoids a change of minute between the two exports. At second 55 it lasts 6 seconds and
// ends at second 1 of the next minute; up to second 50 at least nine seconds remain, so no wait is
// needed.
void TestLogs::exportAgainReplacesWorkbook()
{
    // Both exports have to fall into one minute to target the same name.
    if (QTime::currentTime().second() > 50)
        QTest::qWait((61 - QTime::currentTime().second()) * 1000);
    QTemporaryDir folder;
    const QString url = QUrl::fromLocalFile(folder.path()).toString();
    // Four rows come first, then one. Two rows in the file, header included, prove that the second
    // export replaced the contents. A second file beside the first would make exportedFile()
    // return an empty path.
    App::m_app->uploadLogs(255, QStringLiteral("(all)"), day + " 00:00", day + " 23:59", url);
    App::m_app->uploadLogs(1, QStringLiteral("(all)"), day + " 00:00", day + " 23:59", url);
    const Sheet sheet(exportedFile(folder));
    QCOMPARE(sheet.rowCount(), 2);
    QCOMPARE(sheet.row(2), (QStringList{"Notice", "05.03.2024 09:30:00", "alice", "warn alice"}));
}

void TestLogs::exportFailuresReachErrorBand_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("missing folder") << QUrl::fromLocalFile(QStringLiteral("/nonexistent/talvomera")).toString();
    QTest::newRow("not a local folder") << QStringLiteral("http://example.invalid/logs");
    QTest::newRow("empty choice") << QString();
}

void TestLogs::exportFailuresReachErrorBand()
{
    QFETCH(QString, folder);
    QSignalSpy errors(App::m_app, &App::errorHappend);
    App::m_app->uploadLogs(255, QStringLiteral("(all)"), day + " 00:00", day + " 23:59", folder);
    // One failed export gives exactly one message, whichever of the three reasons applies.
    QCOMPARE(errors.count(), 1);
    QVERIFY2(errors.at(0).at(0).toString().startsWith(QStringLiteral("Logs are not exported")),
             qPrintable(errors.at(0).at(0).toString()));
    // Two of the choices have no local path. An empty path joined with "/" and the file name would
    // point into the root directory, so nothing may have been written there.
    QVERIFY(QDir::root().entryList({QStringLiteral("Logs_*")}, QDir::Files).isEmpty());
}

void TestLogs::exportKeepsSerialInFolder()
{
    // A serial brought by a downloaded configuration is not checked for path separators.
    QVERIFY(testdb::adminExec("UPDATE talvomera_laptop.settings SET value='12/../34' WHERE name='SERIAL'"));
    // With the slashes kept, the name would lead through subfolders. The export turns each one
    // into an underscore, so 12/../34 becomes 12_.._34 and the file stays directly in the folder,
    // where exportedFile() looks.
    QTemporaryDir folder;
    App::m_app->uploadLogs(255, QStringLiteral("(all)"), day + " 00:00", day + " 23:59",
                           QUrl::fromLocalFile(folder.path()).toString());
    // Restored before the checks below, so a failing check does not leave the changed serial in
    // the settings.
    QVERIFY(testdb::adminExec("UPDATE talvomera_laptop.settings SET value='00000000' WHERE name='SERIAL'"));
    const QString path = exportedFile(folder);
    QVERIFY2(QFileInfo(path).fileName().startsWith(QStringLiteral("Logs_12_.._34_")), qPrintable(path));
    QCOMPARE(Sheet(path).rowCount(), 5);
}

// The class with Q_OBJECT is defined in a .cpp file, so the generated moc file has to be included
// after it; otherwise the meta-object code is not linked in.
QTEST_MAIN(TestLogs)
#include "tst_logs.moc"
