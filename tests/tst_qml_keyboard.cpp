// The on-screen keyboard in the program's window, with the controller's stand-ins: where it stays
// after a popup, the layouts the fields ask for, and what it leaves in view on the settings page.
#include "support/pagestandins.h"
#include "support/qmlstandins.h"

#include <QInputMethodEvent>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

namespace {

QPoint centre(QQuickItem* item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

qreal sceneTop(QQuickItem* item)
{
    return item->mapToScene(QPointF(0, 0)).y();
}

qreal sceneBottom(QQuickItem* item)
{
    return item->mapToScene(QPointF(0, item->height())).y();
}

} // namespace

class QmlKeyboardTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qmltest::registerTypes();
        pages::registerRecordTypes();
    }
    void init();
    void cleanup();
    void keyboardStaysParkedAfterThePopups();
    void loginFieldsTypeLatinAsTyped();
    void latinFieldsLeaveTheStartLayoutToOthers();
    void globeKeyOffersTheInterfaceLanguages();
    void settingsFieldAndSaveStayAboveTheKeyboard();
    void savedSettingsTakeTheirRefusalOffTheBand();

private:
    QQuickItem* item(const char* name) { return qmltest::child(m_window, QString::fromLatin1(name)); }
    QQuickItem* showPage(const QString& name);
    /// The settings page, configured, over the given store's values.
    QQuickItem* showSettings();
    void click(QQuickItem* target) { QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre(target)); }
    /// The window's keyboard, once built.
    QQuickItem* keyboard();

    std::unique_ptr<QQmlApplicationEngine> m_engine;
    RecordingController* m_app = nullptr;
    QQuickWindow* m_window = nullptr;
    pages::CallLog m_saved;
    std::unique_ptr<pages::SettingsStandIn> m_settings;
};

void QmlKeyboardTest::init()
{
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_app = new RecordingController(m_engine.get());
    m_window = qmltest::loadWindow(*m_engine, m_app);
    QVERIFY(m_window);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void QmlKeyboardTest::cleanup()
{
    m_engine.reset();
    m_settings.reset();
    m_saved.calls.clear();
    m_window = nullptr;
}

QQuickItem* QmlKeyboardTest::showPage(const QString& name)
{
    QQuickItem* loader = item("pageLoader");
    loader->setProperty("source", QStringLiteral("qrc:/pages/%1.qml").arg(name));
    return loader->property("item").value<QQuickItem*>();
}

QQuickItem* QmlKeyboardTest::showSettings()
{
    m_settings = std::make_unique<pages::SettingsStandIn>(&m_saved);
    pages::SettingsStandIn& settings = *m_settings;
    settings.values = {{"ip", "10.0.0.5"}, {"language", "en"}, {"mac", "74:76:6D:00:00:01"}, {"serial", "0717"},
                       {"inputVolume", 0.5}, {"outputVolume", 1.25}, {"limit", 6.1}, {"accuracy0", 3},
                       {"accuracy1", 3}, {"accuracy2", 0.15}, {"precision0", 0}, {"precision1", 0}, {"precision2", 3}};
    m_engine->rootContext()->setContextProperty(QStringLiteral("settings"), &settings);
    QQuickItem* page = showPage(QStringLiteral("Settings"));
    if (page)
        emit m_app->settingsConfigurated(true);
    return page;
}

QQuickItem* QmlKeyboardTest::keyboard()
{
    // The window builds its keyboard right after the first frame.
    QQuickItem* panel = nullptr;
    if (!QTest::qWaitFor([&] { return (panel = item("inputPanel")) != nullptr; }, 30000))
        qWarning("The window built no keyboard.");
    return panel;
}

void QmlKeyboardTest::keyboardStaysParkedAfterThePopups()
{
    // Qt's keyboard moves itself to the window's root while a popup holds the focus; it must come
    // back to its place above the window, not stay over the header with dead keys.
    QQuickItem* panel = keyboard();
    QVERIFY(panel);
    QQuickItem* home = item("keyboardLoader");
    QCOMPARE(panel->parentItem(), home);
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    emit m_app->sortButtonVisibleChanged(true);
    click(item("sortButton"));
    auto* menu = item("header")->property("sortMenu").value<QObject*>();
    QVERIFY(menu);
    QTRY_VERIFY(menu->property("opened").toBool());
    QTRY_COMPARE(panel->parentItem(), home);
    QQuickItem* descending = nullptr;
    QVERIFY(QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, descending), Q_ARG(int, 2)));
    QTRY_VERIFY(descending->isVisible() && descending->height() > 0);
    click(descending);
    QTRY_VERIFY(!menu->property("visible").toBool());
    QCOMPARE(m_app->sort(), 2);
    QTRY_COMPARE(panel->parentItem(), home);
    QVERIFY(!panel->property("active").toBool());
    QVERIFY2(sceneBottom(panel) <= 0, qPrintable(QString::number(sceneBottom(panel))));

    // A page's drop-down list is a popup as well.
    QQuickItem* page = showPage(QStringLiteral("Logs"));
    QVERIFY(page);
    QQuickItem* types = pages::findItem(page, QStringLiteral("types"));
    click(types);
    auto* list = types->property("popup").value<QObject*>();
    QTRY_VERIFY(list->property("opened").toBool());
    QTRY_COMPARE(panel->parentItem(), home);
    QVERIFY(QMetaObject::invokeMethod(list, "close"));
    QTRY_VERIFY(!list->property("visible").toBool());
    QTRY_COMPARE(panel->parentItem(), home);
    QVERIFY(sceneBottom(panel) <= 0);
}

void QmlKeyboardTest::loginFieldsTypeLatinAsTyped()
{
    QQuickItem* panel = keyboard();
    QVERIFY(panel);
    QQuickItem* page = showPage(QStringLiteral("Authorization"));
    QVERIFY(page);
    QQuickItem* login = nullptr;
    QQuickItem* password = nullptr;
    for (QQuickItem* field : pages::findItems(page, QString())) {
        if (field->property("echoMode").isValid())
            (field->property("echoMode").toInt() == 0 ? login : password) = field;
    }
    QVERIFY(login && password);
    const auto hints = [](QQuickItem* field) { return Qt::InputMethodHints(field->inputMethodQuery(Qt::ImHints).toInt()); };
    for (QQuickItem* field : {login, password}) {
        QVERIFY(hints(field) & Qt::ImhLatinOnly);
        QVERIFY(hints(field) & Qt::ImhNoAutoUppercase);
        QVERIFY(hints(field) & Qt::ImhNoPredictiveText);
    }
    QVERIFY(hints(password) & Qt::ImhHiddenText);
    QVERIFY(hints(password) & Qt::ImhSensitiveData);

    // The keyboard, Russian everywhere else, offers Latin letters in the login field, in small
    // letters from the first key on.
    click(login);
    QTRY_VERIFY(panel->property("active").toBool());
    QTRY_VERIFY(qmltest::keyboardKey(panel, QStringLiteral("d"), "text"));
    QVERIFY(!qmltest::keyboardKey(panel, QStringLiteral("д"), "text"));
    for (const QChar letter : QStringLiteral("demo"))
        click(qmltest::keyboardKey(panel, QString(letter), "text"));
    QTRY_COMPARE(login->property("text").toString(), QStringLiteral("demo"));
    // The English layout, not the Russian layout's German Latin: "y" follows "t" in the top row.
    QQuickItem* t = qmltest::keyboardKey(panel, QStringLiteral("t"), "text");
    QQuickItem* y = qmltest::keyboardKey(panel, QStringLiteral("y"), "text");
    QVERIFY(t && y);
    QCOMPARE(sceneTop(y), sceneTop(t));
    QVERIFY(y->mapToScene(QPointF(0, 0)).x() > t->mapToScene(QPointF(0, 0)).x());
    QCOMPARE(panel->property("keyboardLocale").toString(), QStringLiteral("en_US"));
}

void QmlKeyboardTest::latinFieldsLeaveTheStartLayoutToOthers()
{
    // The settings page has Latin-only fields (the base station's address, the kit's MAC) and
    // others (the serial number, the volumes): these keep the keyboard's Russian start.
    QQuickItem* panel = keyboard();
    QVERIFY(panel);
    QQuickItem* page = showSettings();
    QVERIFY(page);
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    const auto field = [page](int row) {
        return pages::findItem(page, QStringLiteral("entry%1").arg(row))->property("item").value<QQuickItem*>();
    };
    const struct
    {
        int row;
        const char* locale;
    } steps[] = {{3, "ru_RU"}, {0, "en_US"}, {2, "en_US"}, {4, "ru_RU"}, {2, "en_US"}, {3, "ru_RU"}};
    for (const auto& step : steps) {
        QQuickItem* entry = field(step.row);
        QVERIFY(entry);
        entry->forceActiveFocus();
        QTRY_VERIFY(panel->property("active").toBool());
        QTRY_COMPARE(panel->property("keyboardLocale").toString(), QString::fromLatin1(step.locale));
    }
}

void QmlKeyboardTest::globeKeyOffersTheInterfaceLanguages()
{
    QQuickItem* panel = keyboard();
    QVERIFY(panel);
    // Belarusian has no layout of the keyboard's own: Russian serves it.
    QTRY_COMPARE(panel->property("offeredLocales").toStringList(), (QStringList{"ru_RU", "uk_UA", "en_US"}));
    QCOMPARE(panel->property("keyboardLocale").toString(), QStringLiteral("ru_RU"));
}

void QmlKeyboardTest::settingsFieldAndSaveStayAboveTheKeyboard()
{
    QQuickItem* panel = keyboard();
    QVERIFY(panel);
    QQuickItem* page = showSettings();
    QVERIFY(page);
    // The developer's last row, the one the keyboard would cover.
    QQuickItem* field = pages::findItem(page, QStringLiteral("entry12"))->property("item").value<QQuickItem*>();
    QVERIFY(field);
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    field->forceActiveFocus();
    QTRY_VERIFY(panel->property("active").toBool());
    QTRY_COMPARE(sceneBottom(panel), qreal(m_window->height()));
    QVERIFY(QMetaObject::invokeMethod(field, "selectAll"));
    QInputMethodEvent typed;
    typed.setCommitString(QStringLiteral("2"));
    QCoreApplication::sendEvent(field, &typed);
    QQuickItem* save = pages::findItem(page, QStringLiteral("save"));
    QVERIFY(save->isVisible());
    QTRY_VERIFY2(sceneBottom(field) <= sceneTop(panel),
                 qPrintable(QStringLiteral("field ends at %1, keyboard starts at %2").arg(sceneBottom(field)).arg(sceneTop(panel))));
    QTRY_VERIFY2(sceneBottom(save) <= sceneTop(panel),
                 qPrintable(QStringLiteral("Save ends at %1, keyboard starts at %2").arg(sceneBottom(save)).arg(sceneTop(panel))));

    // A tap on Save saves, and the keyboard goes with the finished form.
    click(save);
    QVERIFY2(m_saved.calls.contains(QStringLiteral("write(SENSOR2_PRECISION, 2)")), qPrintable(m_saved.calls.join(' ')));
    QVERIFY(!save->isVisible());
    QTRY_VERIFY(!panel->property("active").toBool());
    QVERIFY(!field->hasActiveFocus());
}

void QmlKeyboardTest::savedSettingsTakeTheirRefusalOffTheBand()
{
    QQuickItem* page = showSettings();
    QVERIFY(page);
    QQuickItem* band = item("errorsBox");
    QQuickItem* address = pages::findItem(page, QStringLiteral("entry0"))->property("item").value<QQuickItem*>();
    QQuickItem* save = pages::findItem(page, QStringLiteral("save"));
    // A save with nothing refused before it leaves the band's other texts alone.
    emit m_app->errorHappend(QStringLiteral("Device is disconnected."));
    address->setProperty("text", QStringLiteral("10.0.0.6"));
    QVERIFY(QMetaObject::invokeMethod(address, "textEdited"));
    QVERIFY(QMetaObject::invokeMethod(page, "save"));
    QVERIFY(!save->isVisible());
    QCOMPARE(band->property("text").toString(), QStringLiteral("Device is disconnected."));

    // Refused: the controller puts the store's reason on the band; saved again, it goes.
    address->setProperty("text", QStringLiteral("1.2.3"));
    QVERIFY(QMetaObject::invokeMethod(address, "textEdited"));
    QVERIFY(QMetaObject::invokeMethod(page, "save"));
    QVERIFY(save->isVisible());
    QVERIFY(m_app->settingsFormRefused);
    emit m_app->errorHappend(QStringLiteral("Settings are not saved."));
    address->setProperty("text", QStringLiteral("10.0.0.7"));
    QVERIFY(QMetaObject::invokeMethod(page, "save"));
    QVERIFY(!save->isVisible());
    QVERIFY(!m_app->settingsFormRefused);
    QCOMPARE(band->property("text").toString(), QString());
    QVERIFY(!band->isVisible());
}

int main(int argc, char* argv[])
{
    return qmltest::execWithKeyboard<QmlKeyboardTest>(argc, argv);
}

#include "tst_qml_keyboard.moc"
