// The run, replay, device, settings, logs and exchange pages against recording stand-ins, and
// every page loading without a warning.
#include "support/pagestandins.h"

#include "database/user.h"

#include <QDate>
#include <QtTest>

using namespace pages;

namespace {

// Reads the "text" property of a named item. When no such item exists it returns a marker with the
// name in it, so a comparison fails with the missing name in its output instead of dereferencing
// null.
QString text(QQuickItem* root, const QString& name)
{
    QQuickItem* item = findItem(root, name);
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
}

// Steps from a QML Loader to the item it has created, because the texts and properties belong to
// that item and not to the loader. A null loader gives null, as does one that has loaded nothing;
// callers that can meet this must check.
QQuickItem* loaded(QQuickItem* loader)
{
    return loader ? loader->property("item").value<QQuickItem*>() : nullptr;
}

} // namespace

// Each test builds its own StandIns, so recorded calls and published objects do not carry over
// from one test to the next. Many steps clear s.log.calls, emit a signal or tap an item, then
// compare the whole list: that checks the order of the calls and also that no other call was made.
// Slots ending in _data supply the rows for the slot of the same name without the suffix.
class PagesServiceTest : public QObject
{
    Q_OBJECT
private slots:
    void everyPageLoads_data();
    void everyPageLoads();
    void pagesLoadWithoutRunOrKit();
    void deviceInformation();
    void settingsRowsFollowTheAccount();
    void settingsSaveOrder();
    void settingsInvalidFormSavesNothing_data();
    void settingsInvalidFormSavesNothing();
    void settingsLayoutAndKeyboards();
    void settingsLanguageAppliesAtOnce();
    void logsRequests();
    void logsButtonsPlacement();
    void logsMarkUnreadableTimesAndCutLongRows();
    void exchangeLogAndButtons_data();
    void exchangeLogAndButtons();
    void dumpButtonForDemonstrationOnly();
    void diagnosticStepsAndButtons();
    void diagnosticChartAndPanels();
    void viewerAxesAndReplay();
    void viewerQuestionShowsNoChart();
    void nothingToReadUnderTheKitPanel_data();
    void nothingToReadUnderTheKitPanel();
};

void PagesServiceTest::everyPageLoads_data()
{
    // The page name is also the row name, so a failure in the output names its page.
    QTest::addColumn<QString>("page");
    for (const char* name : {"Authorization", "Assistant", "Menu", "Categories", "Objects", "Lines", "Tests", "AllTests",
                             "Checks", "Diagnostic", "Viewer", "DeviceInfo", "Settings", "Logs", "Download", "Upload"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void PagesServiceTest::everyPageLoads()
{
    QFETCH(QString, page);
    StandIns s;
    // A failed load returns null, and the collected QML warnings become the failure message.
    QVERIFY2(s.harness.load(page), qPrintable(s.harness.warnings().join('\n')));
    // Handlers and bindings that react to a language change do not run during a plain load. The
    // second check of the warnings is there to cover them.
    emit s.app.languageChanged();
    QVERIFY2(s.harness.warnings().isEmpty(), qPrintable(s.harness.warnings().join('\n')));
}

void PagesServiceTest::pagesLoadWithoutRunOrKit()
{
    StandIns s;
    // A null QObject* reaches QML as null, whereas an empty QVariant would arrive as undefined, so
    // the pages are tested against the value they would see when no such object exists. It has to
    // be published before the load, because bindings are evaluated while the page is created.
    s.harness.publish("diagnostic", QVariant::fromValue<QObject*>(nullptr));
    s.harness.publish("dataViewer", QVariant::fromValue<QObject*>(nullptr));
    s.harness.publish("device", QVariant::fromValue<QObject*>(nullptr));
    // The order matters for the check after the loop: DeviceInfo is loaded last, so it is the page
    // that harness.page() returns there.
    for (const char* name : {"Diagnostic", "Viewer", "DeviceInfo"}) {
        QQuickItem* page = s.harness.load(name);
        QVERIFY2(page, qPrintable(s.harness.warnings().join('\n')));
        QVERIFY2(s.harness.warnings().isEmpty(), qPrintable(s.harness.warnings().join('\n')));
    }
    // Without a kit a sensor reads as a single space, the same placeholder the boot version shows
    // before the kit has reported.
    QCOMPARE(text(s.harness.page(), "value_sensor0"), QStringLiteral(" "));
}

void PagesServiceTest::deviceInformation()
{
    StandIns s;
    QQuickItem* page = s.harness.load("DeviceInfo");
    QVERIFY(page);
    // Nothing has been emitted yet, so this is the placeholder that the following signals replace.
    QCOMPARE(text(page, "value_boot"), QStringLiteral(" "));
    QCOMPARE(text(page, "label_crc"), QStringLiteral("CRC32"));
    // The checksum is sent in lower case and expected in upper case: "ab12cd34" shows as
    // "AB12CD34".
    emit s.kit.infoChanged("1.2", "3.4", "ab12cd34");
    // Each reading has its own rounding: 87.4 shows as "87 %", 3.9876 as "3.988 V", 120.4 as "120
    // mA" and 25.2 as "25 °C".
    emit s.kit.batteryStateChanged(87.4f, 3.9876f, 120.4f, 25.2f, true);
    // With false as the last argument the value is not shown at all: 100.0 must give "Sensor
    // break", not a pressure.
    emit s.kit.valueChanged(0, 100.0f, 5, false);
    emit s.kit.valueChanged(1, 3.14159f, 5, true);
    // Sensors 1 and 2 get identical arguments but are expected as "3.14" and "3.142", so the
    // number of decimals goes with the sensor and not with what the signal carries.
    emit s.kit.valueChanged(2, 3.14159f, 5, true);
    const QList<QPair<QString, QString>> expected{
        {"value_name", "tvmr"}, {"value_boot", "1.2"}, {"value_app", "3.4"}, {"value_crc", "AB12CD34"},
        {"value_level", "87 %"}, {"value_voltage", "3.988 V"}, {"value_current", "120 mA"},
        {"value_temperature", "25 °C"}, {"value_charging", "Yes"}, {"value_sensor0", "Sensor break"},
        {"value_sensor1", "  3.14 kPa"}, {"value_sensor2", "  3.142 kPa"}};
    // The leading spaces in the sensor texts are part of the expected value; the comparison is
    // exact.
    for (const auto& row : expected)
        QCOMPARE(text(page, row.first), row.second);
    QVERIFY2(s.harness.warnings().isEmpty(), qPrintable(s.harness.warnings().join('\n')));
}

namespace {

// Gives all thirteen settings a value the form accepts, so a test has to change only the fields it
// is about. Call it before loading the page. The keys are the names the values are read by; the
// write log uses other names, such as "ip" here and BASESTATION_IP there.
void fillSettings(SettingsStandIn& settings)
{
    settings.values = {{"ip", "10.0.0.5"}, {"language", "ua"}, {"mac", "74:76:6D:00:00:01"}, {"serial", "0717"},
                       {"inputVolume", 0.5}, {"outputVolume", 1.25}, {"limit", 6.1}, {"accuracy0", 3},
                       {"accuracy1", 3}, {"accuracy2", 0.15}, {"precision0", 0}, {"precision1", 0}, {"precision2", 3}};
}

// The settings page with every row, as the developer account sees it.
QQuickItem* openSettingsOfDeveloper(StandIns& s)
{
    // The values go in first, then the page is loaded, and only then is the signal emitted: a page
    // that does not exist yet could not receive it. If the load fails the result is null, which
    // callers check with QVERIFY.
    fillSettings(s.settings);
    QQuickItem* page = s.harness.load("Settings");
    if (page)
        emit s.app.settingsConfigurated(true);
    return page;
}

// Returns the control inside a row's loader. The rows are 0 address, 1 language, 2 MAC, 3 serial,
// 4 and 5 input and output volume, 6 limit, 7 to 9 sensor accuracies and 10 to 12 sensor
// precisions. Visibility of a whole row is read from the loader itself, but text and validity from
// this control.
QQuickItem* settingsEntry(QQuickItem* page, int row)
{
    return loaded(findItem(page, QStringLiteral("entry%1").arg(row)));
}

} // namespace

void PagesServiceTest::settingsRowsFollowTheAccount()
{
    StandIns s;
    fillSettings(s.settings);
    QQuickItem* page = s.harness.load("Settings");
    QVERIFY(page);
    // Loading sets the header, with empty subtitle and comment, and writes no setting.
    QCOMPARE(s.log.calls, (QStringList{"setTitle(Settings)", "setSubtitle()", "setComment()"}));
    QQuickItem* save = findItem(page, "save");
    QVERIFY(!save->isVisible());
    // The argument tells whether the account is a developer's. With false only rows 0 and 1,
    // address and language, are shown.
    emit s.app.settingsConfigurated(false);
    for (int row = 0; row < 13; ++row) {
        QCOMPARE(findItem(page, QStringLiteral("entry%1").arg(row))->isVisible(), row < 2);
        QCOMPARE(findItem(page, QStringLiteral("label%1").arg(row))->isVisible(), row < 2);
    }
    // Hidden rows are filled too: rows 5 and 12 hold their values although this account cannot see
    // them. The stored code "ua" selects the entry named in its own language, and the volume 1.25
    // is shown with three decimals.
    QCOMPARE(settingsEntry(page, 0)->property("text").toString(), QStringLiteral("10.0.0.5"));
    QCOMPARE(settingsEntry(page, 1)->property("currentText").toString(), QStringLiteral("Українська"));
    QCOMPARE(settingsEntry(page, 5)->property("text").toString(), QStringLiteral("1.250"));
    QCOMPARE(settingsEntry(page, 12)->property("text").toString(), QStringLiteral("3"));

    // An edit shows Save; saving writes only the two shown rows, address before language.
    QVERIFY(QMetaObject::invokeMethod(settingsEntry(page, 0), "textEdited"));
    // The text itself was not changed; the textEdited signal alone is enough to bring up Save.
    QVERIFY(save->isVisible());
    // Drops the header calls, so the list compared at the end holds nothing but writes.
    s.log.calls.clear();
    // While the controller is busy the tap lands but has no effect, and Save stays so that the
    // user can try again. The final comparison covers both taps, so it also shows that the first
    // one wrote nothing.
    s.app.lock = true;
    QVERIFY(tap(save));
    QVERIFY(save->isVisible());
    s.app.lock = false;
    QVERIFY(tap(save));
    QVERIFY(!save->isVisible());
    QCOMPARE(s.log.calls, (QStringList{"write(BASESTATION_IP, 10.0.0.5)", "write(LANGUAGE, ua)"}));
}

void PagesServiceTest::settingsSaveOrder()
{
    StandIns s;
    QQuickItem* page = openSettingsOfDeveloper(s);
    QVERIFY(page);
    // The last row being visible confirms the developer's view; otherwise only two settings would
    // be written.
    QVERIFY(settingsEntry(page, 12)->isVisible());
    // The trailing zero shows that the number is written and not the typed text: "0.750" must
    // arrive as 0.75.
    settingsEntry(page, 4)->setProperty("text", "0.750");
    s.log.calls.clear();
    QVERIFY(tap(findItem(page, "save")));
    // The order of writing is not the order of the rows. The language, row 1, comes fourth, after
    // the address, MAC and serial, and the remaining settings follow in row order. Since the full
    // list is compared, moving one write in the page breaks this test.
    QCOMPARE(s.log.calls,
             (QStringList{"write(BASESTATION_IP, 10.0.0.5)", "write(DEVICE_MAC, 74:76:6D:00:00:01)",
                          "write(SERIAL, 0717)", "write(LANGUAGE, ua)", "write(INPUT_VOLUME, 0.75)",
                          "write(OUTPUT_VOLUME, 1.25)", "write(OUTPUT_SENSORS_LIMIT, 6.1)",
                          "write(SENSOR0_ACCURACY, 3)", "write(SENSOR1_ACCURACY, 3)", "write(SENSOR2_ACCURACY, 0.15)",
                          "write(SENSOR0_PRECISION, 0)", "write(SENSOR1_PRECISION, 0)", "write(SENSOR2_PRECISION, 3)"}));
}

void PagesServiceTest::settingsInvalidFormSavesNothing_data()
{
    // Fields to type (row -> refused text, row -> accepted text) and what the accepted form writes.
    QTest::addColumn<bool>("developer");
    // A QVariantMap has string keys, so row numbers are stored as text and turned back with
    // toInt() in the test.
    QTest::addColumn<QVariantMap>("refused");
    QTest::addColumn<QVariantMap>("accepted");
    QTest::addColumn<QStringList>("written");
    // Lets a row of test data be written as {row number, text} pairs. Rows left out keep the
    // values from fillSettings, which are valid.
    const auto rows = [](std::initializer_list<std::pair<int, QString>> cells) {
        QVariantMap map;
        for (const auto& cell : cells)
            map.insert(QString::number(cell.first), cell.second);
        return map;
    };
    // Five bad fields of different kinds in one form check that validation goes on after the first
    // refusal and marks them all. The accepted MAC is in lower case and is written just as it was
    // typed.
    QTest::newRow("every kind at once")
        << true << rows({{0, "1.2.3"}, {2, "hello"}, {3, "12ab"}, {4, "abc"}, {7, "three"}})
        << rows({{0, "1.2.3.4"}, {2, "74:76:6d:aa:bb:cc"}, {3, "12"}, {4, "0.25"}, {7, "2.5"}})
        << QStringList{"write(BASESTATION_IP, 1.2.3.4)", "write(DEVICE_MAC, 74:76:6d:aa:bb:cc)", "write(SERIAL, 12)",
                       "write(INPUT_VOLUME, 0.25)", "write(SENSOR0_ACCURACY, 2.5)"};
    // Address fields take IPv6 as well, and the check holds for an account that sees only two
    // rows.
    QTest::newRow("address in words, as demo") << false << rows({{0, "not an ip!"}}) << rows({{0, "fe80::1"}})
                                               << QStringList{"write(BASESTATION_IP, fe80::1)"};
    // The pattern has the right length and colons, but X is not a hexadecimal digit.
    QTest::newRow("placeholder MAC") << true << rows({{2, "XX:XX:XX:XX:XX:XX"}}) << rows({{2, "74:76:6D:11:22:33"}})
                                     << QStringList{"write(DEVICE_MAC, 74:76:6D:11:22:33)"};
    // Zero is the lowest volume accepted, so the pair tests both sides of that bound.
    QTest::newRow("negative volume") << true << rows({{5, "-1"}}) << rows({{5, "0"}})
                                     << QStringList{"write(OUTPUT_VOLUME, 0)"};
    // Precisions the read-outs cannot show are refused, not wrapped into a byte.
    QTest::newRow("precision over a byte") << true << rows({{10, "300"}}) << rows({{10, "2"}})
                                           << QStringList{"write(SENSOR0_PRECISION, 2)"};
    QTest::newRow("negative precision") << true << rows({{11, "-1"}}) << rows({{11, "0"}})
                                        << QStringList{"write(SENSOR1_PRECISION, 0)"};
    // Both texts come from the constant, so the row keeps testing the exact bound when the
    // constant changes: the maximum is accepted and one more is refused.
    QTest::newRow("precision past the read-out")
        << true << rows({{12, QString::number(Settings::MaximumSensorPrecision + 1)}})
        << rows({{12, QString::number(Settings::MaximumSensorPrecision)}})
        << QStringList{QStringLiteral("write(SENSOR2_PRECISION, %1)").arg(Settings::MaximumSensorPrecision)};
    // 1.5 lies inside the range but is not a whole number, and it is refused rather than rounded
    // or cut to 1.
    QTest::newRow("fractional precision") << true << rows({{10, "1.5"}}) << rows({{10, "1"}})
                                          << QStringList{"write(SENSOR0_PRECISION, 1)"};
}

// Runs the form twice on one page: first with refused texts, where a single bad field must hold
// back all the writes, then with corrected texts, where the save must go through and clear every
// trace of the refusal.
void PagesServiceTest::settingsInvalidFormSavesNothing()
{
    QFETCH(bool, developer);
    QFETCH(QVariantMap, refused);
    QFETCH(QVariantMap, accepted);
    QFETCH(QStringList, written);
    StandIns s;
    fillSettings(s.settings);
    QQuickItem* page = s.harness.load("Settings");
    QVERIFY(page);
    emit s.app.settingsConfigurated(developer);
    QQuickItem* save = findItem(page, "save");
    for (auto cell = refused.cbegin(); cell != refused.cend(); ++cell) {
        // Setting the property does not count as typing, so textEdited is invoked by hand
        // afterwards; that signal is what makes Save appear.
        settingsEntry(page, cell.key().toInt())->setProperty("text", cell.value());
        QVERIFY(QMetaObject::invokeMethod(settingsEntry(page, cell.key().toInt()), "textEdited"));
    }
    // From here on an empty list means that the tap on Save wrote nothing.
    s.log.calls.clear();
    QVERIFY(tap(save));
    // Nothing written, every refused field marked, the others not, and Save still there.
    QCOMPARE(s.log.calls, QStringList());
    QVERIFY(save->isVisible());
    // The refusal is also reported to the controller, not only shown on the fields; the flag must
    // be down again after the accepted save.
    QVERIFY(s.app.settingsFormRefused);
    for (int row = 0; row < 13; ++row) {
        // The language row is a choice from a list and not typed text, so it has no refused value
        // to compare with.
        if (row == 1)
            continue;
        QCOMPARE(settingsEntry(page, row)->property("invalid").toBool(), refused.contains(QString::number(row)));
    }
    // No textEdited is needed this time, because Save is still visible after the refused attempt.
    for (auto cell = accepted.cbegin(); cell != accepted.cend(); ++cell)
        settingsEntry(page, cell.key().toInt())->setProperty("text", cell.value());
    QVERIFY(tap(save));
    // Only presence is checked here, since the order belongs to settingsSaveOrder.
    for (const QString& write : written)
        QVERIFY2(s.log.calls.contains(write), qPrintable(s.log.calls.join(", ")));
    // An accepted save writes the whole visible form and not just the edited fields: thirteen
    // settings for a developer, two for the other account.
    QCOMPARE(s.log.calls.size(), developer ? 13 : 2);
    QVERIFY(!save->isVisible());
    QVERIFY(!s.app.settingsFormRefused);
    for (int row = 0; row < 13; ++row)
        QVERIFY(!settingsEntry(page, row)->property("invalid").toBool());
}

void PagesServiceTest::settingsLayoutAndKeyboards()
{
    StandIns s;
    QQuickItem* page = openSettingsOfDeveloper(s);
    QVERIFY(page);
    QQuickItem* view = findItem(page, "rowsView");
    QVERIFY(view);
    // The list gets its height only after the event loop has run a layout pass, so the test waits
    // instead of comparing at once. Thirteen rows of more than 40 px give a content height above
    // 520.
    QTRY_VERIFY(view->property("contentHeight").toReal() > 13 * 40); // laid out

    // Labels end at one right edge, whatever their lengths.
    const auto rightEdge = [&](int row) {
        // The edge is mapped into page coordinates, because each label sits in its own row and its
        // local x says nothing about the others.
        QQuickItem* label = loaded(findItem(page, QStringLiteral("label%1").arg(row)));
        return label->mapToItem(page, QPointF(label->width(), 0)).x();
    };
    // Equal item edges are not enough: the text must also be aligned right inside the item, or
    // short labels would end further left than long ones.
    QVERIFY(loaded(findItem(page, "label0"))->property("horizontalAlignment").toInt() == Qt::AlignRight);
    for (int row = 1; row < 13; ++row)
        QCOMPARE(rightEdge(row), rightEdge(0));
    QQuickItem* shortLabel = loaded(findItem(page, "label1"));
    // The item is wider than its text, so here it is the alignment that puts the text at the edge.
    // Equal content and implicit widths then show that the text is neither wrapped nor cut.
    QVERIFY(shortLabel->property("implicitWidth").toReal() < shortLabel->width());
    QCOMPARE(shortLabel->property("contentWidth").toReal(), shortLabel->property("implicitWidth").toReal());
    QVERIFY(shortLabel->property("horizontalAlignment").toInt() == Qt::AlignRight);

    // Number, address and MAC fields open the keyboard on digits, not letters.
    const int hints0 = settingsEntry(page, 0)->property("inputMethodHints").toInt();
    // Digits are only preferred, not enforced, for the address and the MAC, because both can hold
    // letters, as in "fe80::1" or "74:76:6d:aa:bb:cc".
    QVERIFY(hints0 & Qt::ImhPreferNumbers);
    QVERIFY(settingsEntry(page, 2)->property("inputMethodHints").toInt() & Qt::ImhPreferNumbers);
    QVERIFY(settingsEntry(page, 3)->property("inputMethodHints").toInt() & Qt::ImhDigitsOnly);
    // Volumes, the limit and the accuracies need a decimal point, which this hint allows and
    // digits-only would not.
    for (int row = 4; row < 10; ++row)
        QVERIFY(settingsEntry(page, row)->property("inputMethodHints").toInt() & Qt::ImhFormattedNumbersOnly);
    // Precisions are whole numbers from zero up, so neither a point nor a sign is needed.
    for (int row = 10; row < 13; ++row)
        QVERIFY(settingsEntry(page, row)->property("inputMethodHints").toInt() & Qt::ImhDigitsOnly);

    // On a 768 px screen the page is 662 px high, and the keyboard takes half of that: the last
    // rows are reached by scrolling.
    page->setHeight(330);
    // The content must be taller than the view, or there would be nothing to scroll and the next
    // check would prove nothing.
    QVERIFY2(view->property("contentHeight").toReal() > view->height(), qPrintable(QStringLiteral("%1 %2").arg(view->property("contentHeight").toReal()).arg(view->height())));
    QQuickItem* last = settingsEntry(page, 12);
    // Content height minus view height is the furthest scroll position. The last field must then
    // end inside the view, measured in the view's own coordinates.
    view->setProperty("contentY", view->property("contentHeight").toReal() - view->height());
    const qreal bottom = last->mapToItem(view, QPointF(0, last->height())).y();
    QVERIFY2(bottom <= view->height(), qPrintable(QString::number(bottom)));
}

void PagesServiceTest::settingsLanguageAppliesAtOnce()
{
    StandIns s;
    fillSettings(s.settings);
    QQuickItem* page = s.harness.load("Settings");
    QVERIFY(page);
    // The language row is among the two that every account sees, so the developer's view is not
    // needed.
    emit s.app.settingsConfigurated(false);
    QQuickItem* languages = settingsEntry(page, 1);
    s.app.lock = true; // the language choice works while the controller is busy
    s.log.calls.clear();
    // Changing currentIndex from code does not emit activated, which stands for a choice made by
    // the user. The test therefore sets the index and then invokes the signal with the same
    // number.
    languages->setProperty("currentIndex", 1);
    QVERIFY(QMetaObject::invokeMethod(languages, "activated", Q_ARG(int, 1)));
    // The language is switched but nothing is written yet; storing the choice still takes Save,
    // which the next check finds visible.
    QCOMPARE(s.log.calls, QStringList{"setLanguage(ru)"});
    QVERIFY(findItem(page, "save")->isVisible());
    // The page re-assigns its header on the change the controller announces.
    emit s.app.languageChanged();
    // The first entry is the setLanguage call from above, so the comparison starts after it.
    QCOMPARE(s.log.calls.mid(1), (QStringList{"setTitle(Settings)", "setSubtitle()", "setComment()"}));
}

void PagesServiceTest::logsRequests()
{
    StandIns s;
    User all(0, User::UNKNOWN, false, "(all)", QString(), QString(), QString());
    User tester(5, User::TESTERS, false, "ivanov", QString(), QString(), QString());
    // Set before the load, because the page sends its first request while loading and names the
    // first user of this list in it.
    s.app.userList = QVariant::fromValue(QList<QObject*>{&all, &tester});
    QQuickItem* page = s.harness.load("Logs");
    QVERIFY(page);
    const QString today = QDate::currentDate().toString("dd.MM.yyyy");
    // Without any input the request covers today from 00:00 to 23:59. The type sent is the index
    // of the choice less one: index 2 below sends 1, and the first entry sends -1.
    QCOMPARE(s.log.calls, QStringList{QStringLiteral("sortLogs(-1, (all), %1 00:00, %1 23:59)").arg(today)});
    findItem(page, "types")->setProperty("currentIndex", 2);
    findItem(page, "users")->setProperty("currentIndex", 1);
    // Only the start is changed, so the request further down must combine the new start with the
    // end the page filled in itself.
    findItem(page, "from")->setProperty("text", "01.03.2026 10:00");
    s.log.calls.clear();
    // A busy controller blocks both buttons, and the choices made above must survive until the
    // next tap.
    s.app.lock = true;
    QVERIFY(tap(findItem(page, "update")));
    QVERIFY(tap(findItem(page, "download")));
    QCOMPARE(s.log.calls, QStringList());
    s.app.lock = false;
    QVERIFY(tap(findItem(page, "update")));
    QCOMPARE(s.log.calls, QStringList{QStringLiteral("sortLogs(1, ivanov, 01.03.2026 10:00, %1 23:59)").arg(today)});

    // Rows: the picture by type, the user's login or nothing.
    s.app.logList = QVariantList{
        QVariantMap{{"type", 0}, {"date", "01.03.2026 10:00"}, {"user", QVariant::fromValue<QObject*>(&tester)}, {"text", "a"}},
        QVariantMap{{"type", 1}, {"date", "01.03.2026 10:01"}, {"user", QVariant()}, {"text", "b"}},
        QVariantMap{{"type", 2}, {"date", "01.03.2026 10:02"}, {"user", QVariant()}, {"text", "c"}}};
    // The page takes over the new list on this signal, and the rows have to be laid out before
    // they can be found by name.
    emit s.app.logListModelChanged();
    layoutLists(page);
    QStringList pictures;
    // Every row has an item called "icon", so the search starts from the row and not from the
    // page.
    for (int row = 0; row < 3; ++row)
        pictures << findItem(findItem(page, QStringLiteral("row%1").arg(row)), "icon")->property("source").toString();
    QCOMPARE(pictures, (QStringList{"qrc:/images/info.png", "qrc:/images/warning.png", "qrc:/images/error.png"}));
    // Rows alternate between a faint tint and black. In Qt's eight-digit form the first pair is
    // the opacity: 10 hexadecimal is 16 of 255.
    QCOMPARE(findItem(page, "row0")->property("color").value<QColor>(), QColor("#1000deec"));
    QCOMPARE(findItem(page, "row1")->property("color").value<QColor>(), QColor("black"));
    QVERIFY2(s.harness.warnings().isEmpty(), qPrintable(s.harness.warnings().join('\n')));
}

void PagesServiceTest::logsMarkUnreadableTimesAndCutLongRows()
{
    StandIns s;
    QQuickItem* page = s.harness.load("Logs");
    QVERIFY(page);
    QQuickItem* from = findItem(page, "from");
    QQuickItem* to = findItem(page, "to");
    // The times the page fills in itself must be readable, so the field starts unmarked.
    QVERIFY(!from->property("invalid").toBool());
    // An impossible time selects nothing: its field is marked, the readable one is not.
    from->setProperty("text", "32.13.2026 25:00");
    QVERIFY(tap(findItem(page, "update")));
    // The times are checked when Update is tapped, and each field is judged on its own.
    QVERIFY(from->property("invalid").toBool());
    QVERIFY(!to->property("invalid").toBool());
    // The mark has to be visible as well as set. Only a difference is required, so the colours can
    // change without breaking the test.
    QVERIFY(from->property("color").value<QColor>() != to->property("color").value<QColor>());
    from->setProperty("text", "01.03.2026 10:00");
    QVERIFY(tap(findItem(page, "update")));
    // The mark goes away once an Update finds the corrected time readable.
    QVERIFY(!from->property("invalid").toBool());

    // A text longer than the row ends at the row's edge, cut with an ellipsis.
    s.app.logList = QVariantList{QVariantMap{{"type", 0}, {"date", "01.03.2026 10:00"}, {"user", QVariant()},
                                             {"text", QString(400, QLatin1Char('w'))}}};
    emit s.app.logListModelChanged();
    layoutLists(page);
    // This local variable hides the helper function of the same name for the rest of the test.
    QQuickItem* text = findItem(findItem(page, "row0"), "text");
    QVERIFY(text->property("truncated").toBool());
    // Both checks are needed: the text reports that it was cut, and its right edge, in page
    // coordinates, does not pass the page.
    QVERIFY(text->mapToItem(page, QPointF(text->width(), 0)).x() <= page->width());
    QVERIFY2(s.harness.warnings().isEmpty(), qPrintable(s.harness.warnings().join('\n')));
}

void PagesServiceTest::logsButtonsPlacement()
{
    StandIns s;
    QQuickItem* page = s.harness.load("Logs");
    QVERIFY(page);
    QQuickItem* update = findItem(page, "update");
    QQuickItem* download = findItem(page, "download");
    // The flag is set directly instead of resizing the page, so both arrangements are checked at
    // the same page size.
    page->setProperty("wide", true);
    QCOMPARE(download->height(), 56.0);
    QCOMPARE(download->y(), update->y());
    // "Download" stands to the left of "Update" with a gap of 20 px, in the same line.
    QCOMPARE(download->x() + download->width() + 20, update->x());
    // On a narrow screen "Download" stands under "Update" at the same touch height, and both
    // stay inside the filter strip, above the list's first row.
    page->setProperty("wide", false);
    QCOMPARE(download->height(), 56.0);
    QCOMPARE(update->height(), 56.0);
    QCOMPARE(download->x(), update->x());
    QCOMPARE(download->y(), update->y() + update->height() + 10);
    QVERIFY(update->y() >= 0);
    // The parent item is the filter strip; a lower button would reach over the list.
    QVERIFY(download->y() + download->height() <= download->parentItem()->height());
}

void PagesServiceTest::exchangeLogAndButtons_data()
{
    QTest::addColumn<QString>("page");
    // The exact call expected from the network button. Apart from it, both exchange pages must
    // behave alike, so they share one test.
    QTest::addColumn<QString>("viaNet");
    QTest::newRow("download") << "Download" << "runDownload(false)";
    QTest::newRow("upload") << "Upload" << "runUpload(false)";
}

void PagesServiceTest::exchangeLogAndButtons()
{
    QFETCH(QString, page);
    QFETCH(QString, viaNet);
    StandIns s;
    QQuickItem* item = s.harness.load(page);
    QVERIFY2(item, qPrintable(s.harness.warnings().join('\n')));
    // Three status lines and three progress values leave the lines and one bar.
    emit s.app.notified("Current state:");
    emit s.app.notified("Base station IP");
    emit s.app.notified("Database version");
    // Three values in a row must redraw one bar, not add three.
    emit s.app.loadProgressChanged(0);
    emit s.app.loadProgressChanged(50);
    emit s.app.loadProgressChanged(100);
    // The log begins with a line break and each status line ends with one, so the bar always
    // starts on a line of its own.
    const QString lines = "\nCurrent state:\nBase station IP\nDatabase version\n";
    // The bar has 50 cells, one for every 2 %, so 100 % fills them all.
    const QString full = QString(50, QChar(0x2588)) + " 100%";
    QObject* log = findItem(item, "log");
    QCOMPARE(log->property("text").toString(), lines + full);
    // A status line after the bar takes its place; the bar comes back below it.
    emit s.app.notified("Table of Users is refreshed.");
    emit s.app.loadProgressChanged(1);
    // The finished bar is gone and the new one stands last. 1 % is half a cell, yet one cell is
    // filled and 49 stay light, so progress shows from the start.
    QCOMPARE(log->property("text").toString(), lines + "Table of Users is refreshed.\n" + QChar(0x2588)
                                                    + QString(49, QChar(0x2591)) + " 1%");

    // While busy, neither the network nor the file button may start an exchange.
    s.app.lock = true;
    QVERIFY(tap(findItem(item, "viaNet")));
    QVERIFY(tap(findItem(item, "viaFile")));
    QCOMPARE(s.log.calls, QStringList());
    s.app.lock = false;
    QVERIFY(tap(findItem(item, "viaNet")));
    QCOMPARE(s.log.calls, QStringList{viaNet});
    QVERIFY2(s.harness.warnings().isEmpty(), qPrintable(s.harness.warnings().join('\n')));
}

void PagesServiceTest::dumpButtonForDemonstrationOnly()
{
    for (User::Group group : {User::DEMOS, User::TESTERS, User::DEVELOPERS}) {
        // Built anew for each group, so the page is created with that user already in place and
        // the log starts empty.
        StandIns s;
        User user(0, group, false, "user", QString(), QString(), QString());
        s.app.currentUser = QVariant::fromValue<QObject*>(&user);
        QQuickItem* page = s.harness.load("Upload");
        QVERIFY(page);
        QQuickItem* dump = findItem(page, "dump");
        // Of the three groups only the demonstration one sees the button; the page is the same for
        // all.
        QCOMPARE(dump->isVisible(), group == User::DEMOS);
        if (group == User::DEMOS) {
            QVERIFY(tap(dump));
            QCOMPARE(s.log.calls, QStringList{"uploadDumpFile()"});
        }
    }
}

void PagesServiceTest::diagnosticStepsAndButtons()
{
    StandIns s;
    // Set before the load so the first drawing is already correct. The index counts from zero
    // while the page counts from one: index 0 of 4 reads "Step 1/4".
    s.run.stepIndex = 0;
    s.run.stepCount = 4;
    QQuickItem* page = s.harness.load("Diagnostic");
    QVERIFY(page);
    // The plot is initialised before tracks are added to it, the limits come first and the data
    // last.
    QCOMPARE(s.log.calls, (QStringList{"chart.initCustomPlot()", "chart.addLoLimitTrack()", "chart.addHiLimitTrack()",
                                       "chart.addDataTrack()"}));
    s.log.calls.clear();
    QQuickItem* previous = findItem(page, "previous");
    QQuickItem* next = findItem(page, "next");
    // The first step has nothing before it, and "next" waits until the run allows it.
    QVERIFY(!previous->isVisible());
    QVERIFY(!next->isVisible());
    // The filled part is (index + 1) / count of the page width: a quarter at index 0, and the full
    // width at index 3 below.
    QCOMPARE(findItem(page, "stepFill")->width(), page->width() / 4);
    QCOMPARE(text(page, "stepText"), QStringLiteral("Step 1/4"));

    s.run.stepIndex = 3;
    s.run.stepIsCheck = true;
    emit s.run.stepChanged();
    QCOMPARE(findItem(page, "stepFill")->width(), page->width());
    QVERIFY(previous->isVisible());
    // On a check step the button is dimmed but not disabled, which the taps further down rely on.
    QCOMPARE(previous->opacity(), 0.35);
    emit s.run.nextVisibleChanged(true);
    emit s.run.instructionChanged("Open the valve");
    QVERIFY(next->isVisible());
    QCOMPARE(text(page, "instruction"), QStringLiteral("Open the valve"));

    // A question step: the answers replace each other, a tap answers unless the controller is busy.
    emit s.run.answersVisibleChanged(true);
    emit s.run.answerAdded(11, "Yes");
    emit s.run.answerAdded(12, "No");
    QQuickItem* answers = findItem(page, "answers");
    QVERIFY(answers->isVisible());
    // The answer rows are created by the list during layout, so they cannot be found before this
    // call.
    layoutLists(answers);
    QQuickItem* second = findItem(answers, "entry1");
    QVERIFY(second);
    // All three taps must be ignored while the controller is busy, and none may be kept and
    // carried out later.
    s.app.lock = true;
    QVERIFY(tap(second));
    QVERIFY(tap(previous));
    QVERIFY(tap(next));
    QCOMPARE(s.log.calls, QStringList());
    s.app.lock = false;
    QVERIFY(tap(second));
    QVERIFY(tap(previous)); // still reacts while half-transparent
    QVERIFY(tap(next));
    // The answer is sent by the identifier that came with answerAdded, 12 for "No", not by its row
    // or its text.
    QCOMPARE(s.log.calls, (QStringList{"setResponse(12)", "prevStep()", "nextStep()"}));
    emit s.run.answersVisibleChanged(false);
    QVERIFY(!answers->isVisible());
    // Hiding the answers also empties the list, so the next question does not start with the old
    // ones.
    QCOMPARE(answers->property("count").toInt(), 0);
    QVERIFY2(s.harness.warnings().isEmpty(), qPrintable(s.harness.warnings().join('\n')));
}

void PagesServiceTest::diagnosticChartAndPanels()
{
    StandIns s;
    QQuickItem* page = s.harness.load("Diagnostic");
    QVERIFY(page);
    QQuickItem* chart = findItem(page, "chart");
    QQuickItem* target = findItem(chart, "target");
    QVERIFY(!chart->isVisible());
    emit s.run.diagramVisibleChanged(true);
    QVERIFY(chart->isVisible());
    // Removes the calls made while the page set up its chart.
    s.log.calls.clear();
    emit s.run.limitsChanged(2.5f, 7.5f);
    emit s.run.diagramDataAdded(0.5f, 3.0f);
    emit s.run.diagramScaleChanged(0, 60, -1, 10);
    emit s.run.diagramRefreshed();
    // New limits replace the old ones: both lines are emptied, then each is drawn as two points at
    // x of -100000 and 100000, which makes it level across the shown range of 0 to 60. Data points
    // and the new scale do not redraw by themselves; the replot comes with diagramRefreshed, so
    // several changes can share one redraw.
    QCOMPARE(s.log.calls, (QStringList{"chart.removeLoLimitPoints()", "chart.removeHiLimitPoints()",
                                       "chart.addLoLimitPoint(-100000, 2.5)", "chart.addLoLimitPoint(100000, 2.5)",
                                       "chart.addHiLimitPoint(-100000, 7.5)", "chart.addHiLimitPoint(100000, 7.5)",
                                       "chart.replot()", "chart.addDataPoint(0.5, 3)", "chart.setRangeX(0, 60)",
                                       "chart.setRangeY(-1, 10)", "chart.replot()"}));

    // "+" stops following the run and shows the target button; the target button follows again.
    QQuickItem* zoomIn = nullptr;
    // The zoom buttons are found by their captions among the direct children of the chart.
    for (QQuickItem* item : chart->childItems())
        if (item->property("text").toString() == QLatin1String("+"))
            zoomIn = item;
    s.log.calls.clear();
    QVERIFY(tap(zoomIn));
    QVERIFY(target->isVisible());
    QVERIFY(tap(target));
    QVERIFY(!target->isVisible());
    // Following stops before the zoom is applied, so the run's own scale does not compete with the
    // user's.
    QCOMPARE(s.log.calls, (QStringList{"setTracking(false)", "chart.zoom(1.1)", "setTracking(true)"}));
    // Touching the chart does the same as "+" without zooming.
    s.log.calls.clear();
    QQuickItem* plot = chart->property("plot").value<QQuickItem*>();
    QVERIFY(QMetaObject::invokeMethod(plot, "sceneManipulated"));
    QVERIFY(target->isVisible());
    QCOMPARE(s.log.calls, QStringList{"setTracking(false)"});
    // Between two checks the chart is emptied and the target button hides.
    s.log.calls.clear();
    emit s.run.diagramCleared();
    QVERIFY(!target->isVisible());
    // Data and both limit lines go before the single replot, so no half-emptied chart is drawn.
    QCOMPARE(s.log.calls, (QStringList{"chart.removeDataPoints()", "chart.removeLoLimitPoints()",
                                       "chart.removeHiLimitPoints()", "chart.replot()"}));

    emit s.run.minimumCheckChanged("1.0", "9.0", "5.0");
    emit s.run.minimumCheckUpdated("4.2");
    QObject* minimum = nullptr;
    // The panel is recognised by its properties: it has a minimum but no maximum. A property that
    // an item does not declare reads as an invalid QVariant.
    for (QQuickItem* item : findItems(page, QString()))
        if (item->property("minValue").isValid() && !item->property("maxValue").isValid())
            minimum = item;
    QVERIFY(minimum);
    QVERIFY(qobject_cast<QQuickItem*>(minimum)->isVisible());
    QCOMPARE(minimum->property("loLimit").toString(), QStringLiteral("1.0"));
    QCOMPARE(minimum->property("hiLimit").toString(), QStringLiteral("9.0"));
    QCOMPARE(minimum->property("targetValue").toString(), QStringLiteral("5.0"));
    QCOMPARE(minimum->property("minValue").toString(), QStringLiteral("4.2"));
    emit s.run.diagramVisibleChanged(false);
    // The panel belongs to the chart and disappears with it, even though no signal of its own was
    // sent.
    QVERIFY(!qobject_cast<QQuickItem*>(minimum)->isVisible());
    QVERIFY2(s.harness.warnings().isEmpty(), qPrintable(s.harness.warnings().join('\n')));
}

void PagesServiceTest::viewerAxesAndReplay()
{
    StandIns s;
    QQuickItem* page = s.harness.load("Viewer");
    QVERIFY(page);
    QQuickItem* chart = findItem(page, "chart");
    QQuickItem* deselect = findItem(chart, "deselect");
    QQuickItem* target = findItem(chart, "target");
    // Finds a chart button by its caption. The cast at the end gives both return statements the
    // same type, which the deduced return type of the lambda requires.
    auto button = [chart](const QString& caption) {
        for (QQuickItem* item : chart->childItems())
            if (item->property("text").toString() == caption)
                return item;
        return static_cast<QQuickItem*>(nullptr);
    };
    // A measuring check's replay shows the chart.
    emit s.replay.diagramVisibleChanged(true);
    s.log.calls.clear();
    QVERIFY(!deselect->isVisible());
    QVERIFY(tap(button("t")));
    QVERIFY(deselect->isVisible());
    QVERIFY(tap(button("-")));
    QVERIFY(target->isVisible());
    // In a replay there is no run to follow, so this button restores the recorded scale with
    // setSourceScale where the run page calls setTracking.
    QVERIFY(tap(target));
    QVERIFY(!target->isVisible());
    QVERIFY(tap(button("P")));
    // Tapping the chart's empty area clears the selection.
    QVERIFY(QMetaObject::invokeMethod(chart->property("plot").value<QObject*>(), "selectionChanged", Q_ARG(bool, true)));
    QVERIFY(!deselect->isVisible());
    // Clearing the selection from the chart leaves no call in the log; it only hides the deselect
    // button.
    QCOMPARE(s.log.calls, (QStringList{"chart.selectXAxes()", "chart.zoom(0.9)", "setSourceScale()",
                                       "chart.selectYAxes()"}));

    emit s.replay.valueCheckChanged("1", "9", "5", "4.5", "5.5");
    QObject* value = nullptr;
    // The panel for a value check has both a minimum and a maximum. The visibility test picks the
    // one that the signal has just opened.
    for (QQuickItem* item : findItems(page, QString()))
        if (item->property("minValue").isValid() && item->property("maxValue").isValid() && item->isVisible())
            value = item;
    QVERIFY(value);
    // The last two arguments of the signal are the measured minimum and maximum, in that order.
    QCOMPARE(value->property("maxValue").toString(), QStringLiteral("5.5"));
    QCOMPARE(value->property("minValue").toString(), QStringLiteral("4.5"));
    emit s.replay.answersVisibleChanged(true);
    emit s.replay.answerAdded("Valve closed");
    QVERIFY(findItem(page, "answers")->isVisible());
    QVERIFY2(s.harness.warnings().isEmpty(), qPrintable(s.harness.warnings().join('\n')));
}

void PagesServiceTest::viewerQuestionShowsNoChart()
{
    StandIns s;
    QQuickItem* page = s.harness.load("Viewer");
    QVERIFY(page);
    QQuickItem* chart = findItem(page, "chart");
    // A question's replay sends its answer and nothing for the chart.
    emit s.replay.answersVisibleChanged(true);
    emit s.replay.answerAdded("Valve closed");
    QVERIFY(findItem(page, "answers")->isVisible());
    QVERIFY(!chart->isVisible());
    // A measuring check's replay shows it.
    QQuickItem* again = s.harness.load("Viewer");
    // A freshly loaded page starts with the chart hidden, so it appears only because of the signal
    // that follows.
    QVERIFY(!findItem(again, "chart")->isVisible());
    emit s.replay.diagramVisibleChanged(true);
    QVERIFY(findItem(again, "chart")->isVisible());
    QVERIFY2(s.harness.warnings().isEmpty(), qPrintable(s.harness.warnings().join('\n')));
}

void PagesServiceTest::nothingToReadUnderTheKitPanel_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("readable");
    QTest::addColumn<QSize>("size");
    // The items whose contents the user must be able to read on each page while the panel is open.
    const QStringList run{"chart", "stepText"};
    const QStringList device{"value_sensor0", "value_sensor1", "value_sensor2", "label_sensor0"};
    // The page area of 1366 x 768 and 1920 x 1080 screens, under the 106 px of the header.
    QTest::newRow("run, 1366") << "Diagnostic" << run << QSize(1366, 662);
    QTest::newRow("run, 1920") << "Diagnostic" << run << QSize(1920, 974);
    QTest::newRow("device, 1366") << "DeviceInfo" << device << QSize(1366, 662);
    QTest::newRow("device, 1920") << "DeviceInfo" << device << QSize(1920, 974);
}

void PagesServiceTest::nothingToReadUnderTheKitPanel()
{
    QFETCH(QString, page);
    QFETCH(QStringList, readable);
    QFETCH(QSize, size);
    StandIns s;
    // A step in the middle of a run, so the previous button is visible and can be checked against
    // the chart at the end.
    s.run.stepIndex = 2;
    s.run.stepCount = 20;
    QQuickItem* shown = s.harness.load(page);
    QVERIFY(shown);
    // The page itself is resized, so its layout is computed for the screen under test.
    shown->setSize(size);
    // The chart signal serves the run page and the sensor value the device page; both are sent for
    // either page, so the rows need no separate setup.
    emit s.run.diagramVisibleChanged(true);
    emit s.kit.valueChanged(0, 3.25f, 0, true);
    // The simulated kit's panel: 615 x 220, at the bottom centre of the window and so of the page.
    emit s.app.demoDevicePanelVisibleChanged(true);
    // For 1366 x 662 the panel starts at x = (1366 - 615) / 2 = 375.5 and y = 662 - 220 = 442. For
    // 1920 x 974 it starts at 652.5 and 754.
    const QRectF panel((size.width() - 615) / 2.0, size.height() - 220, 615, 220);
    for (const QString& name : readable) {
        QQuickItem* item = findItem(shown, name);
        QVERIFY2(item && item->isVisible(), qPrintable(name));
        const QRectF area(item->mapToItem(shown, QPointF()), QSizeF(item->width(), item->height()));
        // Areas that merely touch do not intersect, so an item may end exactly where the panel
        // begins. The message gives the position and size of the item at fault.
        QVERIFY2(!area.intersects(panel), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5").arg(name).arg(area.x())
                                                         .arg(area.y()).arg(area.width()).arg(area.height())));
    }
    // Nor does the previous button cover the chart.
    if (page == QLatin1String("Diagnostic")) {
        QQuickItem* previous = findItem(shown, "previous");
        QQuickItem* chart = findItem(shown, "chart");
        QVERIFY(previous->isVisible());
        // The top of the button must not lie above the bottom of the chart; both are mapped into
        // page coordinates first, since their parents may differ.
        QVERIFY(previous->mapToItem(shown, QPointF()).y() >= chart->mapToItem(shown, QPointF(0, chart->height())).y());
    }
    QVERIFY2(s.harness.warnings().isEmpty(), qPrintable(s.harness.warnings().join('\n')));
}

// Supplies main() with the Qt application object the pages need and runs the private slots in
// turn. The class is declared in a source file, so its generated meta-object code has to be
// included at the end.
QTEST_MAIN(PagesServiceTest)
#include "tst_pages_service.moc"
