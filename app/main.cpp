#include "app/app.h"
#include "app/commandparser.h"
#include "app/fileargument.h"
#include "app/startupprobe.h"
#include "diagnostic/customplotitem.h"
#include "qml/sortfilterproxymodel.h"

#include <QApplication>
#include <QCursor>
#include <QIcon>
#include <QMessageBox>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>

#include <memory>

int main(int argc, char* argv[])
{
    qmlRegisterType<CustomPlotItem>("CustomPlot", 1, 0, "CustomPlotItem");
    qputenv("QT_IM_MODULE", QByteArray("qtvirtualkeyboard"));
    // The pictures are small icons: an atlas of 512 x 512 holds them all. Qt's default atlas is as
    // large as the screen allows and is allocated and cleared before the first frame, which a
    // software renderer pays for in full.
    if (qEnvironmentVariableIsEmpty("QSG_ATLAS_WIDTH") && qEnvironmentVariableIsEmpty("QSG_ATLAS_HEIGHT")) {
        qputenv("QSG_ATLAS_WIDTH", QByteArray("512"));
        qputenv("QSG_ATLAS_HEIGHT", QByteArray("512"));
    }

    auto application = std::make_unique<QApplication>(argc, argv);
    auto arguments = std::make_unique<QStringList>(QCoreApplication::arguments());
    QCoreApplication::setOrganizationName(QStringLiteral("Strelvanix"));
    QCoreApplication::setApplicationName(QStringLiteral("TALVO-mera Laptop"));

    auto parser = std::make_unique<CommandParser>(argc, argv);
    if (!parser->exist(CommandParser::MOUSE_ENABLE))
        QApplication::setOverrideCursor(QCursor(Qt::BlankCursor));

    SortFilterProxyModel::registerTypes();
    auto engine = std::make_unique<QQmlApplicationEngine>();
    const QString version = QStringLiteral("v%1.%2.%3")
                                .arg(TALVOMERA_VERSION_MAJOR)
                                .arg(TALVOMERA_VERSION_MINOR)
                                .arg(TALVOMERA_VERSION_PATCH);
    App::create(engine->rootContext(), version, parser.get());

    // main.qml's types and plugins are read on Qt's loader thread while this thread loads the
    // graphics driver (the first Qt Quick window does, even unshown); the window itself is then
    // made from what both prepared.
    {
        const QUrl mainUrl(QStringLiteral("qrc:/main.qml"));
        QQmlComponent typesAhead(engine.get());
        typesAhead.loadUrl(mainUrl, QQmlComponent::Asynchronous);
        { QQuickWindow driverAhead; }
        engine->load(mainUrl);
    }
    if (engine->rootObjects().isEmpty()) {
        qCritical("The main window (qrc:/main.qml) could not be loaded.");
        App::destroy();
        return 1;
    }

    const bool preparationOnly =
        parser->exist(CommandParser::PREPARE_DB) || parser->exist(CommandParser::RESET_RESTORER_PASSWORD);
    // Without an event loop no frame is drawn: the check starts at once, as the page is shown.
    auto* window = qobject_cast<QQuickWindow*>(engine->rootObjects().first());
    if (window && !preparationOnly) {
        App::m_app->deferUpdateCheckUntilShown(window);
        // The window icon is read with the first frame: the first page does not show it.
        QObject::connect(window, &QQuickWindow::frameSwapped, application.get(), [window, app = application.get()] {
            QObject::disconnect(window, &QQuickWindow::frameSwapped, app, nullptr);
            QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/app.ico")));
        });
    }
    App::m_app->initialize();
    startupprobe::watch(*engine);

    const FileArgument file = FileArgument::fromArguments(*arguments);
    if (file.kind == FileArgument::ConfigurationFile) {
        App::m_app->runDownload(true, file.fileUrl());
    } else if (file.kind == FileArgument::DataFile) {
        QMessageBox box(QMessageBox::Information, QString(),
                        QObject::tr("The file %1 is intended for talvomera-kit").arg(file.fileName()));
        box.exec();
    }

    int exitCode = 0;
    if (preparationOnly) {
        // No event loop: a download started above must end, and its activity-log rows be written,
        // before the process does.
        App::m_app->waitForExchanges();
        exitCode = App::m_app->preparationExitCode();
    } else {
        exitCode = application->exec();
    }

    App::destroy();
    engine.reset();
    parser.reset();
    arguments.reset();
    application.reset();
    return exitCode;
}
