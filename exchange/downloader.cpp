#include "downloader.h"

Downloader::Downloader(Settings* settings)
    : QObject(nullptr)
    , m_settings(settings)
{
    // The log lines cross from the download thread to the controller, queued.
    qRegisterMetaType<Log::Types>("Log::Types");
}

void Downloader::setLog(const QString& message, Log::Types type)
{
    emit logged(message, type);
}
