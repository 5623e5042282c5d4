#include "graphicsdriverpreload.h"

#include <QByteArray>
#include <QGuiApplication>

#include <dlfcn.h>

void GraphicsDriverPreload::start()
{
    if (m_thread.joinable() || QGuiApplication::platformName() != QLatin1String("xcb")
        || qgetenv("QT_QUICK_BACKEND") == "software")
        return;
    // Where Mesa looks: LIBGL_DRIVERS_PATH when set, else the system's DRI directory.
    QByteArray directory = qgetenv("LIBGL_DRIVERS_PATH").split(':').first();
    if (directory.isEmpty())
        directory = TALVOMERA_DRI_DRIVER_DIR;
    const QByteArray path = directory + "/swrast_dri.so";
    m_thread = std::thread([path] {
        // The flags Mesa's loader opens it with, so that opening it again does no more work.
        dlopen(path.constData(), RTLD_NOW | RTLD_GLOBAL);
    });
}

void GraphicsDriverPreload::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}
