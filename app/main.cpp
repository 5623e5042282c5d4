#include "app/app.h"
#include "app/commandparser.h"
#include "app/fileargument.h"
#include "app/graphicsdriverpreload.h"
#include "app/mainwindow.h"
#include "app/startupprobe.h"
#include "diagnostic/customplotitem.h"
#include "qml/sortfilterproxymodel.h"

#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QIcon>
#include <QMessageBox>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSqlDatabase>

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

    // A preparation runs from installers and terminals, often without a display: it draws its
    // window off screen, in software, whatever the environment names.
    const bool preparationOnly = [argc, argv] {
        const CommandParser options(argc, argv);
        return options.exist(CommandParser::PREPARE_DB) || options.exist(CommandParser::RESET_RESTORER_PASSWORD);
    }();
    if (preparationOnly) {
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
        qputenv("QT_QUICK_BACKEND", QByteArray("software"));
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

    // The window is made last: it needs the graphics driver, which loads on a thread of its own
    // while the window's content is made and the controller reads the database and shows the
    // first page in it.
    GraphicsDriverPreload driver;
    QQuickItem* content = mainwindow::createContent(*engine, [&driver] {
        // Qt's MySQL driver and its client library load before the graphics driver starts to: the
        // controller's first reads need them, and no library loads while another one does.
        QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("driver-preload"));
        QSqlDatabase::removeDatabase(QStringLiteral("driver-preload"));
        driver.start();
    });
    if (content) {
        // The update check waits for the window's first frame; without an event loop no frame is
        // drawn, and a preparation checks at once, as the page is shown.
        if (!preparationOnly)
            App::m_app->holdUpdateCheck();
        App::m_app->initialize();
    }
    driver.wait();
    QQuickWindow* window = content ? mainwindow::createWindow(*engine, content) : nullptr;
    if (!window) {
        qCritical("The main window (qrc:/main.qml, qrc:/MainContent.qml) could not be loaded.");
        App::destroy();
        return 1;
    }
    if (!preparationOnly) {
        App::m_app->deferUpdateCheckUntilShown(window);
        // The window icon is read with the first frame: the first page does not show it.
        QObject::connect(window, &QQuickWindow::frameSwapped, application.get(), [window, app = application.get()] {
            QObject::disconnect(window, &QQuickWindow::frameSwapped, app, nullptr);
            QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/app.ico")));
        });
    }
    startupprobe::watch(*engine);

    const FileArgument file = FileArgument::fromArguments(*arguments);
    if (file.kind == FileArgument::ConfigurationFile) {
        App::m_app->runDownload(true, file.fileUrl());
    } else if (file.kind == FileArgument::DataFile && preparationOnly) {
        // Off screen nobody could close a message box.
        qWarning().noquote() << QObject::tr("The file %1 is intended for talvomera-kit").arg(file.fileName());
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
