// The main window with stand-ins for the controller, the question, the laptop and the run: what it
// does with each of their signals, the header's buttons under the busy lock, and the pressures.
#include "app/mainwindow.h"
#include "support/pagestandins.h"
#include "support/qmlstandins.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QPointer>
#include <QTest>

#include <memory>

class QmlWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void startsWithButtonsOffAndLaptopBatteryShown();
    void controllerSignalsReachHeaderAndBand();
    void errorBandCoversNoneOfThePage();
    void errorBandDroppedWhenTheLanguageChanges();
    void hiddenButtonsGiveTheirRoomToTheTitle();
    void busyLockStopsBackAndMenuOnly();
    void dialogFollowsQuestionAndLock();
    void pressuresShowFineSensorBelowLimit();
    void pressuresIgnoredWithoutRun();
    void keyboardAndShadowBuiltAfterTheFirstFrame();
    void sortMenuBuiltOnFirstTap();
    void contentGoesWithTheWindowQuietly();

private:
    QQuickItem* item(const char* name) { return qmltest::child(m_window, QString::fromLatin1(name)); }
    void emitValue(uchar index, float value, bool reliable = true) { emit m_app->deviceValueChanged(index, value, 0, reliable); }

    std::unique_ptr<QQmlApplicationEngine> m_engine;
    RecordingController* m_app = nullptr;
    RecordingQuestion* m_question = nullptr;
    RecordingLaptop* m_laptop = nullptr;
    RecordingDiagnostic* m_diagnostic = nullptr;
    QQuickWindow* m_window = nullptr;
};

void QmlWindowTest::initTestCase()
{
    qmltest::registerTypes();
    pages::registerRecordTypes(); // for the logs page
}

void QmlWindowTest::init()
{
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_app = new RecordingController(m_engine.get());
    m_question = new RecordingQuestion(m_engine.get());
    m_laptop = new RecordingLaptop(m_engine.get());
    m_diagnostic = new RecordingDiagnostic(m_engine.get());
    QQmlContext* context = m_engine->rootContext();
    context->setContextProperty(QStringLiteral("APP_VERSION"), QStringLiteral("v1.1.1"));
    context->setContextProperty(QStringLiteral("app"), m_app);
    context->setContextProperty(QStringLiteral("question"), m_question);
    context->setContextProperty(QStringLiteral("laptop"), m_laptop);
    context->setContextProperty(QStringLiteral("diagnostic"), m_diagnostic);
    m_window = mainwindow::load(*m_engine);
    QVERIFY(m_window);
    QCOMPARE(m_engine->rootObjects(), QList<QObject*>{m_window});
    QCOMPARE(m_window->title(), QStringLiteral("TALVO-mera v1.1.1"));
}

void QmlWindowTest::cleanup()
{
    m_engine.reset();
}

void QmlWindowTest::startsWithButtonsOffAndLaptopBatteryShown()
{
    QQuickItem* header = item("header");
    for (const char* name : {"backButtonEnable", "sortButtonEnable", "menuButtonEnable", "powerButtonEnable",
                             "closeButtonEnable", "caseBattaryVisible", "pressuresVisible"})
        QVERIFY2(!header->property(name).toBool(), name);
    QVERIFY(header->property("laptopBattaryVisible").toBool());
    QCOMPARE(header->property("laptopBattaryLevel").toDouble(), 100.0);
    QVERIFY(!item("progress")->isVisible());
    // The dialog and the simulated kit's panel are built when first shown.
    QVERIFY(!item("dialog"));
    QVERIFY(!item("demoDevicePanel")->isVisible());
    QVERIFY(!item("inputDial"));
}

void QmlWindowTest::hiddenButtonsGiveTheirRoomToTheTitle()
{
    QQuickItem* header = item("header");
    QQuickItem* title = item("title");
    QTRY_VERIFY(header->width() > 0); // once the window is laid out
    QTRY_VERIFY(title->width() < header->width() - 120);
    const char* buttons[] = {"backButton", "closeButton", "powerButton", "sortButton", "menuButton"};
    for (const char* name : buttons)
        QVERIFY2(!item(name)->isVisible(), name);
    const qreal wide = title->width();
    QVERIFY2(wide > header->width() / 2, qPrintable(QStringLiteral("%1 of %2").arg(wide).arg(header->width())));

    // The offscreen screen is narrow: three buttons at a time.
    emit m_app->backButtonVisibleChanged(true);
    emit m_app->closeButtonVisibleChanged(true);
    emit m_app->menuButtonVisibleChanged(true);
    QTRY_COMPARE(title->width(), wide - 100 - 2 * 120); // rows lay out on the next frame
    emit m_app->backButtonVisibleChanged(false);
    emit m_app->powerButtonVisibleChanged(true);
    emit m_app->sortButtonVisibleChanged(true);
    for (const char* name : {"closeButton", "powerButton", "sortButton", "menuButton"})
        QVERIFY2(item(name)->isVisible(), name);
    QVERIFY(!item("backButton")->isVisible());
    QTRY_COMPARE(title->width(), wide - 4 * 120);
}

void QmlWindowTest::controllerSignalsReachHeaderAndBand()
{
    QQuickItem* header = item("header");
    emit m_app->titleChanged(QStringLiteral("Menu"));
    emit m_app->subtitleChanged(QStringLiteral("Sub"));
    emit m_app->commentChanged(QStringLiteral("Note"));
    emit m_app->backButtonVisibleChanged(true);
    emit m_app->deviceBatteryVisibleChanged(true);
    emit m_app->deviceBatteryStateChanged(40, 3.9f, 0.1f, 25, true);
    emit m_laptop->batteryStateChanged(5, false);
    emit m_app->progressChanged(true);
    emit m_app->demoDevicePanelVisibleChanged(true);
    emit m_app->errorHappend(QStringLiteral("first"));
    emit m_app->errorHappend(QStringLiteral("second"));
    QCOMPARE(header->property("titleText").toString(), QStringLiteral("Menu"));
    QCOMPARE(header->property("subtitleText").toString(), QStringLiteral("Sub"));
    QCOMPARE(header->property("commentText").toString(), QStringLiteral("Note"));
    QVERIFY(header->property("backButtonEnable").toBool());
    QVERIFY(header->property("caseBattaryVisible").toBool());
    QCOMPARE(header->property("caseBattaryLevel").toDouble(), 40.0);
    QVERIFY(header->property("caseBattaryCharge").toBool());
    QCOMPARE(header->property("laptopBattaryLevel").toDouble(), 5.0);
    QVERIFY(item("progress")->isVisible());
    QVERIFY(item("demoDevicePanel")->isVisible());
    QVERIFY(item("inputDial")->isVisible());
    QCOMPARE(item("errorsBox")->property("text").toString(), QStringLiteral("second\nfirst"));

    emit m_app->availableUpdatesHintVisibleChanged(true, QStringLiteral("1.2.0"));
    QCOMPARE(item("updateHint")->property("text").toString(), QStringLiteral("Program updates available. Version: 1.2.0"));
    QVERIFY(item("updateButton")->isVisible());
}

void QmlWindowTest::errorBandCoversNoneOfThePage()
{
    QTRY_VERIFY(m_window->contentItem()->height() > 400); // once the window is laid out
    emit m_app->pageChanged(QStringLiteral("qrc:/pages/Logs.qml"));
    QQuickItem* band = item("errorsBox");
    QQuickItem* header = item("header");
    QQuickItem* firstRow = item("types");
    QVERIFY(firstRow);
    QTRY_VERIFY(firstRow->y() > 0); // under its caption once the page's rows are laid out
    const auto top = [](QQuickItem* shown) { return shown->mapToScene(QPointF(0, 0)).y(); };
    const auto bottom = [&top](QQuickItem* shown) { return top(shown) + shown->height(); };
    const qreal rowWithoutBand = top(firstRow);
    QVERIFY(rowWithoutBand >= bottom(header));

    // Two errors, the second long enough to wrap: the page moves down under the band, whole.
    emit m_app->errorHappend(QStringLiteral("first"));
    emit m_app->errorHappend(QString(40, QLatin1Char(' ')).replace(QLatin1Char(' '), QStringLiteral("wrap me ")));
    QVERIFY(band->isVisible());
    QVERIFY(band->height() > 40);
    QVERIFY2(top(firstRow) >= bottom(band), qPrintable(QStringLiteral("%1 < %2").arg(top(firstRow)).arg(bottom(band))));
    QCOMPARE(top(firstRow) - rowWithoutBand, band->height());
    QCOMPARE(bottom(item("pageLoader")), m_window->contentItem()->height());

    // However many errors pile up, the band keeps most of the page.
    for (int error = 0; error < 40; ++error)
        emit m_app->errorHappend(QStringLiteral("error %1").arg(error));
    QVERIFY(band->height() <= m_window->contentItem()->height() / 4);
    QVERIFY(top(firstRow) >= bottom(band));

    // A tap clears the band and gives the page its room back.
    qmltest::tap(band);
    QVERIFY(!band->isVisible());
    QCOMPARE(top(firstRow), rowWithoutBand);
}

void QmlWindowTest::errorBandDroppedWhenTheLanguageChanges()
{
    QQuickItem* band = item("errorsBox");
    // Raised before any language is applied (the start's own messages): kept.
    emit m_app->errorHappend(QStringLiteral("at start"));
    m_app->language = QStringLiteral("ru");
    emit m_app->languageChanged();
    QCOMPARE(band->property("text").toString(), QStringLiteral("at start"));
    qmltest::tap(band);

    // Raised in Russian and still Russian: kept; then English: dropped, the band gone.
    emit m_app->errorHappend(QStringLiteral("по-русски"));
    emit m_app->languageChanged();
    QCOMPARE(band->property("text").toString(), QStringLiteral("по-русски"));
    m_app->language = QStringLiteral("en");
    emit m_app->languageChanged();
    QCOMPARE(band->property("text").toString(), QString());
    QVERIFY(!band->isVisible());
    QCOMPARE(band->height(), 0.0);

    // A new error in the new language shows as usual.
    emit m_app->errorHappend(QStringLiteral("in English"));
    QVERIFY(band->isVisible());
    QCOMPARE(band->property("text").toString(), QStringLiteral("in English"));
}

void QmlWindowTest::busyLockStopsBackAndMenuOnly()
{
    QQuickItem* header = item("header");
    m_app->lock = true;
    for (const char* signal : {"backClicked", "menuClicked", "powerClicked", "hideClicked"})
        QMetaObject::invokeMethod(header, signal);
    QCOMPARE(m_app->calls, (QStringList{"poweroffLaptop", "hideWindow"}));
    m_app->lock = false;
    m_app->calls.clear();
    emit m_app->backButtonVisibleChanged(true);
    qmltest::tap(item("backButton"));
    QMetaObject::invokeMethod(header, "menuClicked");
    QCOMPARE(m_app->calls, (QStringList{"back", "menu"}));
}

void QmlWindowTest::dialogFollowsQuestionAndLock()
{
    // The lock set before the dialog exists holds once it is built.
    emit m_app->lockChanged(true);
    emit m_question->showed();
    QQuickItem* dialog = item("dialog");
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->property("questionText").toString(), QStringLiteral("Power off?"));
    qmltest::tap(qmltest::child(dialog, QStringLiteral("confirm")));
    QVERIFY(m_question->answers.isEmpty());
    emit m_app->lockChanged(false);
    qmltest::tap(qmltest::child(dialog, QStringLiteral("confirm")));
    QCOMPARE(m_question->answers, QList<bool>{true});
    QVERIFY(!dialog->isVisible());
    // Asked again, the same dialog shows again.
    emit m_question->showed();
    QCOMPARE(item("dialog"), dialog);
    QVERIFY(dialog->isVisible());
}

void QmlWindowTest::pressuresShowFineSensorBelowLimit()
{
    QQuickItem* header = item("header");
    m_diagnostic->running = true;
    emit m_diagnostic->started();
    QVERIFY(header->property("pressuresVisible").toBool());
    emitValue(2, 3.0f);
    QCOMPARE(header->property("outputPressure").toString(), QStringLiteral("3.000 кПа"));
    emitValue(1, 50.0f);
    QCOMPARE(header->property("outputPressure").toString(), QStringLiteral("3.000 кПа"));
    emitValue(2, 6.5f);
    emitValue(1, 50.0f);
    QCOMPARE(header->property("outputPressure").toString(), QStringLiteral("50.0 кПа"));
    emitValue(0, -4.0f);
    QCOMPARE(header->property("inputPressure").toString(), QStringLiteral("0.0 кПа"));
    emitValue(0, 120.0f, false);
    QCOMPARE(header->property("inputPressure").toString(), QStringLiteral("0.0 кПа"));
    emit m_diagnostic->stoped();
    QVERIFY(!header->property("pressuresVisible").toBool());
}

void QmlWindowTest::pressuresIgnoredWithoutRun()
{
    QQuickItem* header = item("header");
    emitValue(0, 120.0f);
    emitValue(1, 50.0f);
    QCOMPARE(header->property("inputPressure").toString(), QString());
    QCOMPARE(header->property("outputPressure").toString(), QString());
}

void QmlWindowTest::keyboardAndShadowBuiltAfterTheFirstFrame()
{
    // Not with the window, so the first frame does not wait for it; soon after, in the background.
    // (KeyboardPanel needs the virtual keyboard input method, so this test is where it loads.)
    QVERIFY(!item("inputPanel"));
    QQuickItem* shadow = item("headerShadow");
    QVERIFY(!shadow->property("item").value<QQuickItem*>());
    QTRY_VERIFY(item("inputPanel"));
    QTRY_VERIFY(shadow->property("item").value<QQuickItem*>());
    QCOMPARE(shadow->property("item").value<QQuickItem*>()->property("samples").toInt(), 17);
    QQuickItem* keyboard = item("keyboardLoader");
    QVERIFY(keyboard);
    QVERIFY(keyboard->y() + keyboard->height() <= 0); // parked above the window
    QVERIFY(!item("inputPanel")->property("active").toBool());
}

void QmlWindowTest::sortMenuBuiltOnFirstTap()
{
    QQuickItem* header = item("header");
    QVERIFY(!header->property("sortMenu").value<QObject*>());
    emit m_app->sortButtonVisibleChanged(true);
    QVERIFY(QMetaObject::invokeMethod(item("sortButton"), "clicked"));
    auto* menu = header->property("sortMenu").value<QObject*>();
    QVERIFY(menu);
    QTRY_VERIFY(menu->property("opened").toBool());
    QCOMPARE(menu->property("count").toInt(), 3);
    QQuickItem* descending = nullptr;
    QVERIFY(QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, descending), Q_ARG(int, 2)));
    QCOMPARE(descending->property("text").toString(), QStringLiteral("Z -> A"));
    QVERIFY(QMetaObject::invokeMethod(descending, "triggered"));
    QCOMPARE(m_app->sort(), 2);
    // A second tap opens the same menu.
    QVERIFY(QMetaObject::invokeMethod(item("sortButton"), "clicked"));
    QCOMPARE(header->property("sortMenu").value<QObject*>(), menu);
}

int main(int argc, char* argv[])
{
    // The window's keyboard needs the virtual keyboard's input method, as the program chooses it.
    qputenv("QT_IM_MODULE", QByteArray("qtvirtualkeyboard"));
    QApplication application(argc, argv);
    QmlWindowTest test;
    return QTest::qExec(&test, argc, argv);
}
void QmlWindowTest::contentGoesWithTheWindowQuietly()
{
    // The content is made before the window and handed to it; taking the window down must not run
    // the content's bindings on items already taken out of it.
    static QStringList messages;
    messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { messages << text; });
    QPointer<QQuickItem> content = item("mainContent");
    QVERIFY(content);
    QCOMPARE(content->parentItem(), m_window->contentItem());
    m_engine.reset();
    qInstallMessageHandler(previous);
    QVERIFY(!content);
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
}

#include "tst_qml_window.moc"
