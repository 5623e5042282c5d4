// The shared interface components, each built from the resources and driven as the pages use it.
#include "support/qmlstandins.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

class QmlComponentsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qmltest::registerTypes(); }
    void init();
    void cleanup();
    void everyComponentLoads_data();
    void everyComponentLoads();

private:
    QQuickItem* show(const QByteArray& body);

    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    RecordingController* m_app = nullptr;
    RecordingDemoDevice* m_demo = nullptr;
};

void QmlComponentsTest::init()
{
    m_engine = std::make_unique<QQmlEngine>();
    m_app = new RecordingController(m_engine.get());
    m_demo = new RecordingDemoDevice(m_engine.get());
    m_engine->rootContext()->setContextProperty(QStringLiteral("app"), m_app);
    m_engine->rootContext()->setContextProperty(QStringLiteral("demodevice"), m_demo);
    m_window = std::make_unique<QQuickWindow>();
}

void QmlComponentsTest::cleanup()
{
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
    for (const char* name : {"Header", "ErrorsBox", "Dialog", "Progress", "DemoDevicePanel", "DialTextField",
                             "FlashButton", "RectangleButton", "CircleButton", "ExTextField", "ExComboBox",
                             "ScrollListView", "PopupMenu", "PopupMenuItem", "BattaryLevel", "LogTextArea",
                             "MinimumCheck", "MaximumCheck", "TightnessCheck", "ValueCheck", "DefaultFileDialog",
                             "IconButtonStyle", "IconGlyph"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void QmlComponentsTest::everyComponentLoads()
{
    QFETCH(QString, name);
    QQmlComponent component(m_engine.get(), QUrl(QStringLiteral("qrc:/components/%1.qml").arg(name)));
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
}

QTEST_MAIN(QmlComponentsTest)
#include "tst_qml_components.moc"
