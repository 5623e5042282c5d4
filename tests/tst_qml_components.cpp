// The shared interface components, each built from the resources and driven as the pages use it.
#include "support/qmlstandins.h"
#include "qml/sortfilterproxymodel.h"

#include <QInputMethodEvent>
#include <QRawFont>
#include <QTranslator>
#include <QJSValue>
#include <QRectF>
#include <QPointer>

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

// Exercises QML components by building small snippets in an engine and window made afresh for each
// test, then setting properties, invoking functions or tapping child items and comparing what
// shows. Two recording objects take the places of the context properties `app` and `demodevice`,
// so a test can read which calls the QML made and can emit the signals the QML listens to. Most
// tests start with show(), which needs the engine and window that init() creates; cleanup() drops
// both again. Functions ending in _data supply the rows for the test of the same name.
class QmlComponentsTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this once, ahead of the first init(), so the registration is done before any
    // engine of this class loads QML.
    void initTestCase() { qmltest::registerTypes(); }
    void init();
    void cleanup();
    void everyComponentLoads_data();
    void everyComponentLoads();
    void styleCutsLongLines_data();
    void styleCutsLongLines();
    void errorBandShowsNewestFirstAndClearsOnTap();
    void dialogAnswersOnlyWhenUnlocked();
    void batteryPictureFollowsLevel_data();
    void batteryPictureFollowsLevel();
    void outputDialsFollowEachOther();
    void dialFieldPatterns_data();
    void dialFieldPatterns();
    void dialFieldWritesItsNumber();
    void dialFieldTypingReplacesTheShownValue_data();
    void dialFieldTypingReplacesTheShownValue();
    void dialsStartAtZeroForANewKitAndFollowTheLanguage();
    void logAreaKeepsOneProgressBar();
    void filterMatchesAnyRole_data();
    void filterMatchesAnyRole();
    void iconGlyphsComeFromTheIconFont();
    void glowBuiltWhileItShows();
    void updateHintKeepsClearOfTitleAndButtons();
    void updateButtonFollowsTheUpgrade();

private:
    // Builds `body` in the current test's engine and window. Tests verify the returned pointer
    // before they use it.
    QQuickItem* show(const QByteArray& body);

    // Declared before m_window on purpose: members are destroyed in reverse order, so the window
    // would still go before the engine if cleanup() had not run.
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    // Both recorders are created anew in init() with the engine as their argument and are not
    // deleted by this class. A pointer kept from an earlier test must not be used.
    RecordingController* m_app = nullptr;
    RecordingDemoDevice* m_demo = nullptr;
};

void QmlComponentsTest::init()
{
    // A new engine for each test keeps context properties, recorded calls and component state from
    // leaking into the next one.
    m_engine = std::make_unique<QQmlEngine>();
    m_app = new RecordingController(m_engine.get());
    m_demo = new RecordingDemoDevice(m_engine.get());
    // Set before any component is created, so bindings that name `app` or `demodevice` resolve on
    // their first evaluation.
    m_engine->rootContext()->setContextProperty(QStringLiteral("app"), m_app);
    m_engine->rootContext()->setContextProperty(QStringLiteral("demodevice"), m_demo);
    m_window = std::make_unique<QQuickWindow>();
}

void QmlComponentsTest::cleanup()
{
    // The window goes first: items shown in it have bindings that run in the engine, so the engine
    // has to outlive them.
    m_window.reset();
    m_engine.reset();
}

QQuickItem* QmlComponentsTest::show(const QByteArray& body)
{
    return qmltest::show(m_engine.get(), m_window.get(),
                         "import QtQuick 2.14\nimport \"components\"\nimport \".\"\n" + body);
}

void QmlComponentsTest::everyComponentLoads_data()
{
    QTest::addColumn<QString>("name");
    // Each entry is a file's base name under qrc:/components, so the spelling here has to follow
    // the resource exactly. The name doubles as the row's label.
    for (const char* name : {"Header", "ErrorsBox", "Dialog", "Progress", "DemoDevicePanel", "DialTextField",
                             "FlashButton", "RectangleButton", "CircleButton", "ExTextField", "ExComboBox",
                             "ScrollListView", "PopupMenu", "PopupMenuItem", "BattaryLevel", "LogTextArea",
                             "MinimumCheck", "MaximumCheck", "TightnessCheck", "ValueCheck", "DefaultFileDialog",
                             "IconButtonStyle", "IconGlyph", "Shadow"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void QmlComponentsTest::everyComponentLoads()
{
    QFETCH(QString, name);
    // A qrc address is loaded synchronously, so create() can follow at once. On a syntax error, a
    // missing import or an unknown type it returns null, and errorString() then gives the reason
    // in the test log.
    QQmlComponent component(m_engine.get(), QUrl(QStringLiteral("qrc:/components/%1.qml").arg(name)));
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
}

void QmlComponentsTest::styleCutsLongLines_data()
{
    // `shownLength` counts the dots as well. The rows sit on both sides of the limit: 75
    // characters stay whole, while 76 already lose some and come back as 75.
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("shownLength");
    QTest::newRow("short") << 10 << 10;
    QTest::newRow("exactly 75") << 75 << 75;
    QTest::newRow("76") << 76 << 75;
    QTest::newRow("80") << 80 << 75;
}

void QmlComponentsTest::styleCutsLongLines()
{
    QFETCH(int, length);
    QFETCH(int, shownLength);
    // Style is reached from QML, so the snippet wraps the call in a function that C++ can invoke.
    // The text travels through a property instead of being pasted into the source.
    QQuickItem* item = show("Item { property string line: \"\"; function cut() { return Style.cutLine(line, 75) } }");
    QVERIFY(item);
    const QString line = QString(length, QLatin1Char('x'));
    item->setProperty("line", line);
    QVariant cut;
    // A QML function without type annotations is seen from C++ as taking and returning QVariant;
    // asking for a QString here would make the invocation fail.
    QMetaObject::invokeMethod(item, "cut", Q_RETURN_ARG(QVariant, cut));
    QCOMPARE(cut.toString().size(), shownLength);
    QCOMPARE(cut.toString().endsWith(QLatin1String("...")), length > 75);
    // With 80 characters, 72 of them plus three dots make the 75 allowed. For the 10-character row
    // left(72) is the whole line, so this also proves that a short text comes back unchanged.
    QVERIFY(cut.toString().startsWith(line.left(72)));
}

void QmlComponentsTest::errorBandShowsNewestFirstAndClearsOnTap()
{
    QQuickItem* band = show("ErrorsBox { width: 800 }");
    QVERIFY(band);
    // With no text the band takes itself off the screen; the last check below expects the same
    // state after the tap.
    QVERIFY(!band->isVisible());
    QMetaObject::invokeMethod(band, "addText", Q_ARG(QVariant, QStringLiteral("first")));
    QMetaObject::invokeMethod(band, "addText", Q_ARG(QVariant, QStringLiteral("second")));
    // addText() puts the new message on top and separates messages with a newline, so the latest
    // error is the one read first.
    QCOMPARE(band->property("text").toString(), QStringLiteral("second\nfirst"));
    QVERIFY(band->isVisible());
    QVERIFY(band->height() > 20);
    // One tap empties the whole list, not just the top message, and the empty text hides the band
    // again.
    qmltest::tap(band);
    QCOMPARE(band->property("text").toString(), QString());
    QVERIFY(!band->isVisible());
}

void QmlComponentsTest::dialogAnswersOnlyWhenUnlocked()
{
    // `answers` is assigned a new array on each click, so it keeps the order of the answers and an
    // extra or missing signal changes its length. The dialog starts locked.
    QQuickItem* root = show("Item { width: 1920; height: 1080; property var answers: []\n"
                            "Dialog { id: dialog; objectName: 'dialog'; anchors.fill: parent; visible: true; lock: true\n"
                            "questionText: 'Power off?'; confirmText: 'Yes'; cancelText: 'No'\n"
                            "onClicked: answers = answers.concat([confirm]) } }");
    QVERIFY(root);
    QQuickItem* dialog = qmltest::child(root, QStringLiteral("dialog"));
    // While locked, a tap on the confirm button must neither close the dialog nor report an
    // answer.
    qmltest::tap(qmltest::child(dialog, QStringLiteral("confirm")));
    QVERIFY(dialog->isVisible());
    QCOMPARE(root->property("answers").toList().size(), 0);
    dialog->setProperty("lock", false);
    // The same tap, now unlocked, closes the dialog and reports true.
    qmltest::tap(qmltest::child(dialog, QStringLiteral("confirm")));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(root->property("answers").toList(), QVariantList{true});
    // The dialog hid itself after the first answer, so it has to be shown again before its cancel
    // button can be tapped. The false is appended, which gives true, false.
    dialog->setVisible(true);
    qmltest::tap(qmltest::child(dialog, QStringLiteral("cancel")));
    QCOMPARE(root->property("answers").toList(), (QVariantList{true, false}));
}

void QmlComponentsTest::batteryPictureFollowsLevel_data()
{
    // The rows pin the lower bound of each picture: 75, 50, 25 and 7 still belong to the higher
    // one. So 75 shows battary100 and 74 shows battary75, while 6 falls to battary0. Charging
    // overrides the level, even at 3.
    QTest::addColumn<double>("level");
    QTest::addColumn<bool>("charge");
    QTest::addColumn<QString>("picture");
    QTest::newRow("full") << 100.0 << false << "battary100";
    QTest::newRow("75") << 75.0 << false << "battary100";
    QTest::newRow("74") << 74.0 << false << "battary75";
    QTest::newRow("50") << 50.0 << false << "battary75";
    QTest::newRow("25") << 25.0 << false << "battary50";
    QTest::newRow("7") << 7.0 << false << "battary25";
    QTest::newRow("6") << 6.0 << false << "battary0";
    QTest::newRow("charging") << 3.0 << true << "battary_charge";
}

void QmlComponentsTest::batteryPictureFollowsLevel()
{
    QFETCH(double, level);
    QFETCH(bool, charge);
    QFETCH(QString, picture);
    QQuickItem* battery = show("BattaryLevel { enable: true }");
    QVERIFY(battery);
    // Level and charge are set after creation, so the picture has to follow a change and not just
    // its initial values.
    battery->setProperty("level", level);
    battery->setProperty("charge", charge);
    QQuickItem* image = qmltest::child(battery, QStringLiteral("picture"));
    QCOMPARE(image->property("source").toUrl(), QUrl(QStringLiteral("qrc:/images/%1.png").arg(picture)));
    // Of the rows, 6 without charging is the one that counts as empty; 3 while charging does not.
    QCOMPARE(battery->property("empty").toBool(), level < 7 && !charge);
    battery->setProperty("enable", false);
    QVERIFY(!image->isVisible());
}

void QmlComponentsTest::outputDialsFollowEachOther()
{
    QQuickItem* panel = show("DemoDevicePanel { visible: true }");
    QVERIFY(panel);
    // The dials are found by objectName, so renaming them in the QML makes these lookups return
    // null.
    QObject* coarse = panel->findChild<QObject*>(QStringLiteral("coarseDial"));
    QObject* fine = panel->findChild<QObject*>(QStringLiteral("fineDial"));
    QObject* input = panel->findChild<QObject*>(QStringLiteral("inputDial"));
    // An untouched dial shows a bare 0; decimals appear once a value has been set, as in the 5.000
    // below.
    QCOMPARE(qmltest::child(panel, QStringLiteral("fineValue"))->property("text").toString(), QStringLiteral("0 kPa"));

    coarse->setProperty("value", 5.0);
    QCOMPARE(fine->property("value").toDouble(), 5.0);
    QCOMPARE(qmltest::child(panel, QStringLiteral("fineValue"))->property("text").toString(), QStringLiteral("5.000 kPa"));
    // The fine dial stops at 6.5. That limit must not travel back through the link, so the coarse
    // dial is checked to still hold 100.
    coarse->setProperty("value", 100.0);
    QCOMPARE(fine->property("value").toDouble(), 6.5);
    QCOMPARE(coarse->property("value").toDouble(), 100.0);
    QCOMPARE(qmltest::child(panel, QStringLiteral("coarseValue"))->property("text").toString(), QStringLiteral("100.00 kPa"));
    // The link works in the other direction too: moving the fine dial pulls the coarse one down
    // from 100 to 3.
    fine->setProperty("value", 3.0);
    QCOMPARE(coarse->property("value").toDouble(), 3.0);
    input->setProperty("value", 600.0);
    // The first number is the channel: 0 input, 1 coarse, 2 fine. The moved dial reports first and
    // the linked one follows, once each, so an echo between the two would add entries and fail
    // here. The input dial has no partner and reports alone.
    QCOMPARE(m_demo->calls, (QStringList{"setValue 1 5", "setValue 2 5", "setValue 1 100", "setValue 2 6.5",
                                         "setValue 2 3", "setValue 1 3", "setValue 0 600"}));
}

void QmlComponentsTest::dialFieldPatterns_data()
{
    // The coarse field takes up to four digits before the point and two after it. The fine field
    // takes one digit before the point, which may be left out, and up to three after it.
    QTest::addColumn<QString>("valueText");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("acceptable");
    QTest::newRow("1000 kPa decimal") << "coarseValue" << "12.5" << true;
    QTest::newRow("1000 kPa four digits") << "coarseValue" << "1000.25" << true;
    QTest::newRow("1000 kPa five digits") << "coarseValue" << "12345" << false;
    QTest::newRow("1000 kPa three decimals") << "coarseValue" << "1.234" << false;
    QTest::newRow("6 kPa three decimals") << "fineValue" << "5.125" << true;
    QTest::newRow("6 kPa leading point") << "fineValue" << ".5" << true;
    QTest::newRow("6 kPa fourth decimal") << "fineValue" << "5.1234" << false;
    QTest::newRow("6 kPa two digits") << "fineValue" << "12" << false;
}

void QmlComponentsTest::dialFieldPatterns()
{
    QFETCH(QString, valueText);
    QFETCH(QString, text);
    QFETCH(bool, acceptable);
    QQuickItem* panel = show("DemoDevicePanel { visible: true }");
    QVERIFY(panel);
    QQuickItem* label = qmltest::child(panel, valueText);
    // The label's `edit` property holds a JavaScript function. Calling it creates the text field
    // over the label and returns it, which is how the tests open the editor without a tap.
    QVariant edit = label->property("edit");
    QJSValue field = edit.value<QJSValue>().call();
    QObject* textField = field.toQObject();
    QVERIFY(textField);
    // The field opens with a zero written to its own number of decimals, even where the label
    // shows a bare 0.
    QCOMPARE(textField->property("text").toString(), valueText == "fineValue" ? QStringLiteral("0.000") : QStringLiteral("0.00"));
    // Setting the text from code is not blocked by a validator as typing may be, so even a refused
    // text arrives and acceptableInput gives the verdict on it.
    textField->setProperty("text", text);
    QCOMPARE(textField->property("acceptableInput").toBool(), acceptable);
}

void QmlComponentsTest::dialFieldWritesItsNumber()
{
    QQuickItem* panel = show("DemoDevicePanel { visible: true }");
    QVERIFY(panel);
    QObject* coarse = panel->findChild<QObject*>(QStringLiteral("coarseDial"));
    QJSValue field = qmltest::child(panel, QStringLiteral("coarseValue"))->property("edit").value<QJSValue>().call();
    // The field removes itself after apply(), so a guarded pointer is needed: it turns null at
    // that moment, where a plain one would dangle.
    QPointer<QObject> textField = field.toQObject();
    textField->setProperty("text", QStringLiteral("12.5"));
    QMetaObject::invokeMethod(textField, "apply");
    QCOMPARE(coarse->property("value").toDouble(), 12.5);
    // The removal happens later, from the event loop, so it is waited for and not checked at once.
    QTRY_VERIFY(!textField);
}

void QmlComponentsTest::dialFieldTypingReplacesTheShownValue_data()
{
    // The field must give way to typing both when it shows the zero place-holder and when it shows
    // a value that was really set.
    QTest::addColumn<double>("dialValue");
    QTest::addColumn<QString>("shown");
    QTest::newRow("place-holder") << 0.0 << "0.00";
    QTest::newRow("dial's value") << 3.25 << "3.25";
}

void QmlComponentsTest::dialFieldTypingReplacesTheShownValue()
{
    QFETCH(double, dialValue);
    QFETCH(QString, shown);
    QQuickItem* panel = show("DemoDevicePanel { visible: true }");
    QVERIFY(panel);
    QObject* coarse = panel->findChild<QObject*>(QStringLiteral("coarseDial"));
    // In the first row the dial already stands at 0, so this changes nothing and the field opens
    // on its place-holder.
    coarse->setProperty("value", dialValue);
    QJSValue field = qmltest::child(panel, QStringLiteral("coarseValue"))->property("edit").value<QJSValue>().call();
    QPointer<QQuickItem> textField = qobject_cast<QQuickItem*>(field.toQObject());
    QVERIFY(textField);
    QCOMPARE(textField->property("text").toString(), shown);
    // The keyboard opens on its number layout.
    const auto hints = Qt::InputMethodHints(textField->inputMethodQuery(Qt::ImHints).toInt());
    QVERIFY(hints & Qt::ImhFormattedNumbersOnly);
    // The on-screen keyboard commits what is typed into the field.
    QInputMethodEvent typed;
    // The commit carries no replacement range. Were the shown text not replaced by the field
    // itself, 12.5 would be joined to it, giving for example 3.2512.5.
    typed.setCommitString(QStringLiteral("12.5"));
    QCoreApplication::sendEvent(textField, &typed);
    QCOMPARE(textField->property("text").toString(), QStringLiteral("12.5"));
    QMetaObject::invokeMethod(textField, "apply");
    QCOMPARE(coarse->property("value").toDouble(), 12.5);
    QTRY_VERIFY(!textField);
}

void QmlComponentsTest::dialsStartAtZeroForANewKitAndFollowTheLanguage()
{
    QQuickItem* panel = show("DemoDevicePanel { visible: true }");
    QVERIFY(panel);
    QObject* input = panel->findChild<QObject*>(QStringLiteral("inputDial"));
    QObject* coarse = panel->findChild<QObject*>(QStringLiteral("coarseDial"));
    QObject* fine = panel->findChild<QObject*>(QStringLiteral("fineDial"));
    // Non-zero values first, so that the return to 0 below is a real change. Setting the coarse
    // dial moves the fine one to 3.25 as well.
    input->setProperty("value", 533.0);
    coarse->setProperty("value", 3.25);

    // Logout and a new demonstration login: another simulated kit, whose sensors report 0.
    auto* next = new RecordingDemoDevice(m_engine.get());
    // The panel is not rebuilt. Replacing the context property makes its existing bindings run
    // again, this time against the new recorder.
    m_engine->rootContext()->setContextProperty(QStringLiteral("demodevice"), next);
    for (QObject* dial : {input, coarse, fine})
        QCOMPARE(dial->property("value").toDouble(), 0.0);
    QCOMPARE(qmltest::child(panel, QStringLiteral("inputValue"))->property("text").toString(), QStringLiteral("0.00 kPa"));
    // The reset is also sent to the new device, not just drawn on the dials.
    QVERIFY(next->calls.contains(QStringLiteral("setValue 0 0")));

    // The unit follows a change of language both ways, untouched values included.
    QTranslator russian;
    QVERIFY(russian.load(QStringLiteral(":/languages/ru.qm")));
    // The translator is a local object and has to stay alive while installed. Installing it does
    // not by itself refresh the texts here; the languageChanged signal emitted next does.
    QCoreApplication::installTranslator(&russian);
    emit m_app->languageChanged();
    QCOMPARE(qmltest::child(panel, QStringLiteral("inputValue"))->property("text").toString(), QStringLiteral("0.00 кПа"));
    // Moved while Russian is active, so its linked fine label was last written in that language.
    // After the switch back, that label and the input label, untouched since the reset, must both
    // show the English unit.
    coarse->setProperty("value", 4.0);
    QCoreApplication::removeTranslator(&russian);
    emit m_app->languageChanged();
    QCOMPARE(qmltest::child(panel, QStringLiteral("inputValue"))->property("text").toString(), QStringLiteral("0.00 kPa"));
    QCOMPARE(qmltest::child(panel, QStringLiteral("fineValue"))->property("text").toString(), QStringLiteral("4.000 kPa"));
}

void QmlComponentsTest::logAreaKeepsOneProgressBar()
{
    QQuickItem* area = show("LogTextArea { width: 600; height: 400 }");
    QVERIFY(area);
    for (const char* line : {"one", "two", "three"})
        QMetaObject::invokeMethod(area, "addLine", Q_ARG(QVariant, QString::fromLatin1(line)));
    // Each call rewrites the same last line, so three calls leave one bar, not three.
    for (int value : {0, 50, 100})
        QMetaObject::invokeMethod(area, "setProgress", Q_ARG(QVariant, value));
    // The bar is 50 cells wide, so one cell stands for 2 percent.
    const QString full = QString(50, QChar(0x2588));
    // addLine() puts the newline in front of its text, which is why the whole text starts with an
    // empty line.
    QCOMPARE(area->property("text").toString(), QStringLiteral("\none\ntwo\nthree\n") + full + QStringLiteral(" 100%"));

    // A new line takes the place of the finished bar, and the next progress value opens a new bar
    // below. Splitting therefore gives six parts: the empty start, one, two, three, four and the
    // bar.
    QMetaObject::invokeMethod(area, "addLine", Q_ARG(QVariant, QStringLiteral("four")));
    QMetaObject::invokeMethod(area, "setProgress", Q_ARG(QVariant, 1));
    const QStringList lines = area->property("text").toString().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines.at(4), QStringLiteral("four"));
    // 1 percent is half a cell, yet one cell is filled, so progress that has begun is visible. At
    // 0 no cell is filled.
    QCOMPARE(lines.at(5), QString(QChar(0x2588)) + QString(49, QChar(0x2591)) + QStringLiteral(" 1%"));
    QMetaObject::invokeMethod(area, "setProgress", Q_ARG(QVariant, 0));
    QVERIFY(area->property("text").toString().endsWith(QString(50, QChar(0x2591)) + QStringLiteral(" 0%")));
}

void QmlComponentsTest::filterMatchesAnyRole_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("shown");
    // The expected names keep the order of the source model. "ab" skips A-B because of the hyphen,
    // "street" is found through the address alone, and a pattern that is not a valid expression
    // shows no rows.
    QTest::newRow("empty") << "" << QStringList{"Cabinet", "LAB 3", "A-B"};
    QTest::newRow("anywhere, any case") << "ab" << QStringList{"Cabinet", "LAB 3"};
    QTest::newRow("anchored") << "^ab" << QStringList{};
    QTest::newRow("anchored match") << "^la" << QStringList{"LAB 3"};
    QTest::newRow("second role") << "street" << QStringList{"A-B"};
    QTest::newRow("invalid pattern") << "(" << QStringList{};
}

void QmlComponentsTest::filterMatchesAnyRole()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, shown);
    // Has to run before show(), since the snippet's own import names this module.
    SortFilterProxyModel::registerTypes();
    // The address filter binds its pattern to that of the name filter, so setting the one alias
    // drives both. AnyOf keeps a row as soon as either filter accepts it.
    QQuickItem* item = show(
        "import SortFilterProxyModel 0.2\n"
        "Item { property alias pattern: nameFilter.pattern; property alias model: proxy\n"
        "ListModel { id: source\n"
        "ListElement { name: 'Cabinet'; address: 'Main' } ListElement { name: 'LAB 3'; address: '' }\n"
        "ListElement { name: 'A-B'; address: 'Street 5' } }\n"
        "SortFilterProxyModel { id: proxy; sourceModel: source\n"
        "filters: AnyOf { RegExpFilter { id: nameFilter; roleName: 'name'; caseSensitivity: Qt.CaseInsensitive }\n"
        "RegExpFilter { roleName: 'address'; pattern: nameFilter.pattern; caseSensitivity: Qt.CaseInsensitive } } } }");
    QVERIFY(item);
    item->setProperty("pattern", pattern);
    auto* model = item->property("model").value<QAbstractItemModel*>();
    QVERIFY(model);
    QStringList names;
    // The role numbers are given out by the model at run time, so the role is looked up by its
    // name.
    const int nameRole = model->roleNames().key("name");
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, 0).data(nameRole).toString();
    QCOMPARE(names, shown);
    // The `count` that QML reads has to agree with the rows the model really exposes.
    QCOMPARE(model->property("count").toInt(), shown.size());
}

void QmlComponentsTest::iconGlyphsComeFromTheIconFont()
{
    // The doubled backslash leaves the escape for QML to decode. Only the height is given: the
    // glyph must make itself square, so its width becomes 40.
    QQuickItem* glyph = show("IconGlyph { height: 40; unicode: \"\\ue804\" }");
    QVERIFY(glyph);
    QCOMPARE(glyph->width(), 40.0);
    const QFont font = glyph->property("font").value<QFont>();
    // QFont::family() gives the name that was asked for, even if no such font is loaded. The raw
    // font taken below names the one really found, so both are compared.
    QCOMPARE(font.family(), QStringLiteral("TALVO-mera icons"));
    // Up, favourite, folder and file: each code point the file dialog uses has a glyph in the
    // icon font itself, not in a fallback.
    const QRawFont raw = QRawFont::fromFont(font);
    QCOMPARE(raw.familyName(), QStringLiteral("TALVO-mera icons"));
    for (const uint code : {0xe810u, 0xe83eu, 0xe804u, 0xe802u})
        QVERIFY2(raw.supportsCharacter(code), qPrintable(QString::number(code, 16)));
    // The refusal also shows that supportsCharacter() does not simply answer true for whatever it
    // is asked.
    QVERIFY(!raw.supportsCharacter(0x2605u)); // the old stand-in star
}

void QmlComponentsTest::glowBuiltWhileItShows()
{
    // The glow comes from its own file through a loader; each time it is built again it must have
    // the button's look, not DropShadow's defaults.
    QQuickItem* button = show("FlashButton { width: 100; height: 100; enable: true; flashColor: 'red' }");
    QVERIFY(button);
    auto* glow = qmltest::child(button, QStringLiteral("glow"));
    QVERIFY(glow);
    // At rest the loader holds no item, so an idle button carries no shadow effect.
    QVERIFY(!glow->property("item").value<QQuickItem*>());
    // Mouse events are sent to the window, so the button's centre is first converted to scene
    // coordinates.
    const QPoint centre = button->mapToScene(QPointF(50, 50)).toPoint();
    // The second press is the one that proves a rebuilt glow gets its look again.
    for (int press = 0; press < 2; ++press) {
        QTest::mousePress(m_window.get(), Qt::LeftButton, Qt::NoModifier, centre);
        // Read straight after the press, so the loader has to build its item synchronously.
        auto* shadow = glow->property("item").value<QQuickItem*>();
        QVERIFY2(shadow, qPrintable(QString::number(press)));
        QCOMPARE(shadow->property("radius").toDouble(), 15.0);
        QCOMPARE(shadow->property("samples").toInt(), 25);
        QCOMPARE(shadow->property("color").value<QColor>(), QColor(Qt::red));
        QTest::mouseRelease(m_window.get(), Qt::LeftButton, Qt::NoModifier, centre);
        QVERIFY(glow->property("item").value<QQuickItem*>()); // the afterglow
        // The glow fades after the release and is waited for. It must be gone before the next
        // round, or the second press would find the first glow and not a rebuilt one.
        QTRY_VERIFY(!glow->property("item").value<QQuickItem*>());
    }
}

namespace {

/// Where `text` paints its glyphs, in `root`'s coordinates.
QRectF paintedRect(QQuickItem* text, QQuickItem* root)
{
    // A text item can be wider than what it paints, so its own box would report overlaps that
    // nobody sees. The painted width is placed by the alignment: 80 wide in an item of 200 starts
    // at 60 when centred and at 120 when right-aligned. Vertically the content is taken to start
    // at the item's top.
    const qreal contentWidth = text->property("contentWidth").toReal();
    const int alignment = text->property("horizontalAlignment").toInt();
    qreal left = 0;
    if (alignment == Qt::AlignHCenter)
        left = (text->width() - contentWidth) / 2;
    else if (alignment == Qt::AlignRight)
        left = text->width() - contentWidth;
    return text->mapRectToItem(root, QRectF(left, 0, contentWidth, text->property("contentHeight").toReal()));
}

} // namespace

void QmlComponentsTest::updateHintKeepsClearOfTitleAndButtons()
{
    // The authorization page's header on a 1366 × 768 screen, in Russian.
    QQuickItem* header = show("Header { width: 1366; titleText: \"Авторизация\"; commentText: \"Введите логин и пароль\";"
                              " powerButtonEnable: true; closeButtonEnable: true }");
    QVERIFY(header);
    emit m_app->availableUpdatesHintVisibleChanged(true, QStringLiteral("1.2.0"));
    QQuickItem* hint = qmltest::child(header, QStringLiteral("updateHint"));
    QQuickItem* button = qmltest::child(header, QStringLiteral("updateButton"));
    QVERIFY(hint->isVisible() && button->isVisible());
    // The geometry is read only after this wait: before the layout has run, positions are still 0
    // and the overlap checks would compare meaningless rectangles.
    QTRY_VERIFY(qmltest::child(header, QStringLiteral("powerButton"))->x() > 0); // laid out

    const QRectF bounds(0, 0, header->width(), header->height());
    const QRectF hintRect = paintedRect(hint, header);
    // Everything is brought into the header's coordinates, because the items may sit in different
    // parents and their own x and y could not be compared.
    const QRectF buttonRect = button->mapRectToItem(header, QRectF(0, 0, button->width(), button->height()));
    // Still readable, whole.
    QVERIFY2(hint->property("contentWidth").toReal() <= hint->width() + 1 || hint->width() == 0, "cut off");
    QVERIFY(hintRect.height() >= 20);
    for (const QRectF& rect : {hintRect, buttonRect})
        QVERIFY2(bounds.contains(rect), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height())));
    // QRectF::intersects() is false for rectangles that merely touch, so sharing an edge is
    // allowed.
    QVERIFY(!hintRect.intersects(buttonRect));
    QList<QRectF> occupied;
    // A text that paints nothing yields a rectangle without area, which intersects nothing, so an
    // unset one does not get in the way.
    for (const char* name : {"title", "subtitle", "comment"})
        occupied << paintedRect(qmltest::child(header, QLatin1String(name)), header);
    // Buttons are measured by their whole box, since all of it matters for a tap, and without
    // asking whether they are visible.
    for (const char* name : {"hideButton", "closeButton", "powerButton"}) {
        QQuickItem* item = qmltest::child(header, QLatin1String(name));
        occupied << item->mapRectToItem(header, QRectF(0, 0, item->width(), item->height()));
    }
    for (const QRectF& rect : std::as_const(occupied)) {
        QVERIFY2(!rect.intersects(hintRect), qPrintable(QStringLiteral("hint over %1,%2").arg(rect.x()).arg(rect.y())));
        QVERIFY2(!rect.intersects(buttonRect), qPrintable(QStringLiteral("button over %1,%2").arg(rect.x()).arg(rect.y())));
    }
}

void QmlComponentsTest::updateButtonFollowsTheUpgrade()
{
    QQuickItem* header = show("Header { width: 1366 }");
    QVERIFY(header);
    emit m_app->availableUpdatesHintVisibleChanged(true, QStringLiteral("1.2.0"));
    QQuickItem* button = qmltest::child(header, QStringLiteral("updateButton"));
    QQuickItem* refusal = qmltest::child(header, QStringLiteral("updateRefusal"));
    // Waits for the layout to give the button a size, since a tap on an item without width would
    // miss it.
    QTRY_VERIFY(button->width() > 0);
    QVERIFY(button->isVisible() && !refusal->isVisible());
    qmltest::tap(button);
    // The whole list is compared, so a second call from the same tap would fail too.
    QCOMPARE(m_app->calls, QStringList{"updateApp"});

    // While the upgrade runs, a tap starts nothing.
    m_app->updating = true;
    emit m_app->updatingChanged(true);
    QVERIFY(!button->property("enable").toBool());
    qmltest::tap(button);
    // Still the single entry of the first tap: the disabled button swallowed the second one.
    QCOMPARE(m_app->calls, QStringList{"updateApp"});
    m_app->updating = false;
    emit m_app->updatingChanged(false);
    QVERIFY(button->property("enable").toBool());

    // An account that cannot use sudo is told so instead of being offered the button.
    m_app->updateRefusal = QStringLiteral("no sudo here");
    emit m_app->updateRefusalChanged(m_app->updateRefusal);
    QVERIFY(!button->isVisible());
    QVERIFY(refusal->isVisible());
    QCOMPARE(refusal->property("text").toString(), QStringLiteral("no sudo here"));
    // Withdrawing the hint hides both, although the refusal text is still set.
    emit m_app->availableUpdatesHintVisibleChanged(false, QStringLiteral("0.0.0"));
    QVERIFY(!refusal->isVisible() && !button->isVisible());
}

// Supplies main() with the application object that windows and fonts need. The include after it is
// required because the Q_OBJECT class is declared in a .cpp, not in a header.
QTEST_MAIN(QmlComponentsTest)
#include "tst_qml_components.moc"
