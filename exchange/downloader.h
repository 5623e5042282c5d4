#pragma once

#include "database/log.h"

#include <QObject>
#include <QString>

class Settings;

/// Replaces the laptop's configuration with a configuration source's, in a worker thread of its
/// own. The copies of the configuration tables report the source rows they skip through setLog.
class Downloader : public QObject
{
    Q_OBJECT
public:
    explicit Downloader(Settings* settings = nullptr);

public slots:
    void setLog(const QString& message, Log::Types type);

signals:
    void logged(QString message, Log::Types type);

private:
    Settings* m_settings;
};
