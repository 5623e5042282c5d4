#include "app.h"

#include "commandparser.h"
#include "database/safesqldatabase.h"

#include <QQmlContext>
#include <QVariant>

App* App::m_app = nullptr;
QList<Version> App::m_compatibleDbVersions{Version(QStringLiteral("1.6"))};

App::App(QQmlContext* context, const QString& version, CommandParser* parser)
    : m_parser(parser)
    , m_version(version)
    , m_context(context)
{
    connect(SafeSqlDatabase::_main_db, &SafeSqlDatabase::errorHappend, this, &App::setError);

    if (m_context) {
        m_context->setContextProperty(QStringLiteral("APP_VERSION"), m_version);
        m_context->setContextProperty(QStringLiteral("app"), this);
        m_context->setContextProperty(QStringLiteral("debug"), false);
    }
}

App::~App()
{
    disconnect(SafeSqlDatabase::_main_db, nullptr, this, nullptr);
}

void App::setPowerButton(bool visible)
{
    emit powerButtonVisibleChanged(visible);
}

void App::setCloseButton(bool visible)
{
    emit closeButtonVisibleChanged(visible);
}

void App::setLock(bool state)
{
    m_lock = state;
    emit lockChanged(state);
}

void App::setProgress(bool state)
{
    emit progressChanged(state);
}

void App::setError(const QString& text)
{
    emit errorHappend(text);
}
